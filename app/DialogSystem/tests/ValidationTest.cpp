// Plausibility rules: their order and kinds, the already-shown marks, the
// context of table cells, the messages of fired rules, syntax errors of
// typed text, and the report of errors in the dialog description.

#include "DialogTestSupport.h"

#include "app/Core/ContainerManager.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <sstream>

namespace {

using namespace dlgtest;

// Records what the assistants were asked; a warning is answered as
// scripted.
class RecordingAssistants : public AssistentenManager {
public:
    // One record per assistant call. The topic override fills only the page, with the topic name.
    // The other overrides record the sound they were given, or a fixed word when their signature
    // takes none.
    struct Shown {
        std::string kind;
        std::string page, text, title, sound;
    };
    // Installs this recorder as the assistant manager and keeps the one it replaced. The
    // destructor puts that one back, so the recorder is active exactly as long as the object
    // lives, which in the fixture means one test.
    RecordingAssistants() : m_previous(AssistentenManager::install(this)) {}
    ~RecordingAssistants() override { AssistentenManager::install(m_previous); }

    // Records the call and hands back the scripted answer. In MessagesOfFiredRules, an answer of 1
    // makes showValidationMsg return 1 and store nothing, while 0 makes it return 2 and store.
    bool showValidierungAssistent(const std::string& page, const std::string& text, const std::string& title,
                                  int& answer, QWidget*, bool) override {
        shown.push_back({"warning", page, text, title, "Warnung"});
        answer = warningAnswer;
        return true;
    }
    // The first error overload records a fixed sound word. The next records the sound it is
    // passed. MessagesOfFiredRules expects the fixed word when showValidationMsg gets an empty
    // sound, and "Hupe" when it gets that.
    bool showValidierungErrorAssistent(const std::string& page, const std::string& text, const std::string& title,
                                       QWidget*, bool) override {
        shown.push_back({"error", page, text, title, "Fehler"});
        return true;
    }
    bool showValidierungErrorAssistent(const std::string& page, const std::string& text, const std::string& title,
                                       QWidget*, const std::string& sound) override {
        shown.push_back({"error", page, text, title, sound});
        return true;
    }
    bool showValidierungInfoAssistent(const std::string& page, const std::string& text, const std::string& title,
                                      QWidget*, bool) override {
        shown.push_back({"information", page, text, title, "Information"});
        return true;
    }
    // Runs the hook after recording, while the message still counts as open. This lets a test try
    // to show a second message in the middle of the first.
    bool showValidierungsAssistent(const HelpTopic& topic, QWidget*, bool) override {
        shown.push_back({"topic", Encoding::fromQString(topic.getTopicName()), "", "", ""});
        if (whileShowing) whileShowing();
        return true;
    }

    // Grows by one for each call, in call order, so tests index it by position.
    std::vector<Shown> shown;
    int warningAnswer = 1;
    // Empty by default; set only by the syntax-error test.
    std::function<void()> whileShowing;

private:
    // The manager active before this one; restored on destruction.
    AssistentenManager* m_previous;
};

// An edit that counts what it stores and fails the syntax check of text
// that is not a number.
class TestEdit : public ADL_EditControl {
public:
    // Counts instead of storing, so a test can see whether the reaction to a shown message stored
    // the input.
    void saveDmValue() override { ++saves; }
    // Accepts text made only of digits, the empty text included, since find_first_not_of on ""
    // yields npos. For example, "12" passes, while "12a" fails at its third character and leaves a
    // pending result for topic "valKeineZahl" with the text as its one argument.
    bool preValidate(const char* text, int) override {
        if (text && std::string(text).find_first_not_of("0123456789") == std::string::npos) return true;
        setPreValidation(new ADL_PreValidation("valKeineZahl", text));
        return false;
    }
    int saves = 0;
};

// A control read from its record alone, outside any dialog.
class StandaloneControl {
public:
    // Writes the record and its string block with the test kit, reads the string table from that
    // block, then imports the record past its first two bytes with no parent dialog. A failed
    // import fails the test but still leaves the object built.
    explicit StandaloneControl(const C& record) {
        testkit::StringBlock strings;
        std::string bytes;
        testkit::appendControlRecord(bytes, record, strings, false);
        std::istringstream in(strings.bytes());
        m_table.read(in);
        ImportInfo info(nullptr, bytes.data() + 2, bytes.size() - 2, m_table);
        EXPECT_TRUE(edit.import(&info));
    }
    TestEdit edit;

private:
    // String table the import resolves the record's strings against.
    DMStringRes m_table;
};

class Validation : public DialogTest {
protected:
    // Loads the case schema rooted at "/.Fall", then names the assist pages 0, 1 and 2. The
    // message tests expect exactly these names for errors, warnings and information.
    void SetUp() override {
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema, "/.Fall");
        ContainerIndex* assist = ContainerManager::theInstance()->getContainer("assist");
        assist->setPageName(0, "valFehler");
        assist->setPageName(1, "valWarnung");
        assist->setPageName(2, "valInfo");
    }


