// The one-shot help assistant for the first repeated-record group reached.

#include "NavManFixture.h"
#include "NavigationFixture.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/NavigationObserverShowMultiDialogAssi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog engine that only answers whether it is read-only.
class ReadOnlySwitch : public RecordingDialogs {
public:
    // The tests set this to switch the read-only answer between node changes.
    bool readOnly = false;

    bool isReadOnlyModus() const override { return readOnly; }
};

// One topic outside any group and the Kinder group with one record, whose dialog has the
// sub-dialog Angaben; the observer is registered with the navigation's fan-out.
class MultiDialogAssiTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        outside = add(root(), Topic("/.T2").name("Allgemein"));
        cRef<cTDLNode> family = add(root(), Topic("/.T1").name("Familie"));
        group = addGroup(family, Topic("/.Kinder").name("Kinder"), Topic("").caption("Kind").dialog(7),
                         {Topic("").name("Angaben").dialog(8)});
        addRows("/.Kinder", 1);
        // The group is updated before GetChild(0) so that the row added to the data has a record
        // in the tree.
        UpdateTree(cRef<cTDLNode>(group));
        record = group->GetChild(0);
        navigation = new Navigation(tree, 10);
        observer = new cNavigationObserverShowMultiDialogAssi(
            *navigation, [this](const std::string& topic) {
                shown.push_back(topic);
                return true;
            });
        navigation->GetObservers()->Register(cRef<cNavigationObserver>(observer.GetPtr()));
    }
    void TearDown() override {
        observer = nullptr;
        navigation = nullptr;
        NavigationFixture::TearDown();
    }

    // What the fan-out tells every observer.
    cNavigationObservers& fanOut() { return *navigation->GetObservers(); }
    // Sends a change from no node to node to all registered observers.
    void changeTo(cRef<cTDLNode> node) { fanOut().NodeChanged(nullptr, node.GetPtr(), false); }

    ReadOnlySwitch dialogs;
    cRef<cTDLNode> outside;
    cRef<cTDLNodeMulti> group;
    cRef<cTDLNode> record;
    cRef<Navigation> navigation;
    cRef<cNavigationObserverShowMultiDialogAssi> observer;
    std::vector<std::string> shown;
};

using Topics = std::vector<std::string>;

// The outside topic shows nothing. The record shows MultiDlgOpen, after which the observer
// unregisters itself, so the change to the group shows nothing more and the fixture holds the only
// reference.
TEST_F(MultiDialogAssiTest, TheFirstChangeIntoAGroupShowsTheAssistantOnce) {
    changeTo(outside);
    EXPECT_TRUE(shown.empty());
    changeTo(record);
    EXPECT_EQ(shown, Topics{"MultiDlgOpen"});
    changeTo(group);
    EXPECT_EQ(shown, Topics{"MultiDlgOpen"}) << "it has left the fan-out";
    EXPECT_EQ(observer->GetRefCount(), 1) << "only the test holds it now";
}

// Only the node that is current when the outermost transaction ends counts. Ending on outside
// shows nothing, and with nested transactions the record is shown only after the second
// EndTransaction.
TEST_F(MultiDialogAssiTest, InsideATransactionOnlyTheLastNodeCounts) {
    fanOut().StartTransaction();
    changeTo(record);
    changeTo(outside);
    fanOut().EndTransaction();
    EXPECT_TRUE(shown.empty());

    fanOut().StartTransaction();
    fanOut().StartTransaction();
    changeTo(record);
    fanOut().EndTransaction();
    EXPECT_TRUE(shown.empty()) << "the outer transaction is still open";
    fanOut().EndTransaction();
    EXPECT_EQ(shown, Topics{"MultiDlgOpen"});
}

// A pending record is forgotten if it is removed, or its tree is cleared, before the transaction
// ends. The observer stays registered and shows the assistant on the next plain change to the
// record.
TEST_F(MultiDialogAssiTest, APendingRecordThatGoesAwayShowsNothing) {
    fanOut().StartTransaction();
    changeTo(record);
    fanOut().Removing(record.GetPtr());
    fanOut().EndTransaction();
    fanOut().StartTransaction();
    changeTo(record);
    fanOut().Clearing(tree.GetPtr());
    fanOut().EndTransaction();
    EXPECT_TRUE(shown.empty());
    changeTo(record);
    EXPECT_EQ(shown, Topics{"MultiDlgOpen"}) << "still registered";
}

// In read-only mode the change to the record shows nothing and unregisters the observer, so it
// stays silent once read-only mode is off.
TEST_F(MultiDialogAssiTest, InReadOnlyModeNothingIsShownAndTheObserverLeaves) {
    dialogs.readOnly = true;
    changeTo(record);
    dialogs.readOnly = false;
    changeTo(record);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
