// The input fields on a case of their own: what typed text each kind
// accepts and how, what it shows, and what reaches the tax data through
// the undo stack.

#include "DialogTestSupport.h"

#include "app/Core/ApplicationDataDialog.h"
#include "app/Core/DataManagement.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/UndoRedo.h"
#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "datamodel/model/DMUndoCommand.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMContainerRep.h"
#include "services/Encoding.h"

#include <QDate>

#include <sstream>

using namespace dlgtest;

namespace {

// Packs a precision word: the digits before the point go in the low bits, the digits after it are
// shifted up by twelve, and the top bit marks a signed (or, on dates, short) field. For example,
// precision(8, 2) gives 2 << 12 | 8 = 0x2008, and precision(8, 2, true) adds 0x8000 for 0xA008.
constexpr std::uint16_t precision(int pre, int post, bool signedOrShort = false) {
    return static_cast<std::uint16_t>((signedOrShort ? 0x8000 : 0) | (post << 12) | pre);
}

// Builds an input record of the given kind with tab 1, name "Feld" and the given source. The
// quoted caption is what a check box names in its undo step, which the check box test reads back
// as "Verheiratet".
C bound(const std::string& type, const std::string& source, std::uint32_t style = 0) {
    C record = control(type, 1, "Feld", source);
    record.style = style;
    record.caption = "\"Verheiratet\"";
    return record;
}

// Fixture over a schema whose record "Fall" holds one node per field kind. Each test binds a
// control with field(), commits text with commit(), then reads the node, the refusal topic or the
// undo stack.
class Fields : public DialogTest {
protected:
    void SetUp() override {
        testkit::SchemaBuilder schema;
        // "Schluessel" is the one node given a default of its own ("7"), so the combo test can
        // tell a node's default apart from the integer default 0.
        schema.root().add(N::record("Fall", {N::real("Betrag"), N::currency("Euro"), N::integer("Anzahl"),
                                             N::string("Name"), N::date("Datum"), N::container("Zeitraum"),
                                             N::boolean("Ja"), N::integer("Land"), N::string("Wahl"),
                                             N::integer("Schluessel", "7")}));
        // Bound sources resolve against "/.Fall", so the source "Betrag" reaches "/.Fall.Betrag".
        loadSchema(schema, "/.Fall");
    }

    // The field of the record, bound and set up as the engine does it.
    ADL_Control* field(const C& record) {
        // Assigning the new root to the unique_ptr destroys the previous dialog, so a field
        // returned by an earlier call must not be used after the next call.
        m_root = bind({record});
        EXPECT_NE(m_root, nullptr);
        ADL_Control* made = m_root->children()[0];
        // Runs initCtrl(false) after binding, as the engine does, before any value is shown or
        // committed.
        made->initCtrl(false);
        return made;
    }

    // What a widget does: fill itself, then commit the typed text.
    static bool commit(ADL_Control* field, const std::string& text) {
        // Seeding the default with the shown text gives the field the baseline an unchanged commit
        // is compared against; the tests that commit the same text twice depend on this.
        field->setDefaultValue(field->getDisplayValue().c_str());
        // Pre-validation parses and checks the typed text, and only if it passes does validation
        // run the rules and write the node. Row -1 is what the undo step later reports as its row
        // for a field outside a table.
        return field->doPreValidation(text.c_str(), -1) && field->doValidation(-1, VT_ALL);
    }

    // An accepted text leaves no pre-validation object, so it yields "" and matches a case's empty
    // topic.
    static std::string topic(ADL_Control* field) {
        const ADL_PreValidation* refusal = field->getPreValidation();
        return refusal ? refusal->getHelpTopic().getTopicName().toStdString() : std::string();
    }

    // The further argument of the refusal (after the typed text).
    static DataType limit(ADL_Control* field) {
        // The typed text is the first argument, so the limit is read at position 2. With fewer
        // than two arguments an empty DataType comes back, and it will not equal a case's nonzero
        // limit.
        const DataType arguments = field->getPreValidation()->getHelpTopic().getTopicArgumentList();
        return arguments.size() >= 2 ? arguments.getContainer().getConstRef(2) : DataType();
    }