    // Gives "" when no rule is held as presented, so a test cannot tell that case apart from a
    // fired rule with an empty name.
    static std::string presented(ADL_Control* control) {
        ADL_Validation* fired = control->getPresValidation();
        return fired ? fired->m_szName : "";
    }

    // The already-shown marks of "/.Fall" as text: the comma-separated rule names that the tests
    // write and read back.
    std::string marks() { return node("/.Fall")->getMeta(cszValidationsAlreadyShown).asString(false, 2); }

    // A fixture member, so every test of this fixture and its subclass records assistant calls
    // instead of showing them.
    RecordingAssistants m_assistants;
};

// Information, error, warning, error in stream order; each fires while its
// switch says so.
C ruleField() {
    // The switches are meta values on "/.Fall". Setting "e1" to 1 fires Fehler1, and setting it to
    // 0 silences it.
    C field = control("ET", 1, "Feld", "Name");
    field.rules = std::vector<testkit::DialogRule>{rule("VI", "Info", "getMeta([/.Fall], \"i\") == 1"),
                                                   rule("VE", "Fehler1", "getMeta([/.Fall], \"e1\") == 1"),
                                                   rule("VW", "Warnung", "getMeta([/.Fall], \"w\") == 1"),
                                                   rule("VE", "Fehler2", "getMeta([/.Fall], \"e2\") == 1")};
    return field;
}

TEST_F(Validation, RulesRunErrorsFirstAndTheFirstFiredIsPresented) {
    const std::unique_ptr<ADL_DialogControl> root = bind({ruleField()});
    ASSERT_NE(root, nullptr);
    ADL_Control* field = root->children()[0];
    Node* fall = node("/.Fall");
    // Writes 1 or 0 to the named switch.
    const auto fire = [&](const std::string& which, bool on) { fall->setMeta(which, DataType(on ? 1 : 0)); };
    for (const char* which : {"i", "e1", "w", "e2"}) fire(which, true);

    // All four rules fire. Errors are checked first, so Fehler1 wins even though the information
    // rule comes before it in the stream.
    EXPECT_FALSE(field->executeValidation(VT_ALL));
    EXPECT_EQ(presented(field), "Fehler1");
    fire("e1", false);
    // With Fehler1 off, the next error in stream order is presented.
    EXPECT_FALSE(field->executeValidation(VT_ALL));
    EXPECT_EQ(presented(field), "Fehler2");
    fire("e2", false);
    // With no error left, the warning beats the earlier information rule.
    EXPECT_FALSE(field->executeValidation(VT_ALL));
    EXPECT_EQ(presented(field), "Warnung") << "warnings before information";
    fire("w", false);
    EXPECT_FALSE(field->executeValidation(VT_ALL));
    EXPECT_EQ(presented(field), "Info");
    fire("i", false);
    // Nothing fires: the check passes and the presented rule is cleared.
    EXPECT_TRUE(field->executeValidation(VT_ALL));
    EXPECT_EQ(field->getPresValidation(), nullptr);

    for (const char* which : {"i", "e1", "w", "e2"}) fire(which, true);
    // A single kind looks only at rules of that kind, so VT_WARNING presents Warnung although
    // errors also fire. VT_ALL goes back to the error-first order.
    const std::pair<eValidationType, const char*> kinds[] = {
        {VT_WARNING, "Warnung"}, {VT_INFORMATION, "Info"}, {VT_ERROR, "Fehler1"}, {VT_ALL, "Fehler1"}};
    for (const auto& [kind, name] : kinds) {
        EXPECT_FALSE(field->executeValidation(kind)) << name;
        EXPECT_EQ(presented(field), name);
    }
}

TEST_F(Validation, ShownWarningsAreSkippedButErrorsNever) {
    const std::unique_ptr<ADL_DialogControl> root = bind({ruleField()});
    ASSERT_NE(root, nullptr);
    ADL_Control* field = root->children()[0];
    Node* fall = node("/.Fall");
    for (const char* which : {"i", "e1", "w", "e2"}) fall->setMeta(which, DataType(1));
    // Marks Fehler1 as shown as well, to prove the mark is ignored for errors.
    fall->setMeta(cszValidationsAlreadyShown, DataType("Warnung,Fehler1,Info"));
    // Warnung and Info are marked, so both single-kind checks pass although their conditions hold.
    EXPECT_TRUE(field->executeValidation(VT_WARNING));
    EXPECT_TRUE(field->executeValidation(VT_INFORMATION));
    EXPECT_FALSE(field->executeValidation(VT_ERROR));
    EXPECT_EQ(presented(field), "Fehler1");
}

