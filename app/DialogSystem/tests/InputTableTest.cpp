// The input table's model over a case with a table of records: rows and the
// new-record line, the cells per column, row operations with the row
// clipboard, table text on the system clipboard and the cell kinds.

#include "DialogTestSupport.h"

#include "app/Core/UndoRedo.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "datamodel/model/DMUndoCommand.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMCurrency.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QClipboard>

using namespace dlgtest;

namespace {

// Style that fixes the record count: no new-record line, and no row insert, erase or copy.
constexpr std::uint32_t kFixed = ADL_Control::STYLE_RECNUM_FIXED;

// Wraps a cell template as the only child of a "CL" column record named "Spalte" plus the cell's
// name.
C column(std::uint16_t tab, const C& cell) {
    C made = control("CL", tab, "Spalte" + cell.name);
    made.children = {cell};
    return made;
}

C numberCell(std::uint16_t tab, const std::string& name, const std::string& source) {
    C cell = control("TN", tab, name, source);
    cell.style = ADL_Control::STYLE_CURRENCY;
    // By the layout precision() builds, 0x2000 | 6 means six digits before the point and two
    // after, so "12345678" has too many digits.
    cell.precision = static_cast<std::uint16_t>(0x2000 | 6);
    return cell;
}

// The table "Posten" of "/.Fall": name, amount, date, switch and kind.
class Table : public DialogTest {
protected:
    void SetUp() override {
        testkit::SchemaBuilder schema;
        testkit::SchemaTable posten;
        // The same table settings, with a limit of five rows, serve both "Posten" and "Andere".
        posten.maxRows = 5;
        posten.rowTemplate = schema.definition(N::record(
            "Posten", {N::string("Name"), N::currency("Betrag"), N::date("Datum"), N::boolean("Ja"), N::integer("Art")}));
        schema.root().add(N::record("Fall", {N::table("Posten", posten), N::table("Andere", posten)}));
        loadSchema(schema, "/.Fall");
    }

    // A table over the node with the columns given (name and amount by
    // default), built as the engine does.
    ADL_TableControl* table(std::vector<C> columns = {}, std::uint32_t style = 0,
                            const std::string& source = "Posten") {
        // With no columns given, the table has a text column for Name and a currency column for
        // Betrag.
        if (columns.empty())
            columns = {column(2, control("TT", 3, "Name", "Name")), column(4, numberCell(5, "Betrag", "Betrag"))};
        C made = control("TA", 1, "Tabelle", source);
        made.style = style;
        made.children = std::move(columns);
        // Every built dialog is kept in m_roots, so tables from earlier calls stay valid until
        // m_roots is cleared.
        m_roots.push_back(bind({made}));
        EXPECT_NE(m_roots.back(), nullptr);
        // The table is the dialog's only child; it is initialised here as the engine does.
        auto* result = dynamic_cast<ADL_TableControl*>(m_roots.back()->children()[0]);
        result->initCtrl(false);
        return result;
    }

    NodeTable* posten(const std::string& name = "Posten") {
        return dynamic_cast<NodeTable*>(node("/.Fall." + name));
    }
    void addRecords(int count, const std::string& name = "Posten") {
        for (int i = 1; i <= count; ++i) {
            // create() appends at position count + 1 and returns the new record's number. The
            // records get the names "Name 1", "Name 2" and so on.
            const std::uint16_t record = posten(name)->create(static_cast<std::uint16_t>(posten(name)->count() + 1));
            set("/.Fall." + name + "." + std::to_string(record) + ".Name", "Name " + std::to_string(i));
        }
    }
    std::string nameOf(int record, const std::string& table = "Posten") {
        return node("/.Fall." + table + "." + std::to_string(record) + ".Name")->get().getString();
    }
    // Reads and writes the system clipboard through Encoding, so the texts compare as the engine's
    // strings.
    static std::string clipboard() { return Encoding::fromQString(QApplication::clipboard()->text()); }
    static void setClipboard(const std::string& text) { QApplication::clipboard()->setText(Encoding::toQString(text)); }
    DMUndoStack* undo() { return JVXUndoRedo().getUndoStack(); }

