// The input table widget over a bound table of a case, driven by offscreen
// events: rows and their height, painting through the cell helpers, the
// edit cycle, the context menu and row commands with their undo steps,
// column widths, tool tips and the walk by keyboard and mouse.

#include "DialogTestSupport.h"

#include "app/Core/UndoRedo.h"
#include "app/DialogSystem/UI/TableCellHelpers.h"
#include "app/DialogSystem/UI/TableStyles.h"
#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/UI/UI_TableControl.h"
#include "app/DialogSystem/UI/UI_TableControlToolTip.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/QtExtensions/MenuRunner.h"
#include "datamodel/model/DMUndoCommand.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMCurrency.h"
#include "services/Encoding.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace dlgtest;

namespace {

// With this style the table drops the new-record line: 3 records give 3 rows instead of 4, and Tab
// leaves the table after the last record.
constexpr std::uint32_t kFixed = ADL_Control::STYLE_RECNUM_FIXED;

// Swallows the plausibility messages the cells would show.
class SilentAssistants : public AssistentenManager {
public:
    // The manager it replaces is restored by the destructor, so the capture lasts only as long as
    // the fixture.
    SilentAssistants() : m_previous(AssistentenManager::install(this)) {}
    ~SilentAssistants() override { AssistentenManager::install(m_previous); }
    // Records the topic name, such as "valKeineZahl" when text goes into an amount cell, and
    // returns true without showing anything.
    bool showValidierungsAssistent(const HelpTopic& topic, QWidget*, bool) override {
        pages.push_back(Encoding::fromQString(topic.getTopicName()));
        return true;
    }
    std::vector<std::string> pages;

private:
    AssistentenManager* m_previous;
};

// Keeps the menu that would be shown and picks nothing.
class KeepingRunner : public MenuRunner {
public:
    // Like the assistants, the replaced runner is put back on destruction, so each runner captures
    // menus only within its own scope.
    KeepingRunner() : m_previous(MenuRun::setRunner(this)) {}
    ~KeepingRunner() override { MenuRun::setRunner(m_previous); }
    // Returning nullptr picks no entry, so the table runs no command. shown lets a test prove that
    // no menu was requested at all.
    QAction* run(QMenu& menu, const QPoint&) override {
        ++shown;
        entries = describe(menu);
        return nullptr;
    }
    // "text|enabled|shortcut" of every entry, sub-menus as "text>" lines.
    static std::vector<std::string> describe(const QMenu& menu) {
        std::vector<std::string> lines;
        for (QAction* action : menu.actions()) {
            // Separators are skipped, so the indices the tests check count only the real entries.
            if (action->isSeparator()) continue;
            std::string line = action->text().toStdString() + (action->isEnabled() ? "|on" : "|off");
            if (!action->shortcut().isEmpty()) line += "|" + action->shortcut().toString().toStdString();
            // The ">" goes after any shortcut, giving for example "Sortieren nach Spalte
            // »Name«|on>" for the sort sub-menu.
            if (action->menu()) line += ">";
            lines.push_back(line);
        }
        return lines;
    }
    // rfind with position 0 matches only at the start of the string, so this is a prefix test, not
    // a search for a substring.
    bool has(const std::string& prefix) const {
        for (const std::string& entry : entries)
            if (entry.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> entries;
    int shown = 0;

private:
    MenuRunner* m_previous;
};

// Wraps a single cell in a "CL" column named "Spalte" plus the cell name. The caption is stored
// inside double quotes, yet the header shows it without them, as the "Betrag" check in the first
// test shows.
C column(std::uint16_t tab, const C& cell, std::uint16_t width, const std::string& caption) {
    C made = control("CL", tab, "Spalte" + cell.name);
    made.width = width;
    made.height = 10;
    made.caption = "\"" + caption + "\"";
    made.children = {cell};
    return made;
}

// The currency style is what makes "abc" fail with the page "valKeineZahl" and what makes the
// amount paint at the right.
C amountCell(std::uint16_t tab) {
    C cell = control("TN", tab, "Betrag", "Betrag");
    cell.style = ADL_Control::STYLE_CURRENCY;
    cell.precision = static_cast<std::uint16_t>(0x2000 | 6);
    return cell;
}

class TableWidget : public DialogTest {
protected:
    // Each record of the "Posten" table holds Name, Betrag, Notiz and Ja. The string "Danach"
    // follows the table. The cell helpers are installed here and removed in TearDown, so all
    // painting and editors in a test go through them.
    void SetUp() override {
        testkit::SchemaBuilder schema;
        testkit::SchemaTable posten;
        // The limit of 20 allows the long table's 18 records plus one inserted record; with the
        // new-record line that makes the 20 rows one test expects.
        posten.maxRows = 20;
        posten.rowTemplate = schema.definition(
            N::record("Posten", {N::string("Name"), N::currency("Betrag"), N::string("Notiz"), N::boolean("Ja")}));
        schema.root().add(N::record("Fall", {N::table("Posten", posten), N::string("Danach")}));
        loadSchema(schema, "/.Fall");
        TableCellHelpers::install();
        m_window.resize(800, 400);
    }
    // The tests that delete m_table themselves set it to nullptr, which makes this delete a no-op.
    // The line fields in m_others are deleted after the table.
    void TearDown() override {
        delete m_table;
        m_table = nullptr;
        for (QWidget* widget : m_others) delete widget;
        TableCellHelpers::remove();
    }

    // Name, amount and a read-only note; 300, 300 and 400 thousandths.
    std::vector<C> standardColumns() {
        C note = control("TT", 7, "Notiz", "Notiz");
        // A read-only cell gets no editor, and Tab skips it when walking along a row.
        note.style = ADL_Control::STYLE_READONLY;
        return {column(2, control("TT", 3, "Name", "Name"), 299, "Name"), column(4, amountCell(5), 299, "Betrag"),
                column(6, note, 399, "Notiz")};
    }

    // The table widget as the dialog window builds it, with a line field
    // after it in the tab chain.
    void build(std::uint32_t style = 0, std::vector<C> columns = {}, int scaleY = 16, int height = 100) {
        // Without columns the three standard columns are used. scaleY 16 gives rows 23 pixels
        // high. height sets the view's height, which the long table lowers to 30 so that only a
        // few rows fit.
        C table = control("TA", 1, "Tabelle", "Posten");
        table.style = style;
        table.x = 0;
        table.y = 0;
        table.width = 2400;
        table.height = 800;
        table.children = columns.empty() ? standardColumns() : std::move(columns);
        m_root = bind({table});
        ASSERT_NE(m_root, nullptr);
        m_control = dynamic_cast<ADL_TableControl*>(m_root->children()[0]);
        m_control->initCtrl(false);
        m_table = new UI_TableControl(m_control, nullptr, "UI_TableControl");
        m_table->setParent(&m_window);
        m_table->show();
        // Style and geometry get the same scales (4 and scaleY); the geometry rectangle is 600
        // wide.
        m_table->initStyle(4, scaleY);
        Rect rect;
        rect.import(0, 0, 600, height);
        m_table->initGeometry(rect, 4, scaleY);
        m_table->initValue();
        // The tests that leave the table check that focus lands on this line field. m_others owns
        // it and TearDown deletes it.
        auto* after = new QLineEdit(&m_window);
        after->setObjectName("danach");
        after->move(0, 300);
        m_others.push_back(after);
        QWidget::setTabOrder(m_table, after);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        // Handles the pending show and activation events before the test sends its first key or
        // focus event.
        QApplication::processEvents();
    }
    void addRecords(int count) {
        for (int i = 1; i <= count; ++i) {
            // Creating at count()+1 appends. With 2 records the call is create(3), and the record
            // it returns is named "Name 3".
            const std::uint16_t record = posten()->create(static_cast<std::uint16_t>(posten()->count() + 1));
            set("/.Fall.Posten." + std::to_string(record) + ".Name", "Name " + std::to_string(record));
        }
    }
    NodeTable* posten() { return dynamic_cast<NodeTable*>(node("/.Fall.Posten")); }
    std::string nameOf(int record) { return node("/.Fall.Posten." + std::to_string(record) + ".Name")->get().getString(); }
    // Gives nullptr both when no editor is open and when the editor's widget is not a QLineEdit.
    QLineEdit* editor() const {
        return m_table->getEditor() ? dynamic_cast<QLineEdit*>(m_table->getEditor()->getWidget()) : nullptr;
    }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // While an editor is open the key goes to it; otherwise it goes to the table. The events
        // processed afterwards let commits and focus moves finish.
        QWidget* target = editor() ? static_cast<QWidget*>(editor()) : static_cast<QWidget*>(m_table);
        QTest::keyClick(target, static_cast<Qt::Key>(code), modifiers);
        QApplication::processEvents();
    }
    void current(int row, int column) {
        // The focus is set first because the tests expect an editor to be open on an editable cell
        // after this call.
        m_table->setFocus();
        m_table->setCurrentCell(row, column);
        QApplication::processEvents();
    }
    DMUndoStack* undo() { return JVXUndoRedo().getUndoStack(); }
    std::string lastStep() { return undo()->canUndo() ? undo()->getUndoCommand()->getDescription() : "<none>"; }
    std::size_t depth() {
        std::size_t count = 0;
        while (undo()->canUndo() && undo()->undo()) ++count;
        for (std::size_t i = 0; i < count; ++i) undo()->redo();
        return count;
    }
    // The menu a right click at the cell would show.
    std::vector<std::string> menuAt(int row, int column) {
        // Over the open editor the editor shows its own menu.
        m_table->removeTableEditor();
        KeepingRunner runner;
        // A negative row or column is first clamped to 0 so that a real cell rectangle exists. The
        // matching coordinate is then set to -5, which lies above the cells (column header) or
        // left of them (row header).
        const QRect cell = m_table->visualRect(m_table->model()->index(std::max(row, 0), std::max(column, 0)));
        QPoint at = cell.center();
        if (row < 0) at.setY(-5);
        if (column < 0) at.setX(-5);
        // The entries are copied into the return value before runner is destroyed and the previous
        // runner comes back.
        m_table->onContextMenuRequested(at);
        return runner.entries;
    }

    // Declared first, so the assistants are installed before anything is built and removed after
    // everything else has gone.
    SilentAssistants m_assistants;
    std::unique_ptr<ADL_DialogControl> m_root;
    ADL_TableControl* m_control = nullptr;
    UI_TableControl* m_table = nullptr;
    QWidget m_window;
    std::vector<QWidget*> m_others;
};

// --- rows, cells and painting -------------------------------------------------------------

TEST_F(TableWidget, ShowsTheRecordsAndTheNewRecordLine) {
    addRecords(3);
    build();
    EXPECT_EQ(m_table->objectName(), "UI_TableControl");
    EXPECT_EQ(m_table->whatsThis(), "Erfassungstabelle");
    // Three records plus the new-record line give 4 rows.
    EXPECT_EQ(m_table->rowCount(), 4);
    EXPECT_EQ(m_table->columnCount(), 3);
    EXPECT_EQ(m_table->horizontalHeaderItem(1)->text(), "Betrag");
    // 12 * 16 / 8 = 24, minus 1 gives 23 for every row, the new-record line included.
    for (int row = 0; row < 4; ++row) EXPECT_EQ(m_table->rowHeight(row), 23) << "MulDiv(12, 16, 8) - 1";
    EXPECT_EQ(m_table->verticalHeader()->width(), 10);
    EXPECT_TRUE(m_table->model()->headerData(0, Qt::Vertical).toString().isEmpty());
}

TEST_F(TableWidget, AFixedTableShowsItsRecordsOnly) {
    addRecords(3);
    // The same 3 records with kFixed give no extra line.
    build(kFixed);
    EXPECT_EQ(m_table->rowCount(), 3);
}

TEST_F(TableWidget, ChangesInsideAStructureTransactionRefreshOnceAtItsEnd) {
    addRecords(1);
    build();
    m_table->beginStructureTransaction();
    addRecords(2);
    // One record plus the new-record line; the two added records are not shown until the
    // transaction ends.
    EXPECT_EQ(m_table->rowCount(), 2) << "held back";
    m_table->endStructureTransaction();
    // One rebuild at the end shows 3 records plus the new line.
    EXPECT_EQ(m_table->rowCount(), 4);
}

TEST_F(TableWidget, RowsShrinkingBelowTheEditorEndItAndOpenTheLastRow) {
    addRecords(3);
    build();
    current(3, 1);
    ASSERT_NE(m_table->getEditor(), nullptr);
    // The editor sits on the new-record line, row 3. Destroying records 3 and 2 leaves 1 record,
    // so 2 rows.
    posten()->destroy(static_cast<std::uint16_t>(3), true);
    posten()->destroy(static_cast<std::uint16_t>(2), true);
    QApplication::processEvents();
    EXPECT_EQ(m_table->rowCount(), 2);
    // Both start at -2, so a call that left them unchanged would fail the checks.
    int row = -2, column = -2;
    m_table->getFocusCell(row, column);
    // The focus moves to the new last row, row 1, and keeps column 1.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
}

TEST_F(TableWidget, ReadOnlyCellsGetNoEditor) {
    addRecords(1);
    build();
    // Column 2 is the read-only note.
    current(0, 2);
    EXPECT_EQ(m_table->getEditor(), nullptr);
    current(0, 0);
    ASSERT_NE(m_table->getEditor(), nullptr);
    EXPECT_EQ(m_table->getEditor()->getWidget()->objectName(), "TableEditor_EditLine");
}

TEST_F(TableWidget, AFinishedEditRepaintsItsCellAndReportsIt) {
    addRecords(1);
    build();
    QSignalSpy changed(m_table, &UI_TableControl::valueChanged);
    current(0, 0);
    ASSERT_NE(editor(), nullptr);
    editor()->setText("Meier");
    // Tab commits the text, and the commit emits valueChanged with row 0 and column 0.
    key(Qt::Key_Tab);
    EXPECT_EQ(nameOf(1), "Meier");
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
    EXPECT_EQ(changed.last().at(1).toInt(), 0);
    int row = -2, column = -2;
    m_table->getFocusCell(row, column);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1) << "Tab goes on to the amount";
}

TEST_F(TableWidget, TypingIntoTheNewRecordLineMakesARecord) {
    // With no records, row 0 is the new-record line itself.
    build();
    current(0, 0);
    ASSERT_NE(editor(), nullptr);
    editor()->setText("Neu");
    key(Qt::Key_Tab);
    ASSERT_EQ(posten()->count(), 1);
    EXPECT_EQ(nameOf(1), "Neu");
    // The commit creates record 1, and a fresh new-record line follows it.
    EXPECT_EQ(m_table->rowCount(), 2);
}

TEST_F(TableWidget, AnInvalidValueKeepsTheEditorAndItsCell) {
    addRecords(1);
    build();
    current(0, 1);
    ASSERT_NE(editor(), nullptr);
    QLineEdit* open = editor();
    // The amount cell is a currency cell, so "abc" fails validation.
    open->setText("abc");
    key(Qt::Key_Tab);
    QApplication::processEvents();
    // The same editor object stays open on the same cell, and only the "valKeineZahl" page is
    // recorded.
    EXPECT_EQ(editor(), open);
    int row = -2, column = -2;
    m_table->getFocusCell(row, column);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(m_assistants.pages, std::vector<std::string>{"valKeineZahl"});
}

// Every rebuild makes new cells; the cells of earlier builds are freed, all
// but the one an open editor still works on, which lives until the editor
// goes and keeps committing into its record.
TEST_F(TableWidget, RebuildsFreeEarlierCellsButTheOpenEditorsOne) {
    addRecords(3);
    build();
    current(1, 0);
    ASSERT_NE(editor(), nullptr);
    ADL_Control* edited = m_table->getEditor()->getADLControl();
    // A weak pointer watches when the edited cell dies without keeping it alive.
    const std::weak_ptr<ADL_Control> editedCell = m_control->getColumnControl(0)->sharedCellAt(1);
    ASSERT_EQ(editedCell.lock().get(), edited);
    std::vector<std::weak_ptr<ADL_Control>> seen;
    // Stores a weak pointer to every cell of the current build; calling it after each change
    // collects the cells of every rebuild.
    const auto remember = [&] {
        for (int column = 0; column < m_control->getColumnCount(); ++column)
            for (int row = 0; row < m_table->rowCount(); ++row)
                seen.push_back(m_control->getColumnControl(column)->sharedCellAt(row));
    };
    remember();
    // Adds and deletes alternate, 25 of each, so the table ends with 3 records and 4 rows again.
    for (int change = 0; change < 50; ++change) {
        if (change % 2 == 0)
            addRecords(1);
        else
            posten()->destroy(posten()->count(), true);
        QApplication::processEvents();
        remember();
    }
    ASSERT_EQ(m_table->rowCount(), 4);
    // Runs the pending deferred deletes, so cells freed with deleteLater count as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto alive = std::count_if(seen.begin(), seen.end(), [](const auto& cell) { return !cell.expired(); });
    // 4 rows times 3 columns of current cells plus the one old cell the open editor still holds;
    // any other earlier cell still alive raises the count.
    EXPECT_EQ(alive, 4 * 3 + 1) << "the table's cells and the editor's";
    EXPECT_NE(edited, m_control->getCellControl(1, 0)) << "the table has built anew";

    QLineEdit* open = editor();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(m_table->getEditor()->getADLControl(), edited);
    open->setText("Meier");
    key(Qt::Key_Tab);
    // The commit lands in record 2, which was row 1 when the editor opened, and leaves records 1
    // and 3 unchanged.
    EXPECT_EQ(nameOf(2), "Meier");
    EXPECT_EQ(nameOf(1), "Name 1");
    EXPECT_EQ(nameOf(3), "Name 3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the commit has closed the editor and the deferred deletes have run, the last holder of
    // the old cell is gone.
    EXPECT_TRUE(editedCell.expired()) << "the editor's cell went with the editor";
}

// --- cells built when their rows are first shown ----------------------------------------------

class LongTableWidget : public TableWidget {
protected:
    // A table of 18 records in a low view; entering it shows the last rows,
    // so the first rows are not shown.
    void buildLong() {
        addRecords(18);
        // A view 30 high with 18 records; entering it shows the last rows.
        build(0, {}, 16, 30);
        // Painting synchronously builds the cells of the visible rows. rowAt(1) then gives the
        // first visible row.
        m_table->viewport()->repaint();
        const int firstShown = m_table->rowAt(1);
        ASSERT_GT(firstShown, 3) << "the view must leave the first rows unshown";
        ASSERT_EQ(m_control->getColumnControl(0)->builtCellAt(0), nullptr) << "no cell before its row is shown";
    }
    std::string shown(int row, int column = 0) {
        // "<no cell>" tells a missing cell control apart from a cell whose value is empty.
        ADL_Control* cell = m_control->getCellControl(row, column);
        return cell ? cell->getDisplayValue() : "<no cell>";
    }
    void showTop() {
        // Scrolling alone does not paint; the repaint is what builds the cells of the rows now
        // shown.
        m_table->scrollToTop();
        m_table->viewport()->repaint();
    }
};

TEST_F(LongTableWidget, ARowFirstShownAfterItsValueChangedShowsTheNewValue) {
    buildLong();
    set("/.Fall.Posten.1.Name", "Spaeter");
    showTop();
    ADL_Control* first = m_control->getColumnControl(0)->builtCellAt(0);
    ASSERT_NE(first, nullptr) << "painting the row built its cells";
    EXPECT_EQ(first->getDisplayValue(), "Spaeter");
}

TEST_F(LongTableWidget, AnEditedCellKeepsItsValueWhenScrolledAwayAndBack) {
    buildLong();
    // Row 16 shows record 17.
    current(16, 0);
    ASSERT_NE(editor(), nullptr);
    editor()->setText("Meier");
    key(Qt::Key_Tab);
    showTop();
    m_table->scrollToBottom();
    m_table->viewport()->repaint();
    EXPECT_EQ(nameOf(17), "Meier");
    // After scrolling away and back, row 16 still shows the committed text, and record 16 is
    // untouched.
    EXPECT_EQ(shown(16), "Meier");
    EXPECT_EQ(shown(0), "Name 1");
    EXPECT_EQ(nameOf(16), "Name 16") << "nothing stored into another record";
}

TEST_F(LongTableWidget, RowsInsertedOrDeletedOutOfViewShowTheirOwnRecords) {
    buildLong();
    // Inserts one empty record at row 1, giving 19 records plus the new line, 20 rows. Row 2 now
    // shows what was record 2.
    ASSERT_TRUE(m_control->insertLines(1, 1));
    QApplication::processEvents();
    ASSERT_EQ(m_table->rowCount(), 20);
    EXPECT_EQ(shown(1), "");
    EXPECT_EQ(shown(2), "Name 2");
    // Removes row 2 ("Name 2"), so "Name 3" moves up to row 2. 18 records remain, and row 18 is
    // the new-record line.
    ASSERT_TRUE(m_control->eraseLines(2, 1));
    QApplication::processEvents();
    ASSERT_EQ(m_table->rowCount(), 19);
    EXPECT_EQ(shown(0), "Name 1");
    EXPECT_EQ(shown(2), "Name 3");
    EXPECT_EQ(shown(18), "") << "the new-record line";
}

// While a structure transaction holds the rebuild back, a row built for the
// first time reads the record now at its place, never one that is gone,
// also when the count came back to what it was.
TEST_F(LongTableWidget, ARowBuiltWhileTheRefreshIsHeldReadsTheRecordsAsTheyAre) {
    buildLong();
    m_table->beginStructureTransaction();
    // Destroying record 2 and creating record 18 brings the count back to 18, while every record
    // from position 2 on has shifted.
    posten()->destroy(static_cast<std::uint16_t>(2), true);
    ASSERT_NE(posten()->create(static_cast<std::uint16_t>(18)), 0);
    // Row 1 reads the record now at position 2, "Name 3", not the destroyed "Name 2".
    EXPECT_EQ(shown(1), "Name 3");
    EXPECT_EQ(shown(2), "Name 4");
    m_table->endStructureTransaction();
    EXPECT_EQ(shown(1), "Name 3");
    // After the held rebuild, row 17 shows the newly created empty record.
    EXPECT_EQ(shown(17), "");
}

// The pixels of one cell painted by its helper.
QImage paintedCell(TableCellHelperInterface& helper, ADL_Control* cell, int width = 120, int height = 22) {
    // Starts from white, so only pixels the helper paints dark count as ink.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    helper.paintCell(width, height, &painter, QApplication::palette(), cell);
    return image;
}

// The leftmost column with a dark pixel; -1 for none.
int firstInk(const QImage& image) {
    // Scans column by column from the left, so the result is the left edge of the painted text.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) return x;
    return -1;
}

TEST_F(TableWidget, CellHelpersPaintByKindAndAlignment) {
    addRecords(1);
    set("/.Fall.Posten.1.Name", "1");
    set("/.Fall.Posten.1.Betrag", DataType(DMCurrency(1.0)));
    build(0, {column(2, control("TT", 3, "Name", "Name"), 299, "Name"), column(4, amountCell(5), 299, "Betrag"),
              column(6, control("TC", 7, "Ja", "Ja"), 299, "Ja")});
    TableCellHelperEditLineCtrl line;
    TableCellHelperEditNumCtrl number;
    // The cells hold the text "1" and the amount 1.0 in images 120 wide.
    const int lineInk = firstInk(paintedCell(line, m_control->getCellControl(0, 0)));
    const int numberInk = firstInk(paintedCell(number, m_control->getCellControl(0, 1)));
    EXPECT_GE(lineInk, 0);
    EXPECT_LT(lineInk, 20) << "text left";
    // Ink only beyond x 60 means the number sits in the right half of the cell.
    EXPECT_GT(numberInk, 60) << "numbers right";

    TableCellHelperCheckBoxCtrl box;
    ADL_Control* cell = m_control->getCellControl(0, 2);
    const QImage unchecked = paintedCell(box, cell);
    set("/.Fall.Posten.1.Ja", true);
    // Setting Ja to true must change the pixels the checkbox helper paints for the same cell.
    EXPECT_NE(paintedCell(box, cell), unchecked);
    EXPECT_EQ(FlatHeaderTableStyle::shared()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, nullptr, nullptr),
              static_cast<int>(0xffa0a0a4u));
}

TEST_F(TableWidget, EditorsAreNamedByKind) {
    addRecords(1);
    build();
    ADL_Control* cell = m_control->getCellControl(0, 0);
    const std::pair<TableCellHelperInterface*, const char*> helpers[] = {
        {new TableCellHelperEditLineCtrl, "TableEditor_EditLine"},
        {new TableCellHelperEditNumCtrl, "TableEditor_EditNum"},
        {new TableCellHelperEditDateCtrl, "TableEditor_EditDate"},
        {new TableCellHelperEditDateRangeCtrl, "TableEditor_EditDateRange"},
        {new TableCellHelperComboBoxCtrl, "TableEditor_ComboBox"},
        {new TableCellHelperCheckBoxCtrl, "TableEditor_CheckBox"},
        {new TableCellHelperButtonCtrl, "TableEditor_Button"},
    };
    for (const auto& [helper, name] : helpers) {
        // Every helper gets the same name cell, so the editor's name comes from the helper kind
        // alone.
        UI_Control* made = helper->createEditor(m_table, cell);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getWidget()->objectName(), name);
        // The widget and the helper are deleted in each pass, because the table is not their
        // parent.
        delete made->getWidget();
        delete helper;
    }
}