TEST_F(Validation, MarksKeepEachNameOnceAndTheOthersInOrder) {
    const std::unique_ptr<ADL_DialogControl> root = bind({ruleField()});
    ASSERT_NE(root, nullptr);
    // Index 2 is the third rule in stream order, so the rule array keeps the stream order instead
    // of the checking order.
    ADL_Validation* warning = root->children()[0]->getValidations()[2];
    ASSERT_STREQ(warning->m_szName, "Warnung");
    Node* fall = node("/.Fall");

    // A number in the meta slot marks nothing. Setting a mark replaces it with text holding just
    // the new name.
    fall->setMeta(cszValidationsAlreadyShown, DataType(17));
    EXPECT_FALSE(warning->getIsAlreadyShown()) << "a value that is no text marks nothing";
    warning->setIsAlreadyShown(true);
    EXPECT_EQ(marks(), "Warnung") << "and becomes a text";
    // Setting the same mark twice keeps a single entry.
    warning->setIsAlreadyShown(true);
    EXPECT_EQ(marks(), "Warnung");
    EXPECT_TRUE(warning->getIsAlreadyShown());

    fall->setMeta(cszValidationsAlreadyShown, DataType("A,Warnung,B,Warnung,C"));
    // Clearing removes every copy of the name and keeps the other names in their order:
    // "A,Warnung,B,Warnung,C" becomes "A,B,C".
    warning->setIsAlreadyShown(false);
    EXPECT_EQ(marks(), "A,B,C");
    EXPECT_FALSE(warning->getIsAlreadyShown());

    fall->setMeta(cszValidationsAlreadyShown, DataType("WARNUNG,warnung"));
    EXPECT_FALSE(warning->getIsAlreadyShown()) << "names compare with their case";

    // Once the engine has no dialog node, setting a mark leaves the existing text untouched.
    m_engine.setDialogNode(nullptr);
    warning->setIsAlreadyShown(true);
    EXPECT_EQ(marks(), "WARNUNG,warnung") << "without a dialog node nothing is written";
}

TEST_F(Validation, ARuleWithoutNameIsNeverMarked) {
    C field = control("ET", 1, "Feld", "Name");
    field.rules = std::vector<testkit::DialogRule>{rule("VW", "", "~T")};
    const std::unique_ptr<ADL_DialogControl> root = bind({field});
    ASSERT_NE(root, nullptr);
    ADL_Validation* unnamed = root->children()[0]->getValidations()[0];
    // Neither an empty list nor an empty entry between commas counts as a mark for a rule without
    // a name.
    node("/.Fall")->setMeta(cszValidationsAlreadyShown, DataType(""));
    EXPECT_FALSE(unnamed->getIsAlreadyShown());
    node("/.Fall")->setMeta(cszValidationsAlreadyShown, DataType("A,,B"));
    EXPECT_FALSE(unnamed->getIsAlreadyShown());
    // Setting the mark of an unnamed rule writes nothing. Since it can never be marked, it keeps
    // firing.
    unnamed->setIsAlreadyShown(true);
    EXPECT_EQ(marks(), "A,,B");
    EXPECT_FALSE(root->children()[0]->executeValidation(VT_WARNING));
}

TEST_F(Validation, InAVirtualRecordOnlyAChangedFieldIsChecked) {
    C field = control("ET", 1, "Feld", "Name");
    field.rules = std::vector<testkit::DialogRule>{rule("VE", "Immer", "~T")};
    const std::unique_ptr<ADL_DialogControl> root = bind({field});
    ASSERT_NE(root, nullptr);
    ADL_Control* read = root->children()[0];
    // In a virtual record, an unchanged field skips its rules, so even an always-firing rule
    // passes.
    m_engine.getCurrentRequest().Virtual = true;
    EXPECT_TRUE(read->executeValidation(VT_ALL));
    // An empty default and typed text "neu" make the field count as changed, and its rule fires.
    read->setDefaultValue("");
    read->setEnteredText("neu");
    EXPECT_FALSE(read->executeValidation(VT_ALL));
}

