// The navigation manager's work on records, the dialog clipboard, the reset
// to defaults and the flags of the tax check.

#include "NavManFixture.h"
#include "app/Core/DataManagement.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

namespace {

// Adds helpers for the Kinder group and the tax-check flags. group() is null when the node at
// "Kinder" is not a multi node.
class NavManRecordsTest : public NavManFixture {
protected:
    // Two children in the case, the tree brought up to date.
    void withTwoChildren() {
        startManager();
        addRows("/.Kinder", 2);
        set("/.Kinder.1.Vorname", DataType("Lena"));
        set("/.Kinder.2.Vorname", DataType("Paul"));
        // The refresh makes the group pick up the new rows. Three children means two records plus
        // the placeholder for a new one; a paste later makes a fourth.
        manager->refreshTree();
        ASSERT_EQ(group()->GetChildCount(), 3u);
    }
    cTDLNodeMulti* group() const { return dynamic_cast<cTDLNodeMulti*>(at({"Kinder"}).GetPtr()); }
    cRef<cTDLNode> record(unsigned int index) const { return group()->GetChild(index); }
    // Reads the flag below the manager's tax-check path. If the read fails, the expectation fails
    // and the result stays false.
    bool readFlag(const std::string& name) const {
        bool value = false;
        EXPECT_TRUE(cDataManagement::theInstance()->Get(NDX(cNavMan::m_sDmPathTaxCheckNavStateOccur + name), value));
        return value;
    }
};

// The assistant "MultiDlgOpen" appears on the first record reached, but not on a plain topic. It
// does not appear again on a second record or after a rebuild.
TEST_F(NavManRecordsTest, TheFirstRecordReachedInTheRunShowsItsAssistantOnce) {
    withTwoChildren();
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    EXPECT_TRUE(host.assistants.empty());
    ASSERT_TRUE(manager->gotoDialog(record(0), true));
    EXPECT_EQ(host.assistants, std::vector<std::string>{"MultiDlgOpen"});
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    ASSERT_TRUE(manager->gotoDialog(record(1), true));
    ASSERT_TRUE(manager->rebuildTree(nullptr));
    ASSERT_TRUE(manager->gotoDialog(record(0), true));
    EXPECT_EQ(host.assistants.size(), 1u) << "once per run, also across tax files";
}

// Data copied at Arbeit do not fit record 1. After record 1 is copied, the placeholder accepts
// them: the paste creates record index 2, shows it, and its caption reads Paul from the copied
// Vorname.
TEST_F(NavManRecordsTest, PastingOnThePlaceholderMakesARecordAndShowsIt) {
    withTwoChildren();
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    ASSERT_TRUE(manager->copy());
    ASSERT_TRUE(manager->gotoDialog(record(1), true));
    EXPECT_FALSE(manager->CanPaste()) << "another dialog's data do not fit";
    ASSERT_TRUE(manager->copy());
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(group()->GetVirtualNode()), true));
    EXPECT_TRUE(manager->CanPaste());
    EXPECT_TRUE(manager->paste());
    ASSERT_EQ(group()->GetChildCount(), 4u);
    EXPECT_EQ(active(), record(2)) << "the new record is shown";
    EXPECT_EQ(record(2)->GetCaption(), "Paul");
}

// Answering "Nein" keeps the record even though DeleteMultinode reports true. Away from a record
// it returns false without asking.
TEST_F(NavManRecordsTest, DeletingAsksAndNoKeepsTheRecord) {
    withTwoChildren();
    ASSERT_TRUE(manager->gotoDialog(record(0), true));
    EXPECT_TRUE(manager->IsMultinodeDeleteable());
    responder->answerWith("Nein");
    EXPECT_TRUE(manager->DeleteMultinode());
    EXPECT_EQ(messages(), std::vector<std::string>{w1252("Soll der aktuelle Datensatz wirklich gelöscht werden ?")});
    EXPECT_EQ(group()->GetChildCount(), 3u);
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    EXPECT_FALSE(manager->DeleteMultinode()) << "nothing to delete, nothing asked";
    EXPECT_EQ(messages().size(), 1u);
}

