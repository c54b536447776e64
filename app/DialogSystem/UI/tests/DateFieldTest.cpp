// Date and period fields: the shown date, typed commas and today's date,
// the calendar strip, the calendar from the keys and the menu, the commit
// that keeps a refused or failed date, and the two halves of a period.

#include "FieldWindow.h"

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/OpenCalendarButtonStyle.h"
#include "app/DialogSystem/UI/UI_CalendarView.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/UI/UI_EditDateControl.h"
#include "app/DialogSystem/UI/UI_EditDateRangeControl.h"
#include "app/DialogSystem/kinds/ADL_EditDateControl.h"
#include "app/QtExtensions/JVXDialog.h"
#include "base/UserMessage.h"
#include "base/WzqException.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMContainerType.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QTest>

namespace {

using namespace dlgtest;

// Precision given to the "Kurz" and "KurzerZeitraum" controls; with it the tests expect day and
// month only, such as "05.03" with a maximum length of 5 and the period mask "09.09. - 09.09.;_".
constexpr std::uint16_t kShortDate = 0x8000;

// Fills slots 1 and 2 of a two-slot container array, so indices here start at 1; a period field
// reads slot 1 as its start and slot 2 as its end.
DataType pair(const DataType& first, const DataType& second) {
    DMContainerType values(new DMContainerArray(2));
    values.getRef(1) = first;
    values.getRef(2) = second;
    return DataType(values);
}

// Day comes first, as the fields show it: date(5, 3, 2012) appears as "05.03.2012".
DataType date(unsigned day, unsigned month, unsigned year) { return DataType(DMDate(day, month, year)); }

// The year the schema context gives for a month; short dates are stored in it, and the calendar
// tests expect a short date of that month to open in that year.
int defaultYear(int month) {
    return cDataManagement::theInstance()->GetDataManager().getSchemaContext().getDefaultYear(
        static_cast<std::uint16_t>(month));
}

// Formatted like the full date fields, so it can be compared with what Shift+D, Ctrl+D and the
// menu entry insert.
QString today() { return QDate::currentDate().toString("dd.MM.yyyy"); }

// Builds a record "Fall" with three dates and two containers, stores values in four of them and
// leaves "Datum" empty, then makes one widget for each.
class DateFields : public FieldWindow {
protected:
    DateFields() {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("Fall", {N::date("Geburt"), N::date("Datum"), N::date("Kurz"),
                                             N::container("Zeitraum"), N::container("KurzerZeitraum")}));
        loadSchema(schema, "/.Fall");
        set("/.Fall.Geburt", date(5, 3, 2012));
        set("/.Fall.Kurz", date(5, 3, static_cast<unsigned>(defaultYear(3))));
        set("/.Fall.Zeitraum", pair(date(1, 1, 2012), date(31, 12, 2012)));
        // Both ends of the short period take January's default year, so its end date 31.12 is
        // stored in that year too.
        const auto year = static_cast<unsigned>(defaultYear(1));
        set("/.Fall.KurzerZeitraum", pair(date(1, 1, year), date(31, 12, year)));
        // The control records are plain values, so the precision is set on these copies before
        // they are handed to build.
        C brief = control("ED", 3, "Kurz", "Kurz");
        brief.precision = kShortDate;
        C briefRange = control("ER", 5, "KurzerZeitraum", "KurzerZeitraum");
        briefRange.precision = kShortDate;
        // The order of this list fixes the positions that field<T>(i) reads in the accessors
        // below: birth 0, plain 1, brief 2, period 3, briefPeriod 4.
        build({control("ED", 1, "Geburt", "Geburt"), control("ED", 2, "Datum", "Datum"), brief,
               control("ER", 4, "Zeitraum", "Zeitraum"), briefRange});
    }
    UI_EditDateControl* birth() const { return field<UI_EditDateControl>(0); }
    UI_EditDateControl* plain() const { return field<UI_EditDateControl>(1); }
    UI_EditDateControl* brief() const { return field<UI_EditDateControl>(2); }
    UI_EditDateRangeControl* period() const { return field<UI_EditDateRangeControl>(3); }
    UI_EditDateRangeControl* briefPeriod() const { return field<UI_EditDateRangeControl>(4); }
    // Reads the value held by the data node rather than the widget, so a test can tell typed text
    // from a committed date.
    DataType stored(const std::string& path) { return node(path)->get(); }
    // Takes an int so keys from the step tables and Qt::Key_* constants can both be sent; it casts
    // back to Qt::Key for QTest.
    static void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
    }
};