TEST_F(Validation, ACellsRulesSeeItsRecord) {
    NodeTable* kinder = dynamic_cast<NodeTable*>(node("/.Fall.Kinder"));
    ASSERT_NE(kinder, nullptr);
    // create gives back the record number it was asked for; only record 2 gets Alter 9 below.
    for (std::uint16_t row = 1; row <= 2; ++row) ASSERT_EQ(kinder->create(row), row);
    set("/.Fall.Kinder.2.Alter", 9);
    set("/.Fall.Alter", 9);
    C cell = control("TN", 22, "Alter", "Alter");
    // Names in a cell's rule resolve inside the row record, just as the top-level field's rule
    // below resolves at "/.Fall".
    cell.rules = std::vector<testkit::DialogRule>{rule("VE", "Neun", "[Alter] == 9 & [Vorname] == \"\"")};
    C column = control("CL", 21);
    column.children = {cell};
    C table = control("TA", 20, "Tabelle", "Kinder");
    table.children = {column};
    C field = control("ET", 1, "Feld", "Alter");
    field.rules = std::vector<testkit::DialogRule>{rule("VE", "Neun", "[Alter] == 9 & [Name] == \"\"")};
    const std::unique_ptr<ADL_DialogControl> root = bind({table, field});
    ASSERT_NE(root, nullptr);
    ADL_Control* cellControl = root->children()[0]->children()[0]->children()[0];
    // Row index 0 ties the cell to record 1, as the context node shows.
    cellControl->connectNodeObserver(0);
    EXPECT_EQ(cellControl->getValidationContextNode(), node("/.Fall.Kinder.1"));
    EXPECT_TRUE(cellControl->executeValidation(VT_ALL)) << "record 1 is 7";
    // Row index 1 moves the context to record 2, where Alter is 9, so the rule fires.
    cellControl->connectNodeObserver(1);
    EXPECT_FALSE(cellControl->executeValidation(VT_ALL)) << "record 2 is 9";
    // A control outside the table takes "/.Fall" as its context.
    EXPECT_EQ(root->children()[1]->getValidationContextNode(), node("/.Fall"));
    EXPECT_FALSE(root->children()[1]->executeValidation(VT_ALL));
}

TEST_F(Validation, ABrokenRuleIsReportedAndTheRulesAfterItStillGuard) {
    C field = control("ET", 1, "Feld", "Name");
    // One rule yields a bare number and one cannot be parsed. A later rule still fires and is
    // presented.
    field.rules = std::vector<testkit::DialogRule>{rule("VE", "Zahl", "1"), rule("VE", "Kaputt", "gibtsnicht("),
                                                   rule("VE", "Greift", "~T")};
    C single = control("ET", 2, "Einzeln", "Name");
    single.rules = std::vector<testkit::DialogRule>{rule("VE", "Zahl", "1")};
    const std::unique_ptr<ADL_DialogControl> root = bind({field, single});
    ASSERT_NE(root, nullptr);
    // Answering yes keeps developer reports switched on for the next control.
    m_boxes.answerWith("Ja");
    EXPECT_FALSE(root->children()[0]->executeValidation(VT_ALL));
    EXPECT_EQ(presented(root->children()[0]), "Greift");
    // Two defective rules on one control lead to a single report box, and its text carries the
    // failed-expression line.
    ASSERT_EQ(m_boxes.requests().size(), 1u) << "once per control";
    EXPECT_NE(m_boxes.requests()[0].text.find("Auswertung der Expression \n\r\t"), std::string::npos);

    m_boxes.answerWith("Ja");
    // The lone number rule does not fire, but it still causes one report box for this second
    // control.
    EXPECT_TRUE(root->children()[1]->executeValidation(VT_ALL)) << "an INT 1 lets the input pass";
    EXPECT_EQ(m_boxes.requests().size(), 2u);
}

TEST_F(Validation, ARuleOfNoKnownKindIsEvaluatedOnlyForAllKinds) {
    C field = control("ET", 1, "Feld", "Name");
    // The "VX" kind belongs to none of the known kinds, and the information rule never fires.
    field.rules = std::vector<testkit::DialogRule>{rule("VX", "Fremd", "~T"), rule("VI", "Info", "~F")};
    const std::unique_ptr<ADL_DialogControl> root = bind({field});
    ASSERT_NE(root, nullptr);
    ADL_Control* read = root->children()[0];
    // A single-kind check skips the foreign rule without evaluating it, so no box appears.
    EXPECT_TRUE(read->executeValidation(VT_INFORMATION));
    EXPECT_TRUE(m_boxes.requests().empty());
    m_boxes.answerWith("Ja");
    // VT_ALL evaluates the foreign rule, reports a wrong data type for the control's source, and
    // passes over it.
    EXPECT_TRUE(read->executeValidation(VT_ALL)) << "the foreign rule is reported and passed over";
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_NE(m_boxes.requests()[0].text.find("\nDatentyp von >Name< falsch.\n"), std::string::npos);
}

