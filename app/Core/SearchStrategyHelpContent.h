#pragma once
// The search over help texts: the dialog engine reports to it every field
// of a node's dialog whose help topic holds the search. Only the hit
// report is defined here; the search window's strategy collects the hits
// when it exists, until then a hit is dropped.

#include <string>

class cTDLNode;

class SearchStrategyHelpContent {
public:
    virtual ~SearchStrategyHelpContent() = default;

    // A hit: the navigation node, the jump text to the field, how often
    // the search occurs in the field's help topic.
    virtual void createHit(cTDLNode* /*node*/, const std::string& /*gotoText*/, int /*count*/) const {}
};