// Each row pairs a two-letter kind code with the object name the widget gets and the name it is
// created under; the plain and table codes give the same widget type.
TEST_F(DateFields, TheFactoryMakesDateAndPeriodFieldsForPlainAndTableCodes) {
    struct Row {
        const char* code;
        const char* objectName;
        const char* creationName;
    } rows[] = {{"ED", "UI_EditDateControl", "UI_TableEditDateControl"},
                {"TD", "UI_EditDateControl", "UI_TableEditDateControl"},
                {"ER", "UI_EditDateRangeControl", "UI_TableEditDateRangeControl"},
                {"TR", "UI_EditDateRangeControl", "UI_TableEditDateRangeControl"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        // The kind code is built from the row's two characters and the control is made without an
        // engine.
        std::unique_ptr<ADL_Control> control(ADL_Control::createControl(ADL_Control::typeCode(row.code[0], row.code[1]), nullptr));
        ASSERT_NE(control, nullptr);
        std::unique_ptr<UI_Control> widget(UI_ControlFactory::theInstance()->createControl(control.get(), nullptr));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->getWidget()->objectName().toStdString(), row.objectName);
        // Both the plain and the table codes report the table creation name.
        EXPECT_STREQ(widget->getName(), row.creationName);
        // Both date and period widgets are UI_DatePickLineEdit, which the Calendar fixture's open
        // relies on.
        EXPECT_NE(dynamic_cast<UI_DatePickLineEdit*>(widget.get()), nullptr);
    }
}

TEST_F(DateFields, ShowTheStoredDateInItsForm) {
    EXPECT_EQ(birth()->text(), "05.03.2012");
    // A full date is 10 characters, "dd.MM.yyyy"; the short form "dd.MM" is 5.
    EXPECT_EQ(birth()->maxLength(), 10);
    EXPECT_EQ(brief()->text(), "05.03");
    EXPECT_EQ(brief()->maxLength(), 5);
    EXPECT_EQ(birth()->whatsThis(), "Datumsfeld");
    // "Datum" was never stored, so the refresh below meets an empty date and must leave the typed
    // text as it is.
    plain()->setText("angefangen");
    plain()->notifyValueChanged();
    EXPECT_EQ(plain()->text(), "angefangen") << "an empty stored date leaves the text";
}

TEST_F(DateFields, ACommaIsAFullStopAndShiftOrControlDInsertsToday) {
    focus(1);
    // The comma is replaced while typing, so "1,2" arrives as "1.2".
    QTest::keyClicks(plain(), "1,2");
    EXPECT_EQ(plain()->text(), "1.2");
    for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
        // Cleared first so the check sees only the inserted date, for Shift and for Ctrl in turn.
        plain()->clear();
        press(plain(), Qt::Key_D, modifier);
        EXPECT_EQ(plain()->text(), today());
    }
    plain()->clear();
    QTest::keyClicks(plain(), "d");
    EXPECT_EQ(plain()->text(), "d") << "a plain d is typed";
}

TEST_F(DateFields, TheStripShowsUnderTheFocusedFieldOnly) {
    // Each date field owns its own strip button; it takes no focus, so clicking it leaves the
    // focus in the field.
    QPushButton* strip = birth()->getCalendarButton();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->objectName(), "OpenCalendarButton");
    EXPECT_EQ(strip->toolTip(), "Kalender einblenden");
    EXPECT_EQ(strip->focusPolicy(), Qt::NoFocus);
    focus(1);
    EXPECT_FALSE(strip->isVisible());
    focus(0);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->parentWidget(), &m_window);
    // The strip spans the field's width, starts 3 pixels below its bottom edge and is 8 pixels
    // high; a field at y 10 with height 20 gives a strip from y 33.
    EXPECT_EQ(strip->geometry(), QRect(birth()->x(), birth()->y() + birth()->height() + 3, birth()->width(), 8));
    focus(1);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_TRUE(plain()->getCalendarButton()->isVisible());
}