TEST_F(Validation, MessagesOfFiredRules) {
    C record = control("ET", 1, "Feld", "Name");
    record.rules = std::vector<testkit::DialogRule>{
        rule("VI", "Info", "getMeta([/.Fall], \"k\") == 2", "\"Erste\nZweite\"", "\"Hinweis\""),
        rule("VE", "Fehler", "getMeta([/.Fall], \"k\") == 1", "17", "[Titel] + \"!\""),
        rule("VW", "Warnung", "getMeta([/.Fall], \"k\") == 4", "\"Text\"", "keinText")};
    // A control imported on its own: TestEdit's counted store and its digits-only syntax check
    // apply.
    StandaloneControl control(record);
    TestEdit& edit = control.edit;
    Node* fall = node("/.Fall");

    // Return 0 means no fired rule, and then no assistant is called.
    EXPECT_EQ(edit.showValidationMsg(""), 0) << "nothing fired";
    EXPECT_TRUE(m_assistants.shown.empty());

    fall->setMeta("k", DataType(2));
    ASSERT_FALSE(edit.executeValidation(VT_ALL));
    // Information returns 2, and the value is stored once. The newline in the evaluated message
    // becomes "<br>", and the title is the evaluated title expression.
    EXPECT_EQ(edit.showValidationMsg(""), 2);
    ASSERT_EQ(m_assistants.shown.size(), 1u);
    EXPECT_EQ(m_assistants.shown[0].kind, "information");
    EXPECT_EQ(m_assistants.shown[0].page, "valInfo");
    EXPECT_EQ(m_assistants.shown[0].text, "Erste<br>Zweite");
    EXPECT_EQ(m_assistants.shown[0].title, "Hinweis");
    EXPECT_EQ(edit.saves, 1);

    fall->setMeta("k", DataType(1));
    ASSERT_FALSE(edit.executeValidation(VT_ALL));
    // An error returns 1. A message that evaluates to the number 17 is shown as " ", and "[Titel]
    // + \"!\"" is evaluated against the data.
    EXPECT_EQ(edit.showValidationMsg(""), 1);
    EXPECT_EQ(m_assistants.shown[1].kind, "error");
    EXPECT_EQ(m_assistants.shown[1].page, "valFehler");
    EXPECT_EQ(m_assistants.shown[1].sound, "Fehler") << "the standard sound";
    EXPECT_EQ(m_assistants.shown[1].text, " ") << "a message that is no text";
    EXPECT_EQ(m_assistants.shown[1].title, "Herr!");
    // A given sound is handed through to the error assistant in place of the standard one.
    EXPECT_EQ(edit.showValidationMsg("Hupe"), 1);
    EXPECT_EQ(m_assistants.shown[2].sound, "Hupe");
    EXPECT_EQ(edit.saves, 1) << "an error stores nothing";

    fall->setMeta("k", DataType(4));
    ASSERT_FALSE(edit.executeValidation(VT_ALL));
    // A warning answered with 1 returns 1 and leaves the input unstored.
    m_assistants.warningAnswer = 1;
    EXPECT_EQ(edit.showValidationMsg(""), 1) << "\"&Ja\": correct the input";
    EXPECT_EQ(edit.saves, 1);
    EXPECT_EQ(m_assistants.shown[3].page, "valWarnung");
    // The title expression does not evaluate to text, so its source text is shown as the title.
    EXPECT_EQ(m_assistants.shown[3].title, "keinText") << "a title that is no text shows its expression";
    m_assistants.warningAnswer = 0;
    // Answer 0 returns 2 and stores the value, which raises saves to 2.
    EXPECT_EQ(edit.showValidationMsg(""), 2) << "\"&Nein\": keep it";
    EXPECT_EQ(edit.saves, 2);
}

TEST_F(Validation, WithoutTitleTheTitleIsEmpty) {
    C record = control("ET", 1, "Feld", "Name");
    // The rule has a message but no title expression.
    record.rules = std::vector<testkit::DialogRule>{rule("VE", "Fehler", "~T", "\"Text\"")};
    StandaloneControl control(record);
    ASSERT_FALSE(control.edit.executeValidation(VT_ALL));
    control.edit.showValidationMsg("");
    ASSERT_EQ(m_assistants.shown.size(), 1u);
    EXPECT_EQ(m_assistants.shown[0].title, "");
}

