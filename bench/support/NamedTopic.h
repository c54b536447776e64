#pragma once
// A navigation node of the toolbar benchmarks: a visible, available topic
// whose name is also its caption, with no tax data behind it.

#include "app/Navigation/TDLNode.h"

#include <string>

namespace bench {

class NamedTopic : public cTDLNode {
public:
    NamedTopic(const std::string& name, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", name, "", "", "", 0, 0, 1, "", "", 0, false,
                                name, "", ""),
                   tree) {}
    bool IsVisible() const override { return true; }
    bool IsAvailable() const override { return true; }
};

}  // namespace bench