// --- menu and row commands -----------------------------------------------------------------

TEST_F(TableWidget, TheMenuNamesRowsByTheSelection) {
    addRecords(3);
    build();
    current(0, 0);
    // With a single selected row the entries say "Zeile".
    m_table->selectRow(0);
    std::vector<std::string> one = menuAt(0, 0);
    ASSERT_GE(one.size(), 5u);
    EXPECT_EQ(one[0], "Zeile a&usschneiden|on|Ctrl+Shift+X");
    m_table->setSelectionMode(QAbstractItemView::MultiSelection);
    // A second selected row switches the entries to "Zeilen", each with its shortcut.
    m_table->selectRow(1);
    const std::vector<std::string> two = menuAt(0, 0);
    const std::vector<std::string> expected = {
        "Zeilen a&usschneiden|on|Ctrl+Shift+X", "Zeilen ko&pieren|on|Ctrl+Shift+C",
        "Zeilen einf&ügen|off|Ctrl+Shift+V",   "Zeilen lös&chen|on|Ctrl+Shift+Del",
        "Leere Zeile ein&fügen|on|Ctrl+Shift+L", "Tabelle kopieren|on",
    };
    ASSERT_GE(two.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(two[i], expected[i]);
    KeepingRunner check;
    EXPECT_NE(std::find(two.begin(), two.end(), "Sortieren nach Spalte »Name«|on>"), two.end());
    EXPECT_NE(std::find(two.begin(), two.end(), "Spaltenbreiten zurücksetzen|on"), two.end());
}

TEST_F(TableWidget, HeadersGiveColumnOrTableEntriesOnly) {
    // A 40-character caption on the only column, with no records, so the table holds just the
    // new-record line.
    build(0, {column(2, control("TT", 3, "Name", "Name"), 999, std::string(40, 'x'))});
    ASSERT_EQ(m_table->rowCount(), 1);
    const std::vector<std::string> header = menuAt(-1, 0);
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(header[0], "Spalte kopieren|off");
    EXPECT_EQ(header[2], "Tabelle kopieren|off");
    // The sort entry cuts the caption to 30 characters and adds "...".
    EXPECT_NE(std::find(header.begin(), header.end(), "Sortieren nach Spalte »" + std::string(30, 'x') + "...«|on>"),
              header.end());
    // The row header menu offers the table entry and no sort entries.
    const std::vector<std::string> rows = menuAt(0, -1);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "Tabelle kopieren|off");
    for (const std::string& entry : rows) EXPECT_EQ(entry.find("Sortieren"), std::string::npos);
}