TEST_F(DateFields, AltDownOnAnEmptyFieldOpensTheCalendarAtTheEnginesProposal) {
    focus(1);
    // The field is empty, so the calendar takes the date the engine proposes for this control.
    press(plain(), Qt::Key_Down, Qt::AltModifier);
    UI_CalendarView* calendar = plain()->getCalendarView();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->getPopupWindow()->isVisible());
    // The opening date is the engine's previous date for this control, converted to a QString.
    EXPECT_EQ(calendar->getOriginalDate(), Encoding::toQString(m_engine.getPreviousDate(plain()->getADLControl())));
    // Right moves one day from 12 August, and Return writes 13.08.1980 into the text and closes
    // the popup.
    calendar->setDay(QDate(1980, 8, 12));
    EXPECT_EQ(calendar->getPopupWindow()->objectName(), "PopupCalendar");
    press(calendar, Qt::Key_Right);
    press(calendar, Qt::Key_Return);
    EXPECT_FALSE(calendar->getPopupWindow()->isVisible());
    EXPECT_EQ(plain()->text(), "13.08.1980");
    // Picking a day only changes the text; the data node is untouched until the field loses focus.
    EXPECT_TRUE(stored("/.Fall.Datum").getDate().isEmpty()) << "picking a day is no leave";
    // A focus-out with OtherFocusReason is sent by hand; it is enough to commit the picked date.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(plain(), &out);
    EXPECT_EQ(stored("/.Fall.Datum"), date(13, 8, 1980)) << "unlike the line field, Other commits";
}

TEST_F(DateFields, TypedDigitsReadAsADateAfterLeaving) {
    focus(1);
    plain()->clear();
    // Eight digits with no separators become a full date once Tab leaves the field, and that date
    // is also stored.
    QTest::keyClicks(plain(), "12081980");
    QTest::keyClick(plain(), Qt::Key_Tab);
    EXPECT_EQ(plain()->text(), "12.08.1980");
    EXPECT_EQ(stored("/.Fall.Datum"), date(12, 8, 1980));
}

TEST_F(DateFields, ARefusedDateKeepsTextAndFocus) {
    focus(1);
    // 31 February is no date, so the attempt below to move to the birth field must be refused.
    plain()->setText("31.02.2012");
    field<UI_EditDateControl>(0)->setFocus(Qt::TabFocusReason);
    // Lets the focus change and the validation run before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(plain()->hasFocus());
    EXPECT_EQ(plain()->text(), "31.02.2012");
    // The refusal opens the assistant page "valKeinDatum" exactly once.
    EXPECT_EQ(m_assistants.pages, std::vector<std::string>{"valKeinDatum"});
}

TEST_F(DateFields, TheMenuStartsWithTodayAndTheCalendar) {
    // The caller owns the returned menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(plain()->buildContextMenu());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_GT(actions.size(), 3);
    // The texts with umlauts are compared as converted strings: fromQString on one side, w1252 on
    // the other.
    EXPECT_EQ(Encoding::fromQString(actions[0]->text()), w1252("Füge aktuelles &Datum ein"));
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_D));
    EXPECT_EQ(actions[1]->text(), "Kalender einblenden");
    EXPECT_EQ(actions[1]->shortcut(), QKeySequence(Qt::ALT + Qt::Key_Down));
    EXPECT_TRUE(actions[0]->isEnabled() && actions[1]->isEnabled());
    EXPECT_EQ(Encoding::fromQString(actions[2]->text()), w1252("&Rückgängig"));
    // Triggering the first entry has the same effect as Ctrl+D.
    actions[0]->trigger();
    EXPECT_EQ(plain()->text(), today());
}