TEST_F(Validation, SyntaxErrorsShowTheirPageOnceAndOneAtATime) {
    StandaloneControl first(control("ET", 1, "Erste"));
    StandaloneControl second(control("ET", 2, "Zweite"));
    // With nothing pending, showing returns true and calls no assistant.
    EXPECT_TRUE(first.edit.showPreValidationMsg()) << "nothing pending";
    EXPECT_FALSE(first.edit.doPreValidation("12a", -1));
    ASSERT_NE(first.edit.getPreValidation(), nullptr);
    // The pending result carries one topic argument: the refused text.
    EXPECT_EQ(first.edit.getPreValidation()->getHelpTopic().getTopicArgumentList().size(), 1u);
    // A new check drops the pending result from the earlier one, even when the new check passes.
    EXPECT_TRUE(first.edit.doPreValidation("12", -1));
    EXPECT_EQ(first.edit.getPreValidation(), nullptr) << "a new check drops the pending result";

    ASSERT_FALSE(first.edit.doPreValidation("12a", -1));
    ASSERT_FALSE(second.edit.doPreValidation("x", -1));
    bool nested = true;
    // Tries the second control's message while the first one's page is still open.
    m_assistants.whileShowing = [&] { nested = second.edit.showPreValidationMsg(); };
    EXPECT_FALSE(first.edit.showPreValidationMsg());
    // The nested call returns false and shows nothing, so only one syntax message is open at a
    // time.
    EXPECT_FALSE(nested);
    ASSERT_EQ(m_assistants.shown.size(), 1u) << "the second waits while the first is open";
    EXPECT_EQ(m_assistants.shown[0].page, "valKeineZahl");
    // Showing consumes the first control's result, while the refused second control keeps its own.
    EXPECT_EQ(first.edit.getPreValidation(), nullptr);
    EXPECT_NE(second.edit.getPreValidation(), nullptr) << "its result stays";

    m_assistants.whileShowing = nullptr;
    // Once no message is open, the second shows its page and is consumed.
    EXPECT_FALSE(second.edit.showPreValidationMsg());
    EXPECT_EQ(m_assistants.shown.size(), 2u);
    // Nothing is pending any more, so the call returns true.
    EXPECT_TRUE(second.edit.showPreValidationMsg()) << "shown once";
}

TEST_F(Validation, FiredRulesAreFoundInGroupsAndForgottenWithTheirSubtree) {
    C group = control("GR", 1, "Gruppe");
    C second = control("ET", 3, "Zweite", "Name");
    second.rules = std::vector<testkit::DialogRule>{rule("VE", "Fehler", "~T")};
    group.children = {control("ET", 2, "Erste", "Name"), second};
    const std::unique_ptr<ADL_DialogControl> root = bind({group, control("ET", 4, "Allein", "Name")});
    ASSERT_NE(root, nullptr);
    ADL_Control* readGroup = root->children()[0];
    ASSERT_FALSE(readGroup->children()[1]->executeValidation(VT_ALL));
    // The group has no rule of its own but finds the rule presented by its child.
    ASSERT_NE(readGroup->searchPresValidation(), nullptr);
    EXPECT_STREQ(readGroup->searchPresValidation()->m_szName, "Fehler");
    // For a group, getPresValidation gives the same result as the search below it.
    EXPECT_EQ(readGroup->getPresValidation(), readGroup->searchPresValidation()) << "groups search below them";
    EXPECT_EQ(root->searchPresValidation(), readGroup->searchPresValidation());
    // A sibling outside the group finds nothing.
    EXPECT_EQ(root->children()[1]->searchPresValidation(), nullptr);

    // Clearing from the root forgets every presented rule in its subtree, but the rule lists stay
    // in place.
    root->deleteValidations();
    EXPECT_EQ(root->searchPresValidation(), nullptr);
    EXPECT_NE(readGroup->children()[1]->getValidations(), nullptr) << "the rules stay";
}