    DMUndoStack* undo() { return JVXUndoRedo().getUndoStack(); }
    std::string lastStep() { return undo()->canUndo() ? undo()->getUndoCommand()->getDescription() : "<none>"; }
    // Counts steps by undoing all of them and redoing the same number, which leaves the stack and
    // the data as they were. Comparing the count before and after a commit shows whether the
    // commit added a step.
    std::size_t steps() {
        std::size_t count = 0;
        while (undo()->canUndo() && undo()->undo()) ++count;
        for (std::size_t i = 0; i < count; ++i) undo()->redo();
        return count;
    }
    // Searches every message box shown so far; the engine's internal error reports arrive this
    // way.
    bool internalError(const std::string& line) {
        for (const std::string& text : boxTexts(m_boxes))
            if (text.find(line) != std::string::npos) return true;
        return false;
    }
    // Year the schema context fills in for a date typed without one, asked per month; "1.2" is
    // therefore expected as February 1 of defaultYear(2).
    std::uint16_t defaultYear(unsigned month) {
        return cDataManagement::theInstance()->GetDataManager().getSchemaContext().getDefaultYear(
            static_cast<std::uint16_t>(month));
    }

    // Owns the latest bound dialog and, through it, the field that field() handed out.
    std::unique_ptr<ADL_DialogControl> m_root;
};

// --- numbers --------------------------------------------------------------------

TEST_F(Fields, NumberTextsAreReadOrRefusedWithTheirTopic) {
    // The last field is the second argument of a refusal; 0 means it is not checked.
    struct Case {
        const char* text;
        std::uint16_t precision;  // 0: no precision record
        const char* topic;        // "" when accepted
        double stored;
        int further;
    } cases[] = {
        {"1.234.567,89", precision(8, 2), "", 1234567.89, 0},
        {"1.234", precision(8, 2), "valDezimalZuLang", 0, 2},
        {"1.234", precision(8, 3), "", 1.234, 0},
        {"1 234", 0, "valKeineZahl", 0, 0},
        {" 12 ", 0, "", 12, 0},
        {"", 0, "", 0, 0},
        {"-5", 0, "valPositiverWertErwartet", 0, 8},
        {"-", 0, "valPositiverWertErwartet", 0, 8},
        {"-5", precision(8, 2, true), "", -5, 0},
        {"123456789", 0, "valWertZuLang", 0, 8},
        {"12345678", 0, "", 12345678, 0},
        {"12a", 0, "valKeineZahl", 0, 0},
    };
    // Worked case: in "1.234" a lone dot followed by three digits counts as a decimal point. With
    // two decimals allowed it is refused as valDezimalZuLang with limit 2, and with precision(8,
    // 3) it is stored as 1.234. In "1.234.567,89" the dots group thousands. Without the signed bit
    // "-5" is refused, and a ninth digit exceeds the 8 integer digits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        set("/.Fall.Betrag", DataType(99.0));
        // The node was reset to 99 just before, so a refusal shows as 99 left in place. A case
        // with precision 0 keeps the record's precision as control() made it.
        C record = bound("EN", "Betrag");
        if (c.precision) record.precision = c.precision;
        ADL_Control* number = field(record);
        const bool accepted = commit(number, c.text);
        // Accepted exactly when the case names no topic.
        EXPECT_EQ(accepted, *c.topic == '\0');
        EXPECT_EQ(topic(number), c.topic);
        if (accepted) {
            // The tolerance covers values such as 1234567.89 that a double cannot hold exactly.
            EXPECT_NEAR(node("/.Fall.Betrag")->get().getDouble(), c.stored, 1e-9);
        } else {
            EXPECT_EQ(node("/.Fall.Betrag")->get(), DataType(99.0)) << "a refused text leaves the node";
            if (c.further) {
                EXPECT_EQ(limit(number), DataType(c.further));
            }
        }
    }
}

