#pragma once
// A navigation node of the navigator benchmarks: a visible, available
// dialog topic with its caption, no tax data behind it, and a switch that
// lets the status filter hide it.

#include "app/Navigation/TDLNode.h"

#include <string>

namespace bench {

class BenchTopic : public cTDLNode {
public:
    BenchTopic(const std::string& caption, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", "", "", "", "", 0, 0, 1, "", "", 0, false,
                                caption, "", ""),
                   tree),
          m_caption(caption) {}
    std::string GetCaption() const override { return m_caption; }
    bool IsVisible() const override { return true; }
    bool IsAvailable() const override { return true; }
    bool matchFilter() const override { return !hidden; }
    bool hidden = false;

private:
    std::string m_caption;
};

}  // namespace bench