// The NavUpDownBtn calls only return targets. GoLast from a record gives the placeholder, and once
// the placeholder is active GoLast gives nothing; CreateLastVirtuelDlg turns the placeholder into
// record 2.
TEST_F(NavManRecordsTest, NeighbouringRecordsAreFoundNotVisited) {
    withTwoChildren();
    ASSERT_TRUE(manager->gotoDialog(record(0)->GetChild(1), true));
    EXPECT_EQ(manager->NavUpDownBtnGoUp(), nullptr) << "nothing above the first record";
    EXPECT_EQ(manager->NavUpDownBtnGoDown(), record(1)->GetChild(1)) << "the same dialog in the next record";
    EXPECT_EQ(active(), record(0)->GetChild(1)) << "nothing is navigated";
    EXPECT_EQ(manager->NavUpDownBtnGoLast(), cRef<cTDLNode>(group()->GetVirtualNode()));
    EXPECT_TRUE(manager->IsMultinodeSelectable());
    EXPECT_TRUE(manager->IsMultinodeAddable());
    manager->AddMultinode();
    EXPECT_EQ(active(), cRef<cTDLNode>(group()->GetVirtualNode())) << "a new record starts at the placeholder";
    EXPECT_EQ(manager->NavUpDownBtnGoLast(), nullptr);
    ASSERT_TRUE(manager->CreateLastVirtuelDlg());
    EXPECT_EQ(active(), record(2));

    // Outside the group nothing can be added, selected or stepped to.
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    EXPECT_FALSE(manager->IsMultinodeAddable());
    EXPECT_FALSE(manager->IsMultinodeSelectable());
    EXPECT_EQ(manager->NavUpDownBtnGoDown(), nullptr);
}

// A not-ready mark on Versteckt sets NavStateNotReady only while the node is visible. Hiding it
// through /.T7.Flag clears the flag at the next update.
TEST_F(NavManRecordsTest, TheCheckFlagsCountReachableDialogsOnly) {
    startManager();
    set("/.T7.Flag", DataType(true));
    manager->refreshTree();
    ASSERT_TRUE(at({"Versteckt"})->MarkNotReady());
    manager->UpdateTaxCheckData();
    EXPECT_TRUE(readFlag("NavStateNotReady"));
    set("/.T7.Flag", DataType(false));
    manager->refreshTree();
    manager->UpdateTaxCheckData();
    EXPECT_FALSE(readFlag("NavStateNotReady")) << "the only dialog marked not ready is hidden";
    EXPECT_FALSE(readFlag("NavStateConvData"));
}

// At Arbeit the reset writes 0 back into /.T5.Wert. On the placeholder it reports success but adds
// no record and keeps the data. At Ohne, whose data node is missing, it fails with a box.
TEST_F(NavManRecordsTest, TheResetNeedsDataAndLeavesThePlaceholderAlone) {
    withTwoChildren();
    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    set("/.T5.Wert", DataType(5));
    EXPECT_TRUE(manager->NotifyOnSetDefaultValue());
    EXPECT_EQ(cDataManagement::theInstance()->GetNode(NDX("/.T5.Wert"))->get(), DataType(0));

    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(group()->GetVirtualNode()), true));
    EXPECT_TRUE(manager->NotifyOnSetDefaultValue());
    EXPECT_EQ(group()->GetChildCount(), 3u);
    EXPECT_EQ(cDataManagement::theInstance()->GetNode(NDX("/.Kinder.2.Vorname"))->get(), DataType("Paul"));
    EXPECT_TRUE(messages().empty());

    ASSERT_TRUE(manager->gotoDialog(at({"Ohne"}), true));
    EXPECT_FALSE(manager->NotifyOnSetDefaultValue());
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Aktueller Knoten konnte nicht auf Standardwerte gesetzt werden!"});
}

}  // namespace
