/*
 * Holds the replaceable navigation search and its default: a global pointer set by install, with a
 * function-local plain instance as the fallback. The default next-dialog search runs a downward
 * find from the node, with a condition that rejects anything inside the node's own branch.
 */
#include "app/Navigation/PredefinedSearch.h"

#include "app/Navigation/NodeFind.h"
#include "app/Navigation/NodeSearchVisitors.h"
#include "app/Navigation/TDLNodeConditionRelevantForGoto.h"

namespace {

WzqPredefinedSearch* installed = nullptr;

// A node outside the branch that is being left, showing an input dialog.
class cShowsDialogOutside : public cTDLNodeCondition {
public:
    explicit cShowsDialogOutside(cTDLNode* left) : m_left(left) {}
    bool operator()(cRef<cTDLNode> node) override {
        if (node == nullptr || node->GetDialogId() == 0) return false;
        // The walk starts at the node itself, so the node being left is never the answer.
        for (cTDLNode* above = node.GetPtr(); above; above = above->GetParent().GetPtr())
            if (above == m_left) return false;
        return true;
    }

private:
    cTDLNode* m_left;
};

}  // namespace

WzqPredefinedSearch* WzqPredefinedSearch::theInstance() {
    static WzqPredefinedSearch plain;
    return installed ? installed : &plain;
}

void WzqPredefinedSearch::install(WzqPredefinedSearch* search) { installed = search; }

cRef<cTDLNode> WzqPredefinedSearch::findNextDlg(cTDLNode* node) {
    return cTDLNodeVisitorFindDown(cRef<cTDLNodeCondition>(new cShowsDialogOutside(node)))(cRef<cTDLNode>(node));
}

cRef<cTDLNode> WzqPredefinedSearch::findDlgInBranch(cRef<cTDLNode> branch, unsigned int dialogId, int sex,
                                                    int recordNumber, bool nearest) {
    // Any sex other than the two person values gives null without searching.
    if (sex != cTDLNodeData::PERSON && sex != cTDLNodeData::SPOUSE) return nullptr;
    const auto person = sex == cTDLNodeData::PERSON ? cTDLNodeConditionRelevantForGoto::FIRST_PERSON
                                                    : cTDLNodeConditionRelevantForGoto::SECOND_PERSON;
    // recordNumber and nearest go to the relevance condition; the dialog id goes to the second
    // condition.
    return Find(branch, cTDLNodeConditionRelevantForGoto(recordNumber, person, nearest),
                cTDLNodeConditionIsDialog(dialogId));
}
