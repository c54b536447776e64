#pragma once
// The search of the dialogs relevant to the user's case, as the navigation
// uses it: where to go when the active node leaves the tree. The search
// subsystem installs its own search here; until it does, the next dialog is
// the next visible, available node after the given one and outside its
// branch, in tree order, that shows an input dialog.

#include "base/RefCounted.h"

class cTDLNode;

class WzqPredefinedSearch {
public:
    // The installed search, else the plain one.
    static WzqPredefinedSearch* theInstance();
    // Not owned; null puts the plain search back.
    static void install(WzqPredefinedSearch* search);

    virtual ~WzqPredefinedSearch() = default;
    // The next node after the given one, downwards in tree order, that the
    // search accepts; null when there is none.
    virtual cRef<cTDLNode> findNextDlg(cTDLNode* node);
    // The node in the branch that shows the dialog for the person (sex 0
    // the first, 1 the second) and the record (0: any); with `nearest` an
    // unavailable node counts too. Null when there is none.
    virtual cRef<cTDLNode> findDlgInBranch(cRef<cTDLNode> branch, unsigned int dialogId, int sex, int recordNumber,
                                           bool nearest);
};