TEST_F(TableWidget, ReadOnlyModeShowsNoMenu) {
    addRecords(1);
    build();
    // In read-only mode no menu is requested and no items are added. The mode is switched off
    // again before the test ends.
    m_engine.setReadOnlyModus(true);
    KeepingRunner runner;
    m_table->onContextMenuRequested(m_table->visualRect(m_table->model()->index(0, 0)).center());
    EXPECT_EQ(runner.shown, 0);
    QMenu menu;
    m_table->addContextMenuItems(menu, 0, 0);
    EXPECT_TRUE(menu.actions().isEmpty());
    m_engine.setReadOnlyModus(false);
}

TEST_F(TableWidget, CuttingRowsIsOneUndoStep) {
    addRecords(3);
    build();
    current(0, 0);
    m_table->setSelectionMode(QAbstractItemView::MultiSelection);
    m_table->clearSelection();
    // Rows 0 and 2 are selected, leaving "Name 2" as the only record after the cut.
    m_table->selectRow(0);
    m_table->selectRow(2);
    const std::size_t before = depth();
    m_table->sl_tableCut();
    ASSERT_EQ(posten()->count(), 1);
    EXPECT_EQ(nameOf(1), "Name 2");
    // The whole cut adds exactly one undo step.
    EXPECT_EQ(depth(), before + 1);
    EXPECT_EQ(lastStep().rfind(w1252("Tabellenzeile ausschneiden aus: "), 0), 0u);
    // One undo brings back all 3 records in their places, and the clipboard still holds the 2 cut
    // rows.
    ASSERT_TRUE(undo()->undo());
    ASSERT_EQ(posten()->count(), 3);
    EXPECT_EQ(nameOf(3), "Name 3");
    EXPECT_EQ(m_control->getElementsInClipboard(), 2);
}