// A date control whose store fails.
class FailingDate : public ADL_EditDateControl {
public:
    using ADL_EditDateControl::ADL_EditDateControl;
    // Throws on every call, whatever text and length it gets, so each commit of the widget below
    // ends in the failure path.
    bool preValidate(const char*, int) override {
        throw xWzqMessageExc(cRef<cUserMessage>(new cStringMessage("Der Speicher ist voll.")));
    }
};

TEST_F(DateFields, AFailedStoreIsRefusedAndKeepsTheTypedDate) {
    FailingDate control(&m_engine);
    // Built directly on the failing control, outside the fixture's window, under the table
    // creation name.
    UI_EditDateControl widget(&control, nullptr, "UI_TableEditDateControl");
    widget.setText("12.08.1980");
    // Silent validation reports the field invalid and shows no message box.
    EXPECT_EQ(widget.validateAndCommit(UI_Interface::VALIDATION_SILENT), UI_Interface::CONTROL_INVALID);
    EXPECT_TRUE(boxTexts(m_boxes).empty()) << "silent";
    // Notify reports it invalid again, keeps and selects the whole typed text, and shows the
    // exception's message; the box list then holds one text, so the silent call added none.
    EXPECT_EQ(widget.validateAndCommit(UI_Interface::VALIDATION_NOTIFY), UI_Interface::CONTROL_INVALID);
    EXPECT_EQ(widget.text(), "12.08.1980");
    EXPECT_EQ(widget.selectedText(), "12.08.1980");
    EXPECT_EQ(boxTexts(m_boxes), std::vector<std::string>{"Der Speicher ist voll."});
}

// --- periods -------------------------------------------------------------------------

TEST_F(DateFields, APeriodShowsBothDatesUnderItsMask) {
    // Start and end are joined by " - ", so the full form is 10 + 3 + 10 = 23 characters.
    EXPECT_EQ(period()->text(), "01.01.2012 - 31.12.2012");
    // In a Qt input mask "0" needs a digit, "9" allows one, and ";_" makes "_" the blank
    // character.
    EXPECT_EQ(period()->inputMask(), "09.09.0099 - 09.09.0099;_");
    EXPECT_EQ(period()->maxLength(), 23);
    EXPECT_EQ(briefPeriod()->text(), "01.01. - 31.12.");
    EXPECT_EQ(briefPeriod()->inputMask(), "09.09. - 09.09.;_");
    set("/.Fall.Zeitraum", pair(date(1, 2, 2013), DataType("kein Datum")));
    period()->notifyValueChanged();
    EXPECT_EQ(period()->text(), "01.01.2012 - 31.12.2012") << "a second value that is no date";
}

TEST_F(DateFields, TabAndBacktabWalkTheHalvesBeforeLeaving) {
    focus(3);
    // Position 2 lies inside the start date.
    period()->setCursorPosition(2);
    press(period(), Qt::Key_Tab);
    EXPECT_TRUE(period()->hasFocus());
    // Behind the "-"; the mask moves the cursor on to the first digit.
    EXPECT_EQ(period()->cursorPosition(), 13);
    press(period(), Qt::Key_Backtab);
    EXPECT_EQ(period()->cursorPosition(), 0);
    // Position 15 lies inside the end date, so Tab has no half left and moves to the next field.
    period()->setCursorPosition(15);
    press(period(), Qt::Key_Tab);
    EXPECT_TRUE(briefPeriod()->hasFocus()) << "the second Tab leaves";
}