TEST_F(Validation, JumpTargetsOutsideTheListAreEmpty) {
    C field = control("ET", 1, "Feld", "Name");
    testkit::DialogRule withJump = rule("VE", "Sprung", "~T");
    withJump.jumps = {{"\"Zum Namen\"", "/.Fall->Name"}};
    field.rules = std::vector<testkit::DialogRule>{withJump, rule("VE", "Ohne", "~T")};
    const std::unique_ptr<ADL_DialogControl> root = bind({field});
    ASSERT_NE(root, nullptr);
    ADL_Validation** rules = root->children()[0]->getValidations();
    // Jump targets are resolved against "/.Fall" with no navigation owner.
    const GotoNavigation::ExecuteContext context(nullptr, node("/.Fall"));
    EXPECT_EQ(rules[0]->getGotoRepCaptionExpression(0), "\"Zum Namen\"");
    EXPECT_EQ(rules[0]->getGotoRep(0, context).getSourceString(), "/.Fall->Name");
    // Any index outside the rule's single jump, negative or too large, gives an invalid target and
    // an empty caption.
    for (int outside : {-1, 1, 5}) {
        EXPECT_FALSE(rules[0]->getGotoRep(outside, context).isValid()) << outside;
        EXPECT_EQ(rules[0]->getGotoRepCaptionExpression(outside), "") << outside;
    }
    // A rule without jumps treats index 0 as outside as well.
    EXPECT_FALSE(rules[1]->getGotoRep(0, context).isValid());
    EXPECT_EQ(rules[1]->getGotoRepCaptionExpression(0), "");
}

// The developer's report of an error in the dialog description.
class InternalErrors : public Validation {
protected:
    // Builds the whole expected box text in the order the report uses: the control class, the
    // error line, tab id, the formatted data source or "Not set", dialog path, an empty state, the
    // printed DMI variables, and the closing question. Tests compare the text exactly, so blank
    // lines count.
    std::string expectedReport(const std::string& line, const char* dataSource, int tabId, const std::string& path) {
        std::ostringstream out;
        out << "BaseControl >ADL_EditControl<\n" << line << "\n\n";
        out << "Tab-Id     : " << tabId << "\n";
        DMInterpreter interpreter;
        out << "Data Source: " << (dataSource ? interpreter.formatExpression(dataSource) : "Not set") << "\n";
        out << "Dlg Path   : " << path << "\n";
        out << "DlgProz State: \n\nDMIVariablen:\n";
        GlobalDMIVariable::theInstance()->getDMIVariable()->print(out);
        out << "\nSollen weitere Fehler angezeigt werden?\n";
        return out.str();
    }
};

TEST_F(InternalErrors, TheReportNamesTheControlItsPathAndTheVariables) {
    const std::unique_ptr<ADL_DialogControl> root = bind({control("ET", 3, "Feld", "Person.Name")});
    ASSERT_NE(root, nullptr);
    m_boxes.answerWith("Ja");
    // "Person.Name" cannot be resolved from "/.Fall", so loading the value reports node-not-found.
    root->children()[0]->loadDmValue();
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_EQ(m_boxes.requests()[0].text,
              expectedReport("Datenknoten >Person.Name< nicht gefunden.", "Person.Name", 3, "/.Fall"));
    EXPECT_EQ(m_boxes.requests()[0].buttons, (std::vector<std::string>{"Ja", "Nein"}));
    // The control remembers that its report was shown.
    EXPECT_TRUE(root->children()[0]->isInternalErrorShown());
}

TEST_F(InternalErrors, EveryCodeHasItsLine) {
    // Each error code maps to its own line. Code 1, which has no line of its own, falls back to
    // the unknown-error line.
    const std::pair<ADL_Control::eErrCode, std::string> codes[] = {
        {ADL_Control::EC_UNKNOWN, "Unbekannter Fehler!!"},
        {static_cast<ADL_Control::eErrCode>(1), "Unbekannter Fehler!!"},
        {ADL_Control::EC_NODE_NOT_FOUND, "Datenknoten >x< nicht gefunden."},
        {ADL_Control::EC_WRONG_TYPE, "Datentyp von >x< falsch."},
        {ADL_Control::EC_INVALID, "Datentyp von  >x< ist INVALID."},
        {ADL_Control::EC_CURRENCY, "Control mit Currencyflag muss auch auf Currency Knoten arbeiten!!"},
    };
    for (const auto& [code, line] : codes) {
        SCOPED_TRACE(line);
        // Each iteration has its own recording responder, so its request count covers only this
        // control's box.
        testkit::RecordingResponder boxes;
        boxes.answerWith("Ja");
        StandaloneControl control(dlgtest::control("ET", 5, "Feld", "x"));
        control.edit.showInternalError(code, "");
        ASSERT_EQ(boxes.requests().size(), 1u);
        // Compares only up to and including the first blank line. The report names the control's
        // dynamic class, here the test subclass inside the anonymous namespace.
        EXPECT_EQ(boxes.requests()[0].text.substr(0, boxes.requests()[0].text.find("\n\n") + 2),
                  "BaseControl >(anonymous namespace)::TestEdit<\n" + line + "\n\n");
    }
    testkit::RecordingResponder boxes;
    boxes.answerWith("Ja");
    StandaloneControl expression(control("ET", 5, "Feld"));
    // Without a data source the report says so.
    expression.edit.showInternalError(ADL_Control::EC_EXPRESSION, "a+b");
    DMInterpreter interpreter;
    ASSERT_EQ(boxes.requests().size(), 1u);
    // The failed expression is embedded in its formatted form between fixed framing lines.
    EXPECT_NE(boxes.requests()[0].text.find("Auswertung der Expression \n\r\t" + interpreter.formatExpression("a+b") +
                                            "\n\rfehlgeschlagen.\n\n"),
              std::string::npos);
    EXPECT_NE(boxes.requests()[0].text.find("\nData Source: Not set\n"), std::string::npos);
}