TEST_F(TableWidget, InsertingARowAtAnOpenEditorKeepsItsTextInItsOwnRecord) {
    addRecords(3);
    build();
    current(1, 0);
    QLineEdit* open = editor();
    ASSERT_NE(open, nullptr);
    // The text is typed but not committed.
    open->setText("Meier");
    // Chosen from the menu, which takes the focus without a commit.
    m_table->sl_tableInsertLine();
    ASSERT_EQ(posten()->count(), 4);
    EXPECT_EQ(nameOf(1), "Name 1");
    EXPECT_EQ(nameOf(2), "") << "the inserted record stays empty";
    EXPECT_EQ(nameOf(3), "Meier") << "the text goes to the record it was typed for";
    EXPECT_EQ(nameOf(4), "Name 3");
}

TEST_F(TableWidget, ChangingCommandsRecordTheirStepCopyAndInsertDoNot) {
    addRecords(2);
    build();
    current(0, 0);
    m_table->selectRow(0);
    // Copy changes no record and so adds no undo step.
    m_table->sl_tableCopy();
    const std::size_t afterCopy = depth();
    m_table->sl_tableInsertLine();
    EXPECT_EQ(posten()->count(), 3);
    EXPECT_EQ(depth(), afterCopy) << "copy and insert record nothing";

    current(0, 0);
    m_table->selectRow(0);
    // Delete, paste, sort and set-defaults each leave a step whose description starts with the
    // text checked.
    m_table->sl_tableDeleteLine();
    EXPECT_EQ(lastStep().rfind(w1252("Tabellenzeile löschen in: "), 0), 0u);
    m_table->sl_tableClipboardPaste();
    EXPECT_EQ(lastStep().rfind(w1252("Tabellenzeile einfügen in: "), 0), 0u);
    menuAt(0, 0);
    m_table->sortDescending();
    EXPECT_EQ(lastStep().rfind("Tabelle absteigend sortieren in: ", 0), 0u);
    // Answering "Ja" lets set-defaults run, and it leaves the table with no records.
    m_boxes.answerWith("Ja");
    m_table->sl_tableSetDefault();
    EXPECT_EQ(lastStep().rfind("Standardwerte setzen in: ", 0), 0u);
    EXPECT_EQ(posten()->count(), 0);
}