TEST_F(DateFields, TheCalendarOfTheEndHalfReplacesTheEndOnly) {
    focus(3);
    // Position 16 lies in the end half, so the calendar opens at the end date.
    period()->setCursorPosition(16);
    period()->popupCalendar();
    UI_CalendarView* calendar = period()->getCalendarView();
    ASSERT_NE(calendar, nullptr);
    // The end date 31.12.2012 is the opening day; Left gives 30.12 and Return writes the end half
    // only.
    EXPECT_EQ(calendar->getDate(), QDate(2012, 12, 31));
    press(calendar, Qt::Key_Left);
    press(calendar, Qt::Key_Return);
    EXPECT_EQ(period()->text(), "01.01.2012 - 30.12.2012");
    // Position 1 lies in the start half; the same calendar view is reused and opens at 01.01.2012.
    period()->setCursorPosition(1);
    period()->popupCalendar();
    press(calendar, Qt::Key_Right);
    press(calendar, Qt::Key_Return);
    EXPECT_EQ(period()->text(), "02.01.2012 - 30.12.2012");
}

TEST_F(DateFields, APeriodTakesTodayAsTheWholeTextAndNoComma) {
    focus(3);
    period()->setCursorPosition(0);
    // The mask takes only digits there, so the comma is neither inserted nor turned into a full
    // stop.
    press(period(), Qt::Key_Comma);
    EXPECT_FALSE(period()->text().contains(',')) << "not converted, and no digit for the mask";
    EXPECT_EQ(period()->text(), "01.01.2012 - 31.12.2012");
    // Shift+D replaces the whole text with today, not only the half under the cursor.
    press(period(), Qt::Key_D, Qt::ShiftModifier);
    EXPECT_TRUE(period()->text().startsWith(today()));
    EXPECT_EQ(period()->text().mid(10).remove(' ').remove('.').remove('-'), "") << "no second date";
    // With no second half the text is no period any more, so setNewDate leaves it as today.
    period()->setNewDate("24.12.2012", false);
    EXPECT_TRUE(period()->text().startsWith(today())) << "not two halves: the calendar changes nothing";
}

// --- the calendar ---------------------------------------------------------------------

class Calendar : public DateFields {
protected:
    // The calendar of the plain date field, opened at the text.
    UI_CalendarView* open(UI_DatePickLineEdit* dateField, const QString& text) {
        // The text is set first because the calendar opens at the field's current text.
        dateField->setText(text);
        dateField->popupCalendar();
        return dateField->getCalendarView();
    }
    // A point in the middle of a day cell of the grid.
    static QPoint cell(UI_CalendarView* calendar, int column, int row) {
        // The grid has eight columns, the first for week numbers; the point is 6 pixels into the
        // cell and 6 pixels below the top of its row, with row height = height of the weeks area /
        // number of rows; a calendar 160 wide gives column 4 at x 86.
        const int rowHeight = calendar->getHeightForWeeks() / calendar->getNoOfRows();
        return QPoint(column * (calendar->width() / 8) + 6, calendar->getHeightForWeekDays() + 6 + row * rowHeight);
    }
};

TEST_F(Calendar, RowsFollowTheMonthsLengthAndFirstWeekday) {
    struct Case {
        QDate month;
        int rows;
    } cases[] = {{QDate(2015, 3, 1), 6}, {QDate(2010, 2, 1), 4}, {QDate(2015, 6, 1), 5}, {QDate(2012, 2, 1), 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month.toString().toStdString());
        EXPECT_EQ(UI_CalendarView::getNoOfRows(c.month), c.rows);
    }
}

TEST_F(Calendar, TextsThatAreNoDateOpenOnTheFirstOfJanuary) {
    // The empty text, a short date in a full field, an impossible date and letters all fall back
    // to 1 January.
    for (const char* text : {"", "31.02.", "31.02.2012", "abc"}) {
        SCOPED_TRACE(text);
        UI_CalendarView* calendar = open(plain(), text);
        EXPECT_EQ(calendar->getDate(), QDate(defaultYear(1), 1, 1));
        // Closes without taking the day, so the next open starts fresh.
        calendar->rejectDay();
    }
}

