/*
 * Checks cDlgParam, the value set that names a dialog target (dialog id, record, person, near
 * flag, subdialog and tab), through its two constructors, its one-line stream text, its null test
 * and its copies, which keep even the reserved fields. It then checks SelectModeInterface, whose
 * most recently constructed instance becomes the one that startModeOnActiveInstance reaches until
 * that instance is deleted.
 */
#include "app/Core/DlgParam.h"
#include "app/Core/SelectModeInterface.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Renders a parameter through its stream operator, the form the expected texts below compare
// against.
std::string textOf(const cDlgParam& param) {
    std::ostringstream out;
    out << param;
    return out.str();
}

TEST(DlgParamTest, TheSenderConstructorLeavesEveryValueAtZero) {
    const cDlgParam param("DEBUG: Goto Dialog");
    EXPECT_EQ(textOf(param), "{ID=0, Rec=0, Sex=0, Near=0, SubDlg=0, TabID=0}");
    EXPECT_EQ(param.Sender, "DEBUG: Goto Dialog");
    EXPECT_EQ(param.Text, "");
    EXPECT_TRUE(param.IsNull());
    EXPECT_FALSE(param.Virtual || param.SexFallback || param.ForceReload || param.NoValidation || param.Reload);
    // Unlike every other value, ReservedInt starts at 0x8000 rather than zero.
    EXPECT_EQ(param.ReservedInt, 0x8000);
}

TEST(DlgParamTest, TheDialogConstructorNamesAnUnknownSender) {
    cDlgParam param(4711, 3, "Betrag", SXT_WIFE);
    EXPECT_EQ(param.Sender, "Unknown Sender!");
    param.Near = true;
    param.SubDlg = 12;
    // A tab id above 16 bits is kept and printed in full.
    param.TabID = 65536;
    EXPECT_EQ(textOf(param), "{ID=4711, Rec=3, Sex=1, Near=1, SubDlg=12, TabID=65536}");
    // The husband and the man share one value, 2.
    EXPECT_EQ(SXT_HUSBAND, SXT_MAN);
    EXPECT_EQ(static_cast<int>(SXT_MAN), 2);
}

TEST(DlgParamTest, SetNullClearsDialogRecordAndPersonButNotTheControl) {
    cDlgParam param(65535, 65535, "Betrag", SXT_STARTNODE);
    param.SetNull();
    EXPECT_EQ(textOf(param), "{ID=0, Rec=0, Sex=0, Near=0, SubDlg=0, TabID=0}");
    // IsNull also looks at the control text, which SetNull leaves in place; only clearing it makes
    // the parameter null.
    EXPECT_FALSE(param.IsNull()) << "the control name still names a target";
    param.Text.clear();
    EXPECT_TRUE(param.IsNull());

    cDlgParam person("x");
    person.Sex = SXT_SPOUSE;
    // A person alone, with every id at zero, already makes the parameter non-null.
    EXPECT_FALSE(person.IsNull());
}

TEST(DlgParamTest, CopiesCarryTheValuesNoPartOfTheProgramReads) {
    cDlgParam original(7, 1, "Feld", SXT_MAN);
    original.SexFallback = true;
    original.NoValidation = true;
    original.Reserved16 = 0xBEEF;
    original.Reserved32 = 0xDEADBEEF;
    original.ReservedInt = 0x8123;
    original.Sender = "Button query for tooltiptext";

    cDlgParam assigned("other");
    assigned = original;
    // The list holds one copy-constructed and one assigned parameter, so both paths are checked by
    // the same expectations.
    for (const cDlgParam& copy : {cDlgParam(original), assigned}) {
        EXPECT_EQ(copy.ID, 7);
        EXPECT_EQ(copy.Text, "Feld");
        EXPECT_TRUE(copy.SexFallback);
        EXPECT_TRUE(copy.NoValidation);
        EXPECT_EQ(copy.Reserved16, 0xBEEF);
        EXPECT_EQ(copy.Reserved32, 0xDEADBEEFu);
        EXPECT_EQ(copy.ReservedInt, 0x8123);
        EXPECT_EQ(copy.Sender, "Button query for tooltiptext");
    }
}

class ModeChooser : public SelectModeInterface {
public:
    // Each start is recorded as mode and file joined by a bar.
    void startMode(const QString& mode, const QString& file) override { started.push_back(mode + "|" + file); }
    std::vector<QString> started;
};

TEST(SelectModeInterfaceTest, TheChooserMadeLastIsActiveUntilItGoes) {
    // Before any chooser exists there is no active instance and the call reports failure.
    EXPECT_FALSE(SelectModeInterface::startModeOnActiveInstance("normal", ""));

    auto* first = new ModeChooser;
    ModeChooser* second = new ModeChooser;
    EXPECT_EQ(SelectModeInterface::s_activeInstance, second);
    delete first;
    // Deleting a chooser that is not the active one leaves the active instance alone.
    EXPECT_EQ(SelectModeInterface::s_activeInstance, second);

    EXPECT_TRUE(SelectModeInterface::startModeOnActiveInstance("vorweg", "/tmp/Fall.stf"));
    EXPECT_EQ(second->started, std::vector<QString>{"vorweg|/tmp/Fall.stf"});

    delete second;
    // Deleting the active chooser clears the active instance rather than falling back to an
    // earlier one.
    EXPECT_EQ(SelectModeInterface::s_activeInstance, nullptr);
    EXPECT_FALSE(SelectModeInterface::startModeOnActiveInstance("normal", ""));
}

}  // namespace
