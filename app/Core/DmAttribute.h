#pragma once
// A node path kept with typed reading and writing relative to whichever
// node each call passes; the navigation model holds its per-node
// attributes so. A failed read gives the type's default.

#include "datamodel/model/NDX.h"

#include <string>

class Node;

class cDmAttribute {
public:
    cDmAttribute(const NDX& path);
    cDmAttribute(const std::string& path);
    cDmAttribute(const char* path);
    cDmAttribute(const cDmAttribute& other) = default;
    cDmAttribute& operator=(const cDmAttribute& other) = default;
    virtual ~cDmAttribute();

    void SetDmPath(const NDX& path) { m_path = path; }
    void SetDmPath(const std::string& path) { m_path = NDX(path); }
    void SetDmPath(const char* path) { m_path = NDX(path); }
    // The root path "/".
    void ResetDmPath();
    const NDX& GetDmPath() const { return m_path; }

    // Through the gateway below the node; a null node writes nothing.
    bool Set(Node* node, double value) const;
    bool Set(Node* node, bool value) const;
    bool Set(Node* node, int value) const;
    bool Set(Node* node, const std::string& value) const;
    bool Set(Node* node, const char* value) const { return Set(node, std::string(value ? value : "")); }

    // Through the gateway below the node; 0.0, false, 0 or "" when that
    // fails.
    double GetDouble(Node* node) const;
    bool GetBool(Node* node) const;
    int GetLong(Node* node) const;
    std::string GetString(Node* node) const;

private:
    NDX m_path;
};