// Both euro and DM markers are accepted, in any case and on either side. "100 DM" is stored as the
// euro amount 51.12, cut to the cent as the test name states.
TEST_F(Fields, CurrencyTextsAreEuroOrDMCutToTheCent) {
    const std::pair<const char*, double> cases[] = {
        {"12,50 €", 12.5}, {"EUR 12,50", 12.5}, {"12.50eur", 12.5}, {"12 EURO", 12.0},
        {"100 DM", 51.12}, {"dm 100", 51.12},
    };
    for (const auto& [text, euro] : cases) {
        SCOPED_TRACE(text);
        ADL_Control* amount = field(bound("EN", "Euro", ADL_Control::STYLE_CURRENCY));
        // Texts pass through w1252 so that the euro sign reaches the field in the single-byte form
        // the other texts use.
        ASSERT_TRUE(commit(amount, w1252(text)));
        const DataType stored = node("/.Fall.Euro")->get();
        ASSERT_EQ(stored.getType(), DataType::CURRENCY);
        EXPECT_NEAR(stored.getCurrency(), euro, 1e-9);
    }
    // "USD" is no marker the grammar knows, so the text is not a number at all.
    ADL_Control* amount = field(bound("EN", "Euro", ADL_Control::STYLE_CURRENCY));
    EXPECT_FALSE(commit(amount, "12 USD"));
    EXPECT_EQ(topic(amount), "valKeineZahl");
}

TEST_F(Fields, MarkersVanishWholeAndTheGrammarsKnowTheirMarkers) {
    QString text = QStringLiteral(" 12EURO ");
    // Trimming drops surrounding blanks and the whole marker: " 12EURO " becomes "12", not "12EUR"
    // or "12EURO" minus one letter.
    ADL_EditNumControl::trimValue(text);
    EXPECT_EQ(text, QStringLiteral("12")) << "the longest marker goes, not E alone";
    EXPECT_TRUE(ADL_EditNumControl::isDMCurreny("dm 100"));
    EXPECT_FALSE(ADL_EditNumControl::isDMCurreny("100 EUR"));
    // The empty text counts as a valid number; the empty-text cases above store 0 through it.
    EXPECT_TRUE(ADL_EditNumControl::isNumberValid(""));
    EXPECT_FALSE(ADL_EditNumControl::isNumberValid("1 2"));
    // A text carrying two currency markers is rejected.
    EXPECT_FALSE(ADL_EditNumControl::isCurrencyValid("DM 12 EUR")) << "one marker only";
}

TEST_F(Fields, AnIntegerNodeStoresTheIntegerPart) {
    set("/.Fall.Anzahl", DataType(1));
    const std::pair<const char*, int> cases[] = {{"12.5", 12}, {"-12.5", -12}, {"12,9", 12}};
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        C record = bound("EN", "Anzahl");
        // The signed bit lets "-12.5" through and the one decimal lets ",9" through. The integer
        // node then keeps only the integer part, cutting toward zero: -12.5 becomes -12 and 12,9
        // becomes 12.
        record.precision = precision(8, 1, true);
        ADL_Control* number = field(record);
        ASSERT_TRUE(commit(number, text));
        EXPECT_EQ(node("/.Fall.Anzahl")->get(), DataType(stored));
    }
}

TEST_F(Fields, NumbersShowGroupedWithTheirDecimalsAndIntegersPlain) {
    set("/.Fall.Betrag", DataType(1234567.5));
    set("/.Fall.Anzahl", DataType(1234567));
    // A real is shown with dots grouping thousands and two decimals after a comma, while an
    // integer node shows its digits without grouping.
    EXPECT_EQ(field(bound("EN", "Betrag"))->getDisplayValue(), "1.234.567,50");
    EXPECT_EQ(field(bound("EN", "Anzahl"))->getDisplayValue(), "1234567");
    // Checked first, so the report below can only come from the currency-styled field.
    EXPECT_FALSE(internalError("Currencyflag"));
    // "Betrag" is a real node, so a currency-styled field on it reports an internal error once it
    // is asked for its display text.
    field(bound("EN", "Betrag", ADL_Control::STYLE_CURRENCY))->getDisplayValue();
    EXPECT_TRUE(internalError("Control mit Currencyflag muss auch auf Currency Knoten arbeiten!!"));
}

// --- text -----------------------------------------------------------------------------