TEST_F(TableWidget, TheNewRecordLineCannotBeCutCopiedOrDeleted) {
    addRecords(1);
    build();
    const std::size_t before = depth();
    // Each command runs on the new-record line, row 1, and shows a message naming its verb.
    const std::pair<std::function<void()>, const char*> commands[] = {
        {[this] { m_table->sl_tableCut(); }, "ausgeschnitten"},
        {[this] { m_table->sl_tableCopy(); }, "kopiert"},
        {[this] { m_table->sl_tableDeleteLine(); }, "gelöscht"},
    };
    for (const auto& [command, verb] : commands) {
        current(1, 0);
        command();
        EXPECT_EQ(boxTexts(m_boxes).back(),
                  w1252(std::string("Beachten Sie bitte, dass die letzte Zeile einer Tabelle nicht ") + verb +
                        " werden kann!"));
    }
    // No record changes and no undo step is added.
    EXPECT_EQ(posten()->count(), 1);
    EXPECT_EQ(depth(), before);
}

TEST_F(TableWidget, SettingDefaultsAsksFirst) {
    addRecords(2);
    build();
    const std::size_t before = depth();
    // Answering "Nein" leaves both the records and the undo stack as they were.
    m_boxes.answerWith("Nein");
    m_table->sl_tableSetDefault();
    EXPECT_EQ(boxTexts(m_boxes).back(), "Tabelle auf Standardwerte setzen?");
    EXPECT_EQ(posten()->count(), 2);
    EXPECT_EQ(depth(), before);
}