TEST_F(InternalErrors, OncePerVisibleControlOutsideVirtualRecordsUntilSwitchedOff) {
    C hidden = control("ET", 2, "Versteckt", "Fehlt");
    hidden.visible = "~F";
    const std::unique_ptr<ADL_DialogControl> root =
        bind({control("ET", 1, "Erste", "Fehlt"), hidden, control("ET", 3, "Dritte", "Fehlt"),
              control("ET", 4, "Vierte", "Fehlt")});
    ASSERT_NE(root, nullptr);
    m_boxes.answerWith("Ja");
    // A second load of the same control adds no box, and the hidden control never reports.
    root->children()[0]->loadDmValue();
    root->children()[0]->loadDmValue();
    root->children()[1]->loadDmValue();
    EXPECT_EQ(m_boxes.requests().size(), 1u) << "once, and never for an invisible control";

    m_engine.getCurrentRequest().Virtual = true;
    // A report raised in a virtual record is dropped even for a visible control.
    root->children()[2]->showInternalError(ADL_Control::EC_INVALID, "");
    EXPECT_EQ(m_boxes.requests().size(), 1u) << "never in a virtual record";
    m_engine.getCurrentRequest().Virtual = false;

    m_boxes.answerWith("Nein");
    // The box is answered "Nein", which switches reports off in the engine for all later controls.
    root->children()[2]->loadDmValue();
    EXPECT_EQ(m_boxes.requests().size(), 2u);
    root->children()[3]->loadDmValue();
    // The fourth control's missing node goes unreported, and the engine's flag stays false.
    EXPECT_EQ(m_boxes.requests().size(), 2u) << "any answer but Yes switches the messages off";
    EXPECT_FALSE(m_engine.getShowMessage());
}

TEST(StandardAssistants, MessagesGoThroughTheProgramsBoxes) {
    testkit::RecordingResponder boxes;
    // The program's own manager, reached without a recorder installed.
    AssistentenManager* standard = AssistentenManager::theInstance();
    int answer = -1;
    boxes.answerWith("&Ja");
    // "&Ja" gives answer 1 and "&Nein" gives 0, while "<br>" in the text turns back into a
    // newline.
    standard->showValidierungAssistent("valWarnung", "Erste<br>Zweite", "Titel", answer, nullptr, true);
    EXPECT_EQ(answer, 1);
    boxes.answerWith("&Nein");
    standard->showValidierungAssistent("valWarnung", "Text", "Titel", answer, nullptr, true);
    EXPECT_EQ(answer, 0);
    standard->showValidierungErrorAssistent("valFehler", "Falsch", "Fehlertitel", nullptr, "Hupe");
    standard->showValidierungInfoAssistent("valInfo", "Hinweis", "", nullptr, true);
    HelpTopic topic("valKeineZahl", "");
    topic.setTopicArgumentList(DataType("12a"));
    standard->showValidierungsAssistent(topic, nullptr, true);

    // One box for each of the five calls: two warnings, then error, information and topic.
    ASSERT_EQ(boxes.requests().size(), 5u);
    EXPECT_EQ(boxes.requests()[0].buttons, (std::vector<std::string>{"&Ja", "&Nein"}));
    EXPECT_EQ(boxes.requests()[0].caption, "Titel");
    EXPECT_EQ(boxes.requests()[0].text, "Erste\nZweite");
    // The error box offers only OK and shows its title as the caption.
    EXPECT_EQ(boxes.requests()[2].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(boxes.requests()[2].caption, "Fehlertitel");
    EXPECT_EQ(boxes.requests()[2].text, "Falsch");
    EXPECT_EQ(boxes.requests()[3].text, "Hinweis");
    // The topic box builds its text from the topic and its argument "12a".
    EXPECT_EQ(boxes.requests()[4].text, w1252("Die Eingabe \"12a\" ist ungültig."));
}

}  // namespace