TEST_F(Fields, TextLongerThanTheLimitIsRefusedOnlyWhenChangedOrMultiline) {
    C limited = bound("ET", "Name");
    // For a text field the precision is a plain length limit of 5 characters.
    limited.precision = 5;
    ADL_Control* text = field(limited);
    EXPECT_FALSE(commit(text, "abcdef"));
    EXPECT_EQ(topic(text), "valTextZuLang");
    EXPECT_EQ(limit(text), DataType(5));
    EXPECT_TRUE(commit(text, "abcde"));

    set("/.Fall.Name", DataType(std::string("abcdef")));
    // commit() seeds the default from the node that now holds "abcdef", so the typed text equals
    // the shown one and the limit is not applied.
    EXPECT_TRUE(commit(text, "abcdef")) << "unchanged: an old longer text stays";
    // A multi-line field checks the limit even for an unchanged text.
    limited.style = ADL_Control::STYLE_MULTILINE;
    EXPECT_FALSE(commit(field(limited), "abcdef"));

    EXPECT_TRUE(commit(field(bound("ET", "Name")), std::string(300, 'x'))) << "no precision, no limit";
    EXPECT_EQ(node("/.Fall.Name")->get(), DataType(std::string(300, 'x')));
}

TEST_F(Fields, AFilterRewritesTheTextBeforeItIsStored) {
    C filtered = bound("ET", "Name");
    // The filter is an expression over self; "Hallo" is stored as "Hallo" + "!".
    filtered.filter = "self + \"!\"";
    ASSERT_TRUE(commit(field(filtered), "Hallo"));
    EXPECT_EQ(node("/.Fall.Name")->get(), DataType(std::string("Hallo!")));
}

// --- storing -------------------------------------------------------------------------------

TEST_F(Fields, AChangeIsOneUndoStepThatKnowsItsDialogAndField) {
    ADL_Control* number = field(bound("EN", "Betrag"));
    ASSERT_TRUE(commit(number, "12"));
    ASSERT_TRUE(undo()->canUndo());
    // The step carries the dialog data naming the field by its tab id, with row and column -1 for
    // a field outside a table.
    auto* where = dynamic_cast<ApplicationDataDialog*>(undo()->getUndoCommand()->getApplicationData());
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->getControlId(), number->getTabId());
    EXPECT_EQ(where->getRow(), -1);
    EXPECT_EQ(where->getColumn(), -1);
    const std::size_t before = steps();

    // Neither an identical text nor "12,00", which parses to the same 12, adds a step.
    EXPECT_TRUE(commit(number, "12")) << "unchanged text";
    EXPECT_TRUE(commit(number, "12,00")) << "a new text, the same value";
    EXPECT_EQ(steps(), before);
    // Undoing the one step from "12" brings back the node's starting value 0.
    ASSERT_TRUE(undo()->undo());
    EXPECT_EQ(node("/.Fall.Betrag")->get().getDouble(), 0.0);

    // A read-only field accepts the commit but writes nothing, so the node keeps the 0 restored by
    // the undo.
    ADL_Control* readOnly = field(bound("EN", "Betrag", ADL_Control::STYLE_READONLY));
    EXPECT_TRUE(commit(readOnly, "77"));
    EXPECT_EQ(node("/.Fall.Betrag")->get().getDouble(), 0.0);
}

TEST_F(Fields, RulesSeeSelfAndPreviousAndAFiredRuleStoresNothing) {
    set("/.Fall.Betrag", DataType(5.0));
    C guarded = bound("EN", "Betrag");
    // A "VE" rule refuses the value when its expression is true, and previous is the value before
    // the edit. "100" gives 100 > 5 + 10, so it fires; "12" gives 12 > 15, so it does not.
    guarded.rules = std::vector<testkit::DialogRule>{rule("VE", "ZuGross", "self > previous + 10")};
    ADL_Control* number = field(guarded);
    // Pre-validation and validation are called separately here, so the default is seeded by hand
    // as commit() would do.
    number->setDefaultValue(number->getDisplayValue().c_str());
    const std::string shown = number->getShownText();
    ASSERT_TRUE(number->doPreValidation("100", -1));
    EXPECT_FALSE(number->doValidation(-1, VT_ALL));
    EXPECT_EQ(node("/.Fall.Betrag")->get(), DataType(5.0));
    // A fired rule leaves both the node and the shown text as they were.
    EXPECT_EQ(number->getShownText(), shown);
    EXPECT_TRUE(commit(number, "12"));
    EXPECT_EQ(node("/.Fall.Betrag")->get(), DataType(12.0));
}

