// The multi-line text field: keys that move on or break the line, the
// program's undo against the field's own, its context menu, the shown
// text and the commit on every leave.

#include "FieldWindow.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/DialogSystem/UI/UI_EditControl.h"
#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

using namespace dlgtest;

// The style bit that makes a text control a multi-line area; area() always adds it to whatever
// extra style it is given.
constexpr std::uint32_t kMultiline = ADL_Control::STYLE_MULTILINE;
// Places a scroll-bar setting at bit 19 of the style, e.g. setting 2 gives 2 << 19 = 1048576;
// StyleFollowsTheControl checks settings 2 and 3 against the resulting scroll-bar policy.
constexpr std::uint32_t verticalScroller(std::uint32_t setting) { return setting << 19; }

// A text control on the given tab, bound to the field of the same name as its source.
C area(std::uint16_t tab, const std::string& source, std::uint32_t style = 0) {
    C record = control("ET", tab, source, source);
    record.style = kMultiline | style;
    return record;
}

// A dialog over one record of four string fields: line fields around an editable area on Notiz,
// then a read-only area on Fest. Field indices follow the build order, so index 1 is the Notiz
// area and index 3 the read-only area.
class TextArea : public FieldWindow {
protected:
    TextArea() {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("Fall", {N::string("Vorher"), N::string("Notiz"), N::string("Nachher"),
                                             N::string("Fest")}));
        loadSchema(schema, "/.Fall");
        set("/.Fall.Notiz", DataType(std::string("erste Zeile\nzweite Zeile")));
        build({control("ET", 1, "Vorher", "Vorher"), area(2, "Notiz", verticalScroller(2)),
               control("ET", 3, "Nachher", "Nachher"), area(4, "Fest", ADL_Control::STYLE_READONLY | verticalScroller(3))});
    }
    // field gives null when the widget at the index is not of the asked type, which the first test
    // relies on.
    UI_EditControl* notes() const { return field<UI_EditControl>(1); }
    // The string the data model holds at the path, used to check what a commit wrote.
    std::string stored(const std::string& path) { return node(path)->get().getString(); }
};

TEST_F(TextArea, IsMadeForTextsWithTheMultiLineFlagOnly) {
    EXPECT_EQ(notes()->objectName(), "UI_EditControl");
    EXPECT_STREQ(notes()->getName(), "UI_EditControl");
    // Index 0 lacks the multi-line bit, so it is a line field and the cast to the area type fails.
    EXPECT_NE(field<UI_EditLineControl>(0), nullptr);
    EXPECT_EQ(field<UI_EditControl>(0), nullptr);
}

TEST_F(TextArea, ShowsStoredLineBreaksAndKeepsTheCursorOnAnUnchangedText) {
    EXPECT_EQ(notes()->toPlainText(), "erste Zeile\nzweite Zeile");
    QTextCursor cursor = notes()->textCursor();
    cursor.setPosition(3);
    notes()->setTextCursor(cursor);
    // A refresh with the node's value unchanged must leave the text alone; setting it again would
    // move the cursor away from position 3.
    notes()->notifyValueChanged();
    EXPECT_EQ(notes()->textCursor().position(), 3) << "the same text is not set again";
    set("/.Fall.Notiz", DataType(std::string("neu")));
    // Once the node holds a different value, the same refresh replaces the shown text.
    notes()->notifyValueChanged();
    EXPECT_EQ(notes()->toPlainText(), "neu");
}

