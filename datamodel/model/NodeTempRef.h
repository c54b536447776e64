#pragma once
// A placeholder the schema loader puts where a node shares another node;
// it holds the target's path until the reference is resolved.

#include "datamodel/model/Node.h"

#include <string>

class NodeTempRef : public Node {
public:
    // Counts the placeholder among those that exist.
    explicit NodeTempRef(DMSchemaContext& context);
    ~NodeTempRef() override;

    // The node header, then the target path.
    bool read(std::istream& in) override;
    std::uint16_t getType() const override { return KIND_TEMPREF; }
    // The target path as a string value.
    DataType get() override;
    bool connect(Node*) override { return false; }
    bool disconnect(Node*) override { return false; }
    Node* clone() const override;

    void setPathText(const std::string& text) { m_pathText = text; }
    const std::string& pathText() const { return m_pathText; }

    // How many placeholders exist; while there are some, new table rows
    // have their references resolved.
    static int sm_tempRefInstanceCounter;

private:
    std::string m_pathText;
};