TEST_F(Fields, ARefusedWriteIsReportedAndKeepsTheShownText) {
    // A date node takes no number: the edit command fails.
    ADL_Control* number = field(bound("EN", "Datum"));
    // "alt" is set as the default so the test can see that the shown text survives the failed
    // write.
    number->setDefaultValue("alt");
    ASSERT_TRUE(number->doPreValidation("12", -1));
    EXPECT_FALSE(number->doValidation(-1, VT_ALL));
    EXPECT_TRUE(internalError("Datenknoten >Datum< nicht gefunden."));
    EXPECT_EQ(number->getShownText(), "alt");
}

// --- check boxes ------------------------------------------------------------------------------

TEST_F(Fields, ACheckBoxStoresABooleanNamedByItsCaption) {
    ADL_Control* box = field(bound("BC", "Ja"));
    // "1" stores true and "0" stores false. The step description is "Auswählen: " or "Abwählen: "
    // followed by the caption without its quotes.
    ASSERT_TRUE(commit(box, "1"));
    EXPECT_EQ(node("/.Fall.Ja")->get(), DataType(true));
    EXPECT_EQ(lastStep(), w1252("Auswählen: ") + "Verheiratet");
    EXPECT_EQ(box->getDisplayValue(), "1");
    ASSERT_TRUE(commit(box, "0"));
    EXPECT_EQ(node("/.Fall.Ja")->get(), DataType(false));
    EXPECT_EQ(lastStep(), w1252("Abwählen: ") + "Verheiratet");

    const std::size_t before = steps();
    C guarded = bound("BC", "Ja");
    // The rule fires whenever the box is false. Committing "0" over a node already false is
    // unchanged text, yet the rule still refuses it and no step is added.
    guarded.rules = std::vector<testkit::DialogRule>{rule("VE", "Nie", "self == ~F")};
    ADL_Control* unchanged = field(guarded);
    EXPECT_FALSE(commit(unchanged, "0")) << "the rules run for an unchanged box";
    EXPECT_EQ(steps(), before);

    // A box bound to a string node shows "0" and reports the wrong data type.
    ADL_Control* wrong = field(bound("BC", "Name"));
    EXPECT_EQ(wrong->getDisplayValue(), "0");
    EXPECT_TRUE(internalError("Datentyp von >Name< falsch."));
}

// --- dates -------------------------------------------------------------------------------------

TEST_F(Fields, DateTextsGiveTheirDateOrTheirTopic) {
    std::istringstream settings(std::string("\x14\x00\x00\x00", 4));  // the century window starts at 20
    // The settings must be read before the cases are built, because the two-digit years below
    // ("010212", "1.2.12") become 2012 under the window set here.
    ASSERT_TRUE(cDataManagement::theInstance()->GetDataManager().getSchemaContext().readDateSettings(settings));
    const QDate february(2012, 2, 1);
    struct Case {
        const char* text;
        bool shortDate;
        QDate date;  // null: refused
        const char* topic;
    } cases[] = {
        {"1.2.2012", false, february, ""},
        {"01.02.2012", false, february, ""},
        {"01022012", false, february, ""},
        {"010212", false, february, ""},
        {"1.2.12", false, february, ""},
        {"1.2", false, QDate(defaultYear(2), 2, 1), ""},
        {"0102", false, QDate(defaultYear(2), 2, 1), ""},
        {"01021", false, QDate(), "valKeinDatum"},
        {"0102201", false, QDate(), "valKeinDatum"},
        {"29.02.2011", false, QDate(), "valKeinDatum"},
        {"29.02.2012", false, QDate(2012, 2, 29), ""},
        {"31.13.2012", false, QDate(), "valKeinDatum"},
        {"0.1.2012", false, QDate(), "valKeinDatum"},
        {"1.2.12345", false, QDate(), "valKeinDatum"},
        {"1.2", true, QDate(defaultYear(2), 2, 1), ""},
        {"1.2.2012", true, QDate(), "valKeinKurzesDatum"},
    };
    // Worked cases: eight digits are read as day, month and four-digit year; six digits give a
    // two-digit year; four digits give day and month in the default year. Five or seven digits are
    // refused, as are an impossible day such as 29.02.2011 or day 0, month 13, and a five-digit
    // year.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        set("/.Fall.Datum", DataType(DMDate(3, 3, 2003)));
        C record = bound("ED", "Datum");
        // 0x8000 is the same top bit precision() sets. On a date it asks for a short date, which
        // accepts "1.2" and refuses a full date with valKeinKurzesDatum.
        if (c.shortDate) record.precision = 0x8000;
        ADL_Control* date = field(record);
        const bool accepted = commit(date, c.text);
        EXPECT_EQ(accepted, c.date.isValid());
        EXPECT_EQ(topic(date), c.topic);
        if (accepted) {
            // DMDate takes day, month, year in that order.
            const DMDate expected(c.date.day(), c.date.month(), c.date.year());
            EXPECT_EQ(node("/.Fall.Datum")->get(), DataType(expected));
        }
    }
    ADL_Control* date = field(bound("ED", "Datum"));
    ASSERT_TRUE(commit(date, ""));
    // The empty text is stored as the date 0.0.0 and is shown as an empty string.
    EXPECT_EQ(node("/.Fall.Datum")->get(), DataType(DMDate(0u, 0u, 0u))) << "the empty text is the empty date";
    EXPECT_EQ(date->getDisplayValue(), "");
}