    std::vector<std::unique_ptr<ADL_DialogControl>> m_roots;
};

// --- rows and cells -------------------------------------------------------------

TEST_F(Table, RowsAreTheRecordsAndTheNewRecordLineOfAVariableTable) {
    addRecords(3);
    for (const bool fixed : {false, true}) {
        ADL_TableControl* made = table({}, fixed ? kFixed : 0);
        EXPECT_EQ(made->getRecordCount(), 3);
        EXPECT_EQ(made->getColumnCount(), 2);
        // Row 3, after three records, is the new-record line only in a variable table. A fixed
        // table still keeps four cells per column.
        EXPECT_EQ(made->isVirtualLine(3), !fixed) << fixed;
        EXPECT_FALSE(made->isVirtualLine(2));
        // Four cells per column either way: the records and one more row.
        EXPECT_EQ(made->getColumnControl(0)->rowListSize(), 4u) << fixed;
        EXPECT_EQ(made->getCellControl(1, 0)->getDisplayValue(), "Name 2");
        // Rows and columns outside the table give no cell and no column.
        EXPECT_EQ(made->getCellControl(9, 0), nullptr) << "a row outside the list is no cell";
        EXPECT_EQ(made->getColumnControl(2), nullptr);
    }
}

TEST_F(Table, ATableWithoutRecordsHasNoCellToShow) {
    ADL_TableControl* made = table();
    // An empty table has one row-list entry yet no cell to show for it.
    EXPECT_EQ(made->getColumnControl(0)->rowListSize(), 1u);
    EXPECT_EQ(made->getCellControl(0, 0), nullptr);
}

// A cell is built when its row is first asked for. A row asked for after
// the records changed, before the table was built anew, reads the record
// now at its place, never one that is gone, also when the count came back.
TEST_F(Table, CellsAreBuiltWhenFirstAskedForFromTheRecordsAsTheyAre) {
    addRecords(4);
    ADL_TableControl* made = table();
    ADL_TableBaseControl* names = made->getColumnControl(0);
    EXPECT_EQ(names->builtCellAt(0), nullptr);
    EXPECT_EQ(made->getCellControl(0, 0)->getDisplayValue(), "Name 1");
    EXPECT_NE(names->builtCellAt(0), nullptr);
    EXPECT_EQ(names->builtCellAt(1), nullptr) << "only the row asked for";
    // Worked case: with Name 1 to 4, record 2 is destroyed and a new record is created at 4, so
    // the records read Name 1, Name 3, Name 4 and an empty one. Rows 1 to 3 show exactly these,
    // although rows 1 and 2 of the old table held Name 2 and Name 3.
    posten()->destroy(static_cast<std::uint16_t>(2), true);
    ASSERT_NE(posten()->create(static_cast<std::uint16_t>(4)), 0);
    EXPECT_EQ(made->getCellControl(1, 0)->getDisplayValue(), "Name 3");
    EXPECT_EQ(made->getCellControl(2, 0)->getDisplayValue(), "Name 4");
    EXPECT_EQ(made->getCellControl(3, 0)->getDisplayValue(), "");
}

TEST_F(Table, ACellSharesItsTemplatesPartsAndKeepsItsKindsAlignment) {
    addRecords(1);
    ADL_TableControl* made = table({column(2, control("TT", 3, "Name", "Name")), column(4, numberCell(5, "Betrag", "Betrag")),
                                    column(6, control("TC", 7, "Ja", "Ja")), column(8, control("TD", 9, "Datum", "Datum"))});
    auto* cellTemplate = dynamic_cast<ADL_Control*>(made->getColumnControl(1));
    ADL_Control* cell = made->getCellControl(0, 1);
    ASSERT_NE(cell, nullptr);
    // A cell is its own object, built from its column's template, sharing the template's source
    // and precision and pointing back to its table.
    EXPECT_NE(cell, cellTemplate);
    EXPECT_EQ(cell->getDataSource(), cellTemplate->getDataSource());
    EXPECT_EQ(cell->getPrecision(), cellTemplate->getPrecision());
    EXPECT_EQ(cell->getTableControl(), made);
    // Expected alignment codes, taken per column in order: text, number, check box, date.
    const int expected[] = {2, 1, 3, 2};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(made->getCellControl(0, c)->getHorAlign(), expected[c]) << c;
}

TEST_F(Table, MalformedTablesAreReportedAndKeepNoCells) {
    C withoutTemplate = control("CL", 2, "Leer");
    for (const std::vector<C>& columns : {std::vector<C>{withoutTemplate}, std::vector<C>{column(3, control("TT", 4, "N", "Name")), withoutTemplate}}) {
        // With messages shown, the report lands in m_boxes, where it can be counted.
        m_engine.setShowMessage(true);
        const std::size_t before = m_boxes.requests().size();
        ADL_TableControl* made = table(columns);
        EXPECT_EQ(made->getColumnCount(), 0);
        ASSERT_EQ(m_boxes.requests().size(), before + 1);
        EXPECT_EQ(m_boxes.requests().back().text, w1252("Keine Subcontrols für das Tabellencontrol gefunden."));
        // Later calls do not repeat the report for the same table.
        made->getControlData();
        EXPECT_EQ(m_boxes.requests().size(), before + 1) << "reported once per table";
    }
    // A table without any column at all.
    C bare = control("TA", 1, "Tabelle", "Posten");
    bare.children = {};
    m_roots.push_back(bind({bare}));
    ASSERT_NE(m_roots.back(), nullptr);
    auto* empty = dynamic_cast<ADL_TableControl*>(m_roots.back()->children()[0]);
    const std::size_t before = m_boxes.requests().size();
    empty->initCtrl(false);
    EXPECT_EQ(m_boxes.requests().size(), before + 1);
}

TEST_F(Table, TypingIntoTheNewRecordLineMakesTheRecordAsOneUndoStep) {
    addRecords(1);
    ADL_TableControl* made = table();
    ADL_Control* cell = made->getCellControl(1, 0);
    // Row 1, after the one record, is the new-record line. Committing into it creates record 2 and
    // stores "Neu" in it.
    ASSERT_TRUE(cell->doPreValidation("Neu", 1));
    ASSERT_TRUE(cell->doValidation(1, VT_ALL));
    EXPECT_EQ(posten()->count(), 2);
    EXPECT_EQ(nameOf(2), "Neu");
    // The value's step sits on the step that made the record.
    ASSERT_TRUE(undo()->undo());
    ASSERT_TRUE(undo()->canUndo());
    // The value's step is undone first, leaving the step that created the record, which is undone
    // next.
    EXPECT_EQ(undo()->getUndoCommand()->getDescription().rfind("Tabellenzeile anlegen in: ", 0), 0u);
    ASSERT_TRUE(undo()->undo());
    EXPECT_EQ(posten()->count(), 1);
}

TEST_F(Table, ANumberCellStoresTheCheckedAmountOfItsRow) {
    addRecords(2);
    ADL_TableControl* made = table();
    ADL_Control* cell = made->getCellControl(1, 1);
    // Row 1 is record 2, so the amount goes to "/.Fall.Posten.2.Betrag" as a currency.
    ASSERT_TRUE(cell->doPreValidation("1.234,5", 1));
    ASSERT_TRUE(cell->doValidation(1, VT_ALL));
    EXPECT_EQ(node("/.Fall.Posten.2.Betrag")->get(), DataType(DMCurrency(1234.5)));
    EXPECT_FALSE(cell->doPreValidation("12345678", 1)) << "more digits than the precision allows";
}

// --- row operations --------------------------------------------------------------

TEST_F(Table, ErasingASetOfRowsRemovesTheHighestFirst) {
    addRecords(3);
    ADL_TableControl* made = table();
    // Worked case: removing row 2 (Name 3) first keeps row 0 in place, and then row 0 (Name 1)
    // goes, leaving Name 2 as record 1.
    EXPECT_TRUE(made->eraseLines(std::set<int>{0, 2}));
    ASSERT_EQ(posten()->count(), 1);
    EXPECT_EQ(nameOf(1), "Name 2");
}

TEST_F(Table, RowOperationsOnTheNewRecordLineOrAFixedTableChangeNothing) {
    addRecords(2);
    ADL_TableControl* variable = table();
    // Row 2, after two records, is the new-record line; it can be neither erased nor copied.
    EXPECT_FALSE(variable->eraseDMRecord(2, posten()));
    EXPECT_FALSE(variable->copyDMRecord(2, posten(), 1));
    ADL_TableControl* fixed = table({}, kFixed);
    // A fixed table refuses erasing, inserting and copying rows.
    EXPECT_FALSE(fixed->eraseDMRecord(0, posten()));
    EXPECT_FALSE(fixed->insertLines(0, 1));
    EXPECT_FALSE(fixed->copyLines(std::set<int>{0}));
    EXPECT_EQ(posten()->count(), 2);
    EXPECT_EQ(nameOf(1), "Name 1");
}

TEST_F(Table, CopiedRowsPasteBeforeTheRowAndIntoAnotherDialogsTable) {
    addRecords(3);
    ADL_TableControl* made = table();
    // Rows 0 and 2 go to the row clipboard and to the system clipboard. On the system clipboard,
    // cells are separated by tabs, rows by CR LF, and amounts are shown as "0,00".
    ASSERT_TRUE(made->copyLines(std::set<int>{0, 2}));
    EXPECT_EQ(made->getElementsInClipboard(), 2);
    // The gaps stay gaps on the system clipboard too.
    EXPECT_EQ(clipboard(), "Name 1\t0,00\r\nName 3\t0,00");

    // Pasting at row 0 inserts both copied rows before it, giving Name 1, Name 3, Name 1, Name 2,
    // Name 3.
    ASSERT_TRUE(made->pasteLines(0, -1));
    ASSERT_EQ(posten()->count(), 5);
    EXPECT_EQ(nameOf(1), "Name 1");
    EXPECT_EQ(nameOf(2), "Name 3");
    EXPECT_EQ(nameOf(3), "Name 1");

    // The row clipboard belongs to the engine, not to the dialog.
    m_roots.clear();
    ADL_TableControl* other = table({}, 0, "Andere");
    ASSERT_TRUE(other->clipboardHasData());
    ASSERT_TRUE(other->pasteLines(0, -1));
    ASSERT_EQ(posten("Andere")->count(), 2);
    EXPECT_EQ(nameOf(2, "Andere"), "Name 3");
}

// --- table text ----------------------------------------------------------------------

TEST_F(Table, RowTextLeavesOutColumnsWithoutCells) {
    addRecords(2);
    // The "TS" column has no cells, so table text has only the name and the amount. With two
    // records, copying rows 0 to 2 and copying the whole table give the same text.
    ADL_TableControl* made = table({column(2, control("TT", 3, "Name", "Name")), column(4, control("TS", 5, "Fest", "Name")),
                                    column(6, numberCell(7, "Betrag", "Betrag"))});
    ASSERT_TRUE(made->copyLinesToWinClipboard(0, 2));
    EXPECT_EQ(clipboard(), "Name 1\t0,00\r\nName 2\t0,00");
    ASSERT_TRUE(made->copyTableToWinClipboard());
    EXPECT_EQ(clipboard(), "Name 1\t0,00\r\nName 2\t0,00");
    // One column copies just its cells, one per line.
    ASSERT_TRUE(made->copyColumnToWinClipboard(0));
    EXPECT_EQ(clipboard(), "Name 1\r\nName 2");
}

TEST_F(Table, ClipboardTextSplitsIntoLinesWhateverItsBreaks) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\rb", {"a\rb"}},
        {"", {""}},
        {"\n", {""}},
        {"a\n\n", {"a", ""}},
    };
    // Both CR LF and LF end a line, while a lone CR stays in the text. A single trailing break
    // adds no line, an empty text is one empty line, and "a\n\n" keeps one empty line.
    for (const auto& each : cases) EXPECT_EQ(ADL_TableControl::splitClipboardLines(each.text), each.lines) << each.text;
}