// --- columns and tool tips ---------------------------------------------------------------------

TEST_F(TableWidget, ColumnsShareTheUsableWidth) {
    build();
    // Usable width is the table width minus 1, minus the 10-pixel row header, minus the scrollbar.
    // With 500 usable pixels, column 0 would get 500 * 300 / 1000 = 150.
    const int usable = (m_table->width() - 1) - 10 - m_table->verticalScrollBar()->sizeHint().width();
    EXPECT_EQ(m_table->defaultColumnWidths().at(0).toInt(), usable * 300 / 1000);
    int sum = 0;
    for (int c = 0; c < m_table->columnCount(); ++c) sum += m_table->columnWidth(c);
    // The columns sum to usable minus 1, because the last column takes whatever the others leave.
    EXPECT_EQ(sum, usable - 1) << "the last column takes the rest";
}

TEST_F(TableWidget, DraggedWidthsAreKeptInTheTableNode) {
    build();
    // Dragging one section stores all the widths in the table node, separated by ";", as
    // "150;w1;w2".
    m_table->horizontalHeader()->resizeSection(0, 150);
    const std::string stored = posten()->getMeta("customColumnSizes").getString();
    EXPECT_EQ(stored, "150;" + std::to_string(m_table->columnWidth(1)) + ";" + std::to_string(m_table->columnWidth(2)));
    delete m_table;
    m_table = nullptr;
    // The rebuilt table reads the stored widths back and leaves them as they were.
    build();
    EXPECT_EQ(m_table->columnWidth(0), 150);
    EXPECT_EQ(posten()->getMeta("customColumnSizes").getString(), stored);
    // Resetting removes the stored value, so its type becomes INVALID, and brings back the default
    // widths.
    m_table->sl_tableResetTableColumnWidths();
    EXPECT_EQ(posten()->getMeta("customColumnSizes").getType(), DataType::INVALID);
    EXPECT_EQ(m_table->columnWidth(0), m_table->defaultColumnWidths().at(0).toInt());
}