TEST_F(Fields, DatesAndRangesShowDayMonthAndYear) {
    set("/.Fall.Datum", DataType(DMDate(5, 3, 2012)));
    EXPECT_EQ(field(bound("ED", "Datum"))->getDisplayValue(), "05.03.2012");
    C shortDate = bound("ED", "Datum");
    shortDate.precision = 0x8000;
    // A short date shows only "dd.mm".
    EXPECT_EQ(field(shortDate)->getDisplayValue(), "05.03");

    ADL_Control* range = field(bound("ER", "Zeitraum"));
    // A range field stores a start and end date in a container node, and it shows them joined by "
    // - ".
    ASSERT_TRUE(commit(range, "05.03.2012 - 06.03.2012"));
    EXPECT_EQ(range->getDisplayValue(), "05.03.2012 - 06.03.2012");
    ASSERT_TRUE(commit(range, "06.03.2012-05.03.2012")) << "the order is not checked";
    // The start "123" is read as day 12, month 3 of defaultYear(3). Position 1 of the container is
    // the start.
    ASSERT_TRUE(commit(range, "123-1.4.2012"));
    const DMContainerType pair = node("/.Fall.Zeitraum")->get().getContainer();
    EXPECT_EQ(pair.getConstRef(1), DataType(DMDate(12, 3, defaultYear(3))));
    ASSERT_TRUE(commit(range, "-1.4.2012")) << "an empty start";
    // A range with an empty start is shown as nothing.
    EXPECT_EQ(range->getDisplayValue(), "");
    // A text without a dash is no range and is refused as no date.
    EXPECT_FALSE(commit(range, "1.4.2012"));
    EXPECT_EQ(topic(range), "valKeinDatum");
}

TEST_F(Fields, AnEmptiedRangeIsStoredAsNoRangeInOneStep) {
    ADL_Control* range = field(bound("ER", "Zeitraum"));
    ASSERT_TRUE(commit(range, "05.03.2012 - 06.03.2012"));
    const std::size_t before = steps();
    // The text is the blank edit mask, and it is stored as a two-entry container whose two dates
    // are both invalid.
    ASSERT_TRUE(commit(range, "  .  .     -   .  .    "));
    // Emptying the range takes exactly one undo step.
    EXPECT_EQ(steps(), before + 1);
    const DataType stored = node("/.Fall.Zeitraum")->get();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_FALSE(stored.getContainer().getConstRef(1).valid());
    EXPECT_FALSE(stored.getContainer().getConstRef(2).valid());
    EXPECT_EQ(range->getDisplayValue(), "");
}

TEST_F(Fields, TheDateErrorTextExplainsTheForms) {
    auto* date = dynamic_cast<ADL_EditDateControl*>(field(bound("ED", "Datum")));
    ASSERT_NE(date, nullptr);
    const std::string text = date->getErrText();
    // rfind(..., 0) == 0 means the text begins with the message. The full form explains the year
    // field JJJJ, while the short form leaves it out and describes a date without a year.
    EXPECT_EQ(text.rfind(w1252("Das angegebene Datum (\"%s\") ist ungültig."), 0), 0u);
    EXPECT_NE(text.find("JJJJ = Jahr"), std::string::npos);
    C shortDate = bound("ED", "Datum");
    shortDate.precision = 0x8000;
    const std::string brief = dynamic_cast<ADL_EditDateControl*>(field(shortDate))->getErrText();
    EXPECT_EQ(brief.find("JJJJ"), std::string::npos);
    EXPECT_NE(brief.find("kurzes Datum ohne Jahr"), std::string::npos);
}