TEST_F(Table, PastedLinesFillAnEmptyTableCellByCell) {
    ADL_TableControl* made = table();
    setClipboard("Meier\t12,50\r\nSchulz\t3\r\n");
    // Into an empty table each pasted line becomes a new record, filled cell by cell. "12,50" is
    // stored as 12.5, and no box is shown.
    ASSERT_TRUE(made->pasteTableFromWinClipboard());
    ASSERT_EQ(posten()->count(), 2);
    EXPECT_EQ(nameOf(2), "Schulz");
    EXPECT_EQ(node("/.Fall.Posten.1.Betrag")->get(), DataType(DMCurrency(12.5)));
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(Table, PastingMoreColumnsThanTheTableHasChangesNothing) {
    ADL_TableControl* made = table({column(2, control("TT", 3, "Name", "Name"))});
    setClipboard("a\tb\r\nc\td");
    // Two pasted columns for a one-column table are refused with a message before any record is
    // made.
    EXPECT_FALSE(made->pasteTableFromWinClipboard());
    EXPECT_EQ(posten()->count(), 0);
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_EQ(m_boxes.requests()[0].text,
              w1252("Die Anzahl der Spalten, die Sie einfügen möchten, passt nicht zur Spaltenanzahl der Tabelle!"));
}

TEST_F(Table, AFilledTableAsksBeforeItIsOverwritten) {
    addRecords(1);
    ADL_TableControl* made = table();
    setClipboard("Neu\t1");
    // A table that already has records asks first. "Nein" leaves it untouched, and "Ja" lets the
    // pasted line overwrite record 1.
    m_boxes.answerWith("Nein");
    EXPECT_FALSE(made->pasteTableFromWinClipboard());
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_EQ(m_boxes.requests()[0].text,
              w1252("Die aktuellen Inhalte der Tabelle werden beim Einfügen überschrieben.\nMöchten Sie fortfahren?"));
    EXPECT_EQ(nameOf(1), "Name 1");
    m_boxes.answerWith("Ja");
    EXPECT_TRUE(made->pasteTableFromWinClipboard());
    EXPECT_EQ(nameOf(1), "Neu");
}

TEST_F(Table, PastedValuesPassTheCellsOwnChecks) {
    ADL_TableControl* made = table({column(2, control("TD", 3, "Datum", "Datum")), column(4, numberCell(5, "Betrag", "Betrag")),
                                    column(6, control("TC", 7, "Ja", "Ja"))});
    setClipboard("1.2.12\t-5\t1\r\nkein Datum\t12345678\t0\r\n31.12.2011\t7");
    EXPECT_FALSE(made->pasteTableFromWinClipboard());
    ASSERT_EQ(posten()->count(), 3);
    EXPECT_EQ(made->getCellControl(0, 0)->getDisplayValue(), "01.02.2012");
    EXPECT_TRUE(node("/.Fall.Posten.1.Ja")->get().getBool());
    // A negative amount, a text that is no date and surplus digits stay out.
    EXPECT_EQ(node("/.Fall.Posten.1.Betrag")->get(), node("/.Fall.Posten.1.Betrag")->getDefaultValue());
    EXPECT_EQ(node("/.Fall.Posten.2.Betrag")->get(), node("/.Fall.Posten.2.Betrag")->getDefaultValue());
    EXPECT_FALSE(node("/.Fall.Posten.2.Ja")->get().getBool());
    EXPECT_EQ(node("/.Fall.Posten.3.Betrag")->get(), DataType(DMCurrency(7.0)));
    ASSERT_FALSE(m_boxes.requests().empty());
    EXPECT_EQ(m_boxes.requests().back().text, w1252("3 Werte konnten nicht eingefügt werden."));
}

TEST_F(Table, LinesBeyondTheTablesLimitAreCountedAndLeftOut) {
    ADL_TableControl* made = table({column(2, control("TT", 3, "Name", "Name"))});
    // Seven lines meet a five-row table: five records are made, and the two lines left over are
    // counted as values not pasted.
    setClipboard("1\n2\n3\n4\n5\n6\n7");
    EXPECT_FALSE(made->pasteTableFromWinClipboard());
    EXPECT_EQ(posten()->count(), 5);
    ASSERT_FALSE(m_boxes.requests().empty());
    EXPECT_EQ(m_boxes.requests().back().text, w1252("2 Werte konnten nicht eingefügt werden."));
}

TEST_F(Table, AnInvisibleTableNeitherCopiesNorPastesText) {
    addRecords(1);
    C hidden = control("TA", 1, "Tabelle", "Posten");
    // "~F" makes the table invisible. It then copies and pastes no text, and the clipboard keeps
    // "x".
    hidden.visible = "~F";
    hidden.children = {column(2, control("TT", 3, "Name", "Name"))};
    m_roots.push_back(bind({hidden}));
    auto* made = dynamic_cast<ADL_TableControl*>(m_roots.back()->children()[0]);
    made->initCtrl(false);
    setClipboard("x");
    EXPECT_FALSE(made->copyLinesToWinClipboard(0, 1));
    EXPECT_FALSE(made->copyTableToWinClipboard());
    EXPECT_FALSE(made->pasteTableFromWinClipboard());
    EXPECT_FALSE(made->pasteColumnFromWinClipboard(0));
    EXPECT_EQ(clipboard(), "x");
}

TEST_F(Table, SettingTheTableToDefaultRemovesTheRecords) {
    addRecords(3);
    ADL_TableControl* made = table();
    // Resetting the table to its default removes every record, both in the table and in the node.
    made->setTableToDefault();
    EXPECT_EQ(made->getRecordCount(), 0);
    EXPECT_EQ(posten()->count(), 0);
}

// --- cell kinds --------------------------------------------------------------------------

TEST_F(Table, AButtonOutsideAColumnShowsDotsAndNeedsATableNode) {
    addRecords(1);
    C button = control("TX", 3, "Knopf");
    // A "TX" button given directly as a column, without a "CL" wrapper, still becomes a cell. It
    // shows "..." and offers "Gehe zu: ..." for row 0.
    ADL_TableControl* made = table({button});
    ADL_Control* cell = made->getCellControl(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getDisplayValue(), "...");
    EXPECT_EQ(dynamic_cast<ADL_TableButtonControl*>(cell)->getButtonText(0), "Gehe zu: ...");

    // "Fehlt" names no node, so asking for a destination record gives null and reports a table
    // without a data source.
    ADL_TableControl* unbound = table({control("TX", 3, "Knopf")}, 0, "Fehlt");
    auto* template_ = dynamic_cast<ADL_TableButtonControl*>(unbound->getColumnControl(0));
    m_engine.setShowMessage(true);
    EXPECT_EQ(template_->getDestinationRecord(0, true), nullptr);
    EXPECT_EQ(boxTexts(m_boxes).back(), w1252("Keine Datasource für Tabelle"));
}

// Stub helper that paints nothing and makes no editor; only its identity is compared.
struct NamedHelper : TableCellHelperInterface {
    void paintCell(int, int, QPainter*, const QPalette&, ADL_Control*) override {}
    UI_Control* createEditor(UI_Control*, ADL_Control*) override { return nullptr; }
};

TEST(TableCellHelpers, SettingAHelperTwiceHandsBackTheFirst) {
    auto* first = new NamedHelper;
    auto* second = new NamedHelper;
    // Setting a helper hands back the one it replaces, so the helper set before the test can be
    // restored at the end.
    TableCellHelperInterface* before = ADL_TableEditNumControl::setCellHelper(first);
    EXPECT_EQ(ADL_TableEditNumControl::setCellHelper(second), first);
    EXPECT_EQ(ADL_TableEditNumControl().getCellHelper(), second);
    // Helpers are kept per cell kind: setting one for number cells gives text cells none.
    EXPECT_EQ(ADL_TableEditControl().getCellHelper(), nullptr) << "one helper per kind";
    delete first;
    // After removal no helper is set, so restoring the earlier one returns null.
    ADL_TableEditNumControl::removeCellHelper();
    EXPECT_EQ(ADL_TableEditNumControl::setCellHelper(before), nullptr);
}

}  // namespace