TEST_F(Calendar, CaptionAndHeaderAreGermanWhateverTheLocale) {
    UI_CalendarView* calendar = open(plain(), "05.03.2012");
    // The source is UTF-8, so the expected umlaut is built with fromUtf8.
    EXPECT_EQ(calendar->getMonthCaption()->text(), QString::fromUtf8("März 2012"));
    calendar->setDay(QDate(2012, 12, 24));
    // The December caption carries three spaces on each side.
    EXPECT_EQ(calendar->getMonthCaption()->text(), "   Dezember 2012   ");
    EXPECT_EQ(UI_CalendarView::weekdayName(1), "Mo");
    EXPECT_EQ(UI_CalendarView::weekdayName(7), "So");
    EXPECT_NE(calendar->getPrevYearButton(), nullptr);
    calendar->rejectDay();
}

TEST_F(Calendar, ButtonsAndKeysMoveByDaysMonthsAndYears) {
    UI_CalendarView* calendar = open(plain(), "31.01.2012");
    // Moving a month from 31 January lands on the first of February, not on its last day.
    calendar->nextMonth();
    EXPECT_EQ(calendar->getDate(), QDate(2012, 2, 1)) << "from the first of the month";
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        QDate expected;
    } steps[] = {{Qt::Key_PageDown, Qt::NoModifier, QDate(2012, 3, 1)},
                 {Qt::Key_PageDown, Qt::ControlModifier, QDate(2013, 3, 1)},
                 {Qt::Key_PageUp, Qt::ControlModifier, QDate(2012, 3, 1)},
                 {Qt::Key_PageUp, Qt::NoModifier, QDate(2012, 2, 1)},
                 {Qt::Key_Down, Qt::NoModifier, QDate(2012, 2, 8)},
                 {Qt::Key_Up, Qt::NoModifier, QDate(2012, 2, 1)},
                 {Qt::Key_End, Qt::NoModifier, QDate(2012, 2, 29)},
                 {Qt::Key_Home, Qt::NoModifier, QDate(2012, 2, 1)},
                 {Qt::Key_End, Qt::ControlModifier, QDate(2012, 12, 31)},
                 {Qt::Key_Home, Qt::ControlModifier, QDate(2012, 1, 1)},
                 {Qt::Key_Control, Qt::ControlModifier, QDate(2012, 1, 1)}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        press(calendar, step.key, step.modifiers);
        EXPECT_EQ(calendar->getDate(), step.expected);
        // None of these keys closes the popup.
        EXPECT_TRUE(calendar->getPopupWindow()->isVisible());
    }
    calendar->prevYear();
    EXPECT_EQ(calendar->getDate(), QDate(2011, 1, 1));
    // Shift alone closes the calendar and accepts 01.01.2011.
    press(calendar, Qt::Key_Shift);
    EXPECT_FALSE(calendar->getPopupWindow()->isVisible()) << "Shift alone accepts";
    EXPECT_EQ(plain()->text(), "01.01.2011");
}

TEST_F(Calendar, EscapeAndAltRestoreTheOpeningText) {
    for (int key : {Qt::Key_Escape, Qt::Key_Alt}) {
        UI_CalendarView* calendar = open(plain(), "05.03.2012");
        // The day is moved first, so restoring the opening text can be seen.
        press(calendar, Qt::Key_Right);
        press(calendar, key);
        EXPECT_FALSE(calendar->getPopupWindow()->isVisible());
        EXPECT_EQ(plain()->text(), "05.03.2012");
    }
}

TEST_F(Calendar, ClicksPickDaysButNotWeekNumbersOrTheHeader) {
    UI_CalendarView* calendar = open(plain(), "05.03.2012");  // March 2012 starts on a Thursday
    // Column 0 holds week numbers, so clicking there keeps the date.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, cell(calendar, 0, 1));
    EXPECT_EQ(calendar->getDate(), QDate(2012, 3, 5)) << "week number";
    // y 4 lies in the weekday header above the first row.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, QPoint(cell(calendar, 3, 0).x(), 4));
    EXPECT_EQ(calendar->getDate(), QDate(2012, 3, 5)) << "header";
    // Columns 1 to 7 are Monday to Sunday, so column 4 of the first row is Thursday 1 March.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, cell(calendar, 4, 0));
    EXPECT_EQ(calendar->getDate(), QDate(2012, 3, 1));
    // Row 2, column 1 is the Monday of the third week: 12 March.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, cell(calendar, 1, 2));
    EXPECT_EQ(calendar->getDate(), QDate(2012, 3, 12));
    EXPECT_EQ(plain()->text(), "05.03.2012") << "a click only selects";
    // Only a double click accepts and closes.
    QTest::mouseDClick(calendar, Qt::LeftButton, Qt::NoModifier, cell(calendar, 1, 2));
    EXPECT_FALSE(calendar->getPopupWindow()->isVisible());
    EXPECT_EQ(plain()->text(), "12.03.2012");
}

