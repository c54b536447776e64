// Several steps of the open file's undo stack at once, as the toolbar's
// undo and redo lists take them.

#include "NavigationFixture.h"
#include "app/Core/UndoRedo.h"
#include "datamodel/model/DMUndoStack.h"

#include <gtest/gtest.h>

namespace {

class UndoStepsTest : public NavigationFixture {};

TEST_F(UndoStepsTest, StepsAreUndoneAndRedoneTogetherButNotWhileBusy) {
    cRef<cTDLNode> node = add(root(), Topic("/.T1").caption("Zinsen"));
    node->Refresh();
    for (const char* note : {"eins", "zwei", "drei"}) node->SetNote(note);
    JVXUndoRedo access;

    EXPECT_FALSE(access.doUndo(0));
    ASSERT_TRUE(access.doUndo(2));
    EXPECT_EQ(node->GetNote(), "eins");
    EXPECT_FALSE(access.isBusy());

    access.setBusy(true);
    EXPECT_FALSE(access.doRedo(1)) << "one undo or redo at a time";
    EXPECT_EQ(node->GetNote(), "eins");
    access.setBusy(false);

    ASSERT_TRUE(access.doRedo(2));
    EXPECT_EQ(node->GetNote(), "drei");
    EXPECT_FALSE(access.doRedo(1)) << "nothing left to redo";
}

}  // namespace
