#pragma once
// The builders of action structures: each hands out consecutive action ids
// from its counter while it builds one structure.

#include <string>

class ActionStructure;

class ActionObjectFactory {
public:
    ActionObjectFactory();
    virtual ~ActionObjectFactory();

    ActionObjectFactory(const ActionObjectFactory&) = delete;
    ActionObjectFactory& operator=(const ActionObjectFactory&) = delete;

    // The structure of the path, its ids from the first id on; null when it
    // cannot be built. The caller owns it until it registers it.
    virtual ActionStructure* CreateStructure(const std::string& path, int firstId) = 0;

protected:
    int m_nextId = 0;
};