TEST_F(Calendar, AClickOutsideClosesAndRestores) {
    UI_CalendarView* calendar = open(plain(), "05.03.2012");
    press(calendar, Qt::Key_Right);
    // (-5, -5) lies outside the popup, which closes it without taking the moved day.
    QTest::mouseClick(calendar->getPopupWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_FALSE(calendar->getPopupWindow()->isVisible());
    EXPECT_EQ(plain()->text(), "05.03.2012");
}

TEST_F(Calendar, ShortDatesStayInTheYearOfTheirMonth) {
    const int january = defaultYear(1);
    const int december = defaultYear(12);
    UI_CalendarView* calendar = open(brief(), "01.01");
    // A short date has no year, so its calendar has no year buttons.
    EXPECT_EQ(calendar->getPrevYearButton(), nullptr);
    EXPECT_EQ(calendar->getNextYearButton(), nullptr);
    EXPECT_EQ(calendar->getDate(), QDate(january, 1, 1));
    EXPECT_FALSE(calendar->getPrevMonthButton()->isEnabled());
    EXPECT_TRUE(calendar->getNextMonthButton()->isEnabled());
    // 1 January is the lower bound, so Left cannot leave it; 31 December of December's default
    // year is the upper bound for Right.
    press(calendar, Qt::Key_Left);
    EXPECT_EQ(calendar->getDate(), QDate(january, 1, 1));
    calendar->setDay(QDate(december, 12, 31));
    EXPECT_FALSE(calendar->getNextMonthButton()->isEnabled());
    press(calendar, Qt::Key_Right);
    EXPECT_EQ(calendar->getDate(), QDate(december, 12, 31));
    calendar->rejectDay();
}

TEST(CalendarStrip, PaintsSidesShadingAndThreeSunkenDotsWithoutText) {
    OpenCalendarButtonStyle style;
    QPushButton strip(QStringLiteral("Text"));
    strip.setStyle(&style);
    strip.resize(60, 8);
    // Filled with magenta first, so a pixel the style leaves unpainted would not match any
    // expected colour.
    QImage image(60, 8, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    strip.render(&image);
    const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
    EXPECT_EQ(at(0, 3), QColor(Qt::darkGray)) << "left side";
    EXPECT_EQ(at(59, 3), QColor(Qt::darkGray)) << "right side";
    // From top to bottom, rows 0 to 6 at x 10 go from light grey through grey and dark grey to
    // black.
    const QColor shades[] = {Qt::lightGray, Qt::lightGray, Qt::gray, Qt::gray, Qt::darkGray, Qt::darkGray, Qt::black};
    for (int y = 0; y < 7; ++y) EXPECT_EQ(at(10, y), shades[y]) << "shading line " << y;
    // Each dot has a grey centre, black above and to its left and white below and to its right, so
    // it looks sunken.
    for (int centre : {26, 30, 34}) {
        SCOPED_TRACE(centre);
        EXPECT_EQ(at(centre, 3), QColor(Qt::gray));
        EXPECT_EQ(at(centre - 1, 3), QColor(Qt::black));
        EXPECT_EQ(at(centre, 2), QColor(Qt::black));
        EXPECT_EQ(at(centre + 1, 3), QColor(Qt::white));
        EXPECT_EQ(at(centre, 4), QColor(Qt::white));
    }
}

}  // namespace