TEST_F(TableWidget, StoredWidthsOfAnyShapeAreReadSafely) {
    // Each case sets the stored value first, and the table then built reads it.
    const struct {
        DataType stored;
        int first;  // -1: the file width
    } cases[] = {
        {DataType(std::string("90")), 90},
        {DataType(std::string("70;80;90;100;110")), 70},
        {DataType(std::string("x;80")), 0},
        {DataType(42), -1},
    };
    for (const auto& each : cases) {
        posten()->setMeta("customColumnSizes", each.stored);
        build();
        // -1 stands for the default width computed by the table itself.
        const int expected = each.first >= 0 ? each.first : m_table->defaultColumnWidths().at(0).toInt();
        EXPECT_EQ(m_table->columnWidth(0), expected) << each.stored.asString();
        if (each.stored.getType() != DataType::STRING) {
            EXPECT_EQ(posten()->getMeta("customColumnSizes"), each.stored) << "another kind stays";
        }
        delete m_table;
        m_table = nullptr;
    }
}

TEST_F(TableWidget, ToolTipsNameTheRow) {
    addRecords(4);
    build();
    UI_TableControlToolTip tips(m_control, m_table);
    // Maps a cell's centre from viewport coordinates into table coordinates, which
    // getTableToolTipText expects.
    const auto at = [this](int row) {
        const QRect cell = m_table->visualRect(m_table->model()->index(row, 0));
        return m_table->viewport()->mapTo(m_table, cell.center());
    };
    // 4 records plus the new line make 5 rows. Row index 2 is reported as row 3 counting from 1.
    EXPECT_EQ(tips.getTableToolTipText(at(2)), "Zeile 3 von 5");
    EXPECT_EQ(tips.getTableToolTipText(at(1)), "Zeile 2 von 5");
    // 5 rows of 23 pixels end at y 115, so y 125 is below the last row.
    EXPECT_TRUE(tips.getTableToolTipText(m_table->viewport()->mapTo(m_table, QPoint(5, 5 * 23 + 10))).isEmpty())
        << "nothing below the last row";
}