TEST_F(TextArea, StyleFollowsTheControl) {
    EXPECT_EQ(notes()->whatsThis(), "Textfeld");
    EXPECT_EQ(field<UI_EditControl>(3)->whatsThis(), "ReadOnlyInfofeld");
    EXPECT_TRUE(field<UI_EditControl>(3)->isReadOnly());
    EXPECT_TRUE(notes()->tabChangesFocus());
    EXPECT_EQ(notes()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "setting 2";
    EXPECT_EQ(field<UI_EditControl>(3)->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << "setting 3";
}

TEST_F(TextArea, EnterMovesOnControlEnterBreaksTheLineTabNeverTypes) {
    focus(1);
    // Plain Return leaves the area for the next field instead of typing a line break.
    QTest::keyClick(notes(), Qt::Key_Return);
    EXPECT_TRUE(field<UI_EditLineControl>(2)->hasFocus()) << "Enter: the next field";
    focus(1);
    QTest::keyClick(notes(), Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_TRUE(field<UI_EditLineControl>(0)->hasFocus()) << "Shift+Enter: the previous field";
    focus(1);
    notes()->setPlainText("ab");
    notes()->moveCursor(QTextCursor::End);
    // Only Control with Return types a line break; the cursor is put at the end first so the break
    // lands after "ab" and focus stays.
    QTest::keyClick(notes(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(notes()->toPlainText(), "ab\n");
    EXPECT_TRUE(notes()->hasFocus());
    // Tab moves focus to the next field and never inserts a tab character.
    QTest::keyClick(notes(), Qt::Key_Tab);
    EXPECT_FALSE(notes()->toPlainText().contains('\t'));
    EXPECT_TRUE(field<UI_EditLineControl>(2)->hasFocus());
}

TEST_F(TextArea, ControlZIsTheProgramsUndoTheMenusIsTheFields) {
    // Counting commands under the program's undo and redo names show whether the shortcut keys
    // reach the program rather than the field.
    auto* undo = new CountingCommand("JVXUndo");
    auto* redo = new CountingCommand("JVXRedo");
    CommandRegistry::theInstance()->addCommand(undo);
    CommandRegistry::theInstance()->addCommand(redo);
    focus(1);
    notes()->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes(), "x");
    // Control+Z and Control+Y each run the registered command once, and the field's own history is
    // untouched, so the typed x stays.
    QTest::keyClick(notes(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(notes(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(undo->runs, 1);
    EXPECT_EQ(redo->runs, 1);
    EXPECT_TRUE(notes()->toPlainText().endsWith("x")) << "the field's own steps stay";
    std::unique_ptr<QMenu> menu(notes()->buildContextMenu());
    ASSERT_NE(menu, nullptr);
    // The menu's first entry is the field's own undo; triggering it takes back the typed x.
    QAction* undoEntry = menu->actions().at(0);
    EXPECT_EQ(undoEntry->text(), Encoding::toQString(w1252("&Rückgängig")));
    ASSERT_TRUE(undoEntry->isEnabled());
    undoEntry->trigger();
    EXPECT_FALSE(notes()->toPlainText().endsWith("x"));
    // Both commands leave the shared registry at the end of the test.
    CommandRegistry::theInstance()->removeCommand("JVXUndo");
    CommandRegistry::theInstance()->removeCommand("JVXRedo");
}

TEST_F(TextArea, MenuHasTheLineFieldsEntriesAndDeleteKeepsTheTextOnTheClipboard) {
    // Everything is selected so the delete entry has text to act on.
    notes()->selectAll();
    std::unique_ptr<QMenu> menu(notes()->buildContextMenu());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texts;
    QAction* remove = nullptr;
    // Separators are skipped so only entry texts are compared; the delete entry is kept for
    // triggering below.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        texts.push_back(Encoding::fromQString(action->text()));
        if (texts.back() == w1252("&Löschen")) remove = action;
    }
    const std::vector<std::string> expected = {w1252("&Rückgängig"), "&Ausschneiden", "&Kopieren", w1252("&Einfügen"),
                                               w1252("&Löschen"), w1252("Alles l&öschen"), "Dialogdaten ko&pieren",
                                               w1252("Dialogdaten ein&fügen"), w1252("Dialogdaten lös&chen")};
    EXPECT_EQ(texts, expected);
    ASSERT_NE(remove, nullptr);
    // Deleting empties the field, yet the deleted text is left on the clipboard.
    remove->trigger();
    EXPECT_EQ(notes()->toPlainText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "erste Zeile\nzweite Zeile");
    // In the engine's read-only mode no menu is built at all; the mode is switched back
    // afterwards.
    m_engine.setReadOnlyModus(true);
    EXPECT_EQ(notes()->buildContextMenu(), nullptr);
    m_engine.setReadOnlyModus(false);
}

TEST_F(TextArea, EveryLeaveCommits) {
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::OtherFocusReason,
                                   Qt::TabFocusReason}) {
        SCOPED_TRACE(reason);
        // The reason's number goes into the text, so each pass stores a different value and a
        // commit left over from an earlier pass cannot pass the check.
        const std::string typed = "Zeile " + std::to_string(reason) + "\nnoch eine";
        notes()->setPlainText(Encoding::toQString(typed));
        // The focus-out event is sent straight to the area, so each reason is tested without
        // moving real focus.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(notes(), &out);
        EXPECT_EQ(stored("/.Fall.Notiz"), typed);
    }
}

}  // namespace