// --- selection lists ------------------------------------------------------------------------

C combo(const std::string& source, const std::string& items) {
    // Builds a combo box record whose entries come from the list expression in items.
    C record = bound("CO", source);
    record.comboInfo = testkit::ComboInfoPart{0, 0, items};
    return record;
}

TEST_F(Fields, PlainEntriesAreStoredByPositionAndPairsByKey) {
    ADL_Control* states = field(combo("Land", "makeList(\"Bayern\", \"Berlin\", \"Hessen\")"));
    // For a plain list the node stores the entry's position counted from 1, so "Hessen;2" stores 3
    // and shows "Hessen".
    ASSERT_TRUE(commit(states, "Hessen;2"));
    EXPECT_EQ(node("/.Fall.Land")->get(), DataType(3));
    EXPECT_EQ(states->getDisplayValue(), "Hessen");
    EXPECT_EQ(lastStep(), w1252("Auswählen: ") + "Hessen");
    // Entries match regardless of case, and the entered text is rewritten to the entry's spelling
    // "Bayern", stored as 1.
    ASSERT_TRUE(commit(states, "bAyErN"));
    EXPECT_EQ(std::string(states->getEnteredText()), "Bayern");
    EXPECT_EQ(node("/.Fall.Land")->get(), DataType(1));
    EXPECT_FALSE(commit(states, "Bremen"));
    EXPECT_EQ(topic(states), "valKeinListenElement");

    // Each entry of this list is a pair of key and shown text, and the node stores the key: "Nein"
    // stores "n".
    ADL_Control* keyed = field(combo("Wahl", "makeList(makeList(\"a\", \"Ja\"), makeList(\"n\", \"Nein\"))"));
    ASSERT_TRUE(commit(keyed, "Nein;1"));
    EXPECT_EQ(node("/.Fall.Wahl")->get(), DataType(std::string("n")));
    set("/.Fall.Wahl", DataType(std::string("x")));
    // A stored value that no key matches shows an empty text.
    EXPECT_EQ(keyed->getDisplayValue(), "") << "a value no entry stands for";
}

TEST_F(Fields, AnEmptyTextTakesTheDefaultAndANonListShowsNothing) {
    set("/.Fall.Land", DataType(2));
    ADL_Control* states = field(combo("Land", "makeList(\"Bayern\", \"Berlin\")"));
    const std::size_t before = steps();
    // Node 2 shows "Berlin", so an empty text is a change: it stores the integer default 0 in one
    // step.
    ASSERT_TRUE(commit(states, ""));
    EXPECT_EQ(node("/.Fall.Land")->get(), DataType(0)) << "an integer's own default";
    EXPECT_EQ(steps(), before + 1);
    // Committing the empty text again adds no step, because nothing is shown and nothing was
    // entered.
    ASSERT_TRUE(commit(states, ""));
    EXPECT_EQ(steps(), before + 1) << "nothing shown, nothing entered";

    set("/.Fall.Schluessel", DataType(1));
    ASSERT_TRUE(commit(field(combo("Schluessel", "makeList(\"Bayern\", \"Berlin\")")), ""));
    // "Schluessel" has its own default of 7, which an empty text restores.
    EXPECT_EQ(node("/.Fall.Schluessel")->get(), DataType(7));

    // An items expression that yields no list shows nothing, and loading leaves no value present.
    ADL_Control* broken = field(combo("Land", "17"));
    EXPECT_EQ(broken->getDisplayValue(), "");
    broken->loadDmValue();
    EXPECT_FALSE(broken->isValuePresent());
}

TEST(ComboHeight, EightPointsAtTheResolutionPlusOne) {
    // Eight points at the given resolution, cut to whole pixels, plus one: 8 × 72 / 72 = 8 gives
    // 9, and 8 × 96 / 72 = 10.67 cut to 10 gives 11.
    EXPECT_EQ(ADL_ComboBoxControl::heightAt(72), 9);
    EXPECT_EQ(ADL_ComboBoxControl::heightAt(96), 11);
}

}  // namespace