// --- focus, keys and mouse ----------------------------------------------------------------------------

TEST_F(TableWidget, TabWalksIntoTheNewRecordLineAndLeavesAfterIt) {
    addRecords(3);
    build();
    // Tab from the amount of the last record skips the read-only note and goes to the first column
    // of the new-record line.
    current(2, 1);
    ASSERT_NE(editor(), nullptr);
    key(Qt::Key_Tab);
    int row = -2, column = -2;
    m_table->getFocusCell(row, column);
    EXPECT_EQ(row, 3) << "the note is read-only: on to the empty line";
    EXPECT_EQ(column, 0);
    key(Qt::Key_Tab);
    // Column 1 of the new line, then the read-only note ends the row with no row after it, so the
    // focus leaves the table.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_others[0]) << "out of the table";
}

TEST_F(TableWidget, TabLeavesAFixedTableAfterItsLastRecord) {
    addRecords(3);
    build(kFixed);
    current(2, 1);
    // In a fixed table the last record is the last row, so Tab from its amount leaves at once.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_others[0]);
}

TEST_F(TableWidget, EnteringByTabStartsWhereTheKindOfTableSays) {
    addRecords(2);
    for (const bool fixed : {false, true}) {
        build(fixed ? kFixed : 0);
        m_others[0]->setFocus();
        QApplication::processEvents();
        // The focus event is sent directly, so the table sees a Tab entry regardless of the real
        // focus chain.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(m_table, &in);
        int row = -2, column = -2;
        m_table->getFocusCell(row, column);
        // Entering by Tab starts on the new-record line, or on the first record in a fixed table.
        EXPECT_EQ(row, fixed ? 0 : 2) << fixed;
        EXPECT_EQ(column, 0);
        QFocusEvent back(QEvent::FocusIn, Qt::BacktabFocusReason);
        m_table->removeTableEditor();
        QApplication::sendEvent(m_table, &back);
        m_table->getFocusCell(row, column);
        // Backtab starts on the last editable cell of the last row: record 2 in a fixed table, or
        // else the new line.
        EXPECT_EQ(row, fixed ? 1 : 2) << fixed;
        EXPECT_EQ(column, 1) << "the last editable cell";
        // Each pass deletes its table so the next build makes a fresh one.
        delete m_table;
        m_table = nullptr;
    }
}

TEST_F(TableWidget, ATableWithoutEditableCellsPassesTheFocusOn) {
    addRecords(1);
    C note = control("TT", 3, "Notiz", "Notiz");
    note.style = ADL_Control::STYLE_READONLY;
    build(0, {column(2, note, 999, "Notiz")});
    // With no editable cell the focus goes on to the next widget in the chain.
    m_table->focusFirstEditableCell();
    EXPECT_EQ(QApplication::focusWidget(), m_others[0]);
    // With nowhere else to go the table tries once and stays.
    m_others[0]->setFocusPolicy(Qt::NoFocus);
    m_table->setFocus();
    // Once the line field refuses focus, leaveTable reports failure and the table keeps the focus.
    EXPECT_FALSE(m_table->leaveTable(false));
}

TEST_F(TableWidget, KeysMoveInTheRow) {
    addRecords(2);
    build();
    current(1, 1);
    m_table->removeTableEditor();
    m_table->setFocus();
    key(Qt::Key_Home);
    EXPECT_EQ(m_table->currentColumn(), 1) << "Home alone does nothing";
    // Only Ctrl+Home jumps to the first column.
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(m_table->currentColumn(), 0);
}

TEST_F(TableWidget, ShiftControlXCutsTheSelectedRows) {
    addRecords(2);
    build();
    current(0, 0);
    m_table->removeTableEditor();
    m_table->selectRow(0);
    // The shortcut goes straight to the table, since its editor was removed.
    QTest::keyClick(m_table, Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(posten()->count(), 1);
    EXPECT_EQ(nameOf(1), "Name 2");
}

TEST_F(TableWidget, AControlOfARecordCanBeFocused) {
    addRecords(3);
    build();
    // The record number counts from 1, so record 2 is row 1. The column is found by the cell's
    // name.
    m_table->setFocusOnControl(2, "Betrag");
    EXPECT_EQ(m_table->currentRow(), 1);
    EXPECT_EQ(m_table->currentColumn(), 1);
    // Record 4 is beyond the 3 records and record 0 is below 1, so both calls leave the current
    // row at 1.
    m_table->setFocusOnControl(4, "Name");
    m_table->setFocusOnControl(0, "Name");
    EXPECT_EQ(m_table->currentRow(), 1) << "records outside 1 to the count do nothing";
}

}  // namespace
