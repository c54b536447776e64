#pragma once
// The selection list of a dialog: its entries come from the control's list
// expression, rebuilt on every value and grey change; the entry matching
// the node's value is shown (an integer picks by position in a list of
// texts). Choosing or typing an entry commits its text and position
// ("text;position"). The keyboard stays with the dialog: Return moves on,
// Up and Down step through the entries (in a table cell they are the
// table's), Ctrl+Z and Ctrl+Y reach the program's undo and redo, the wheel
// never changes the choice, and the list opens only once the current
// field's commit passed.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QComboBox>

class QMenu;
class UI_ComboEditControl;

class UI_ComboBoxControl : public QComboBox, public UI_Control {
    Q_OBJECT
public:
    UI_ComboBoxControl(ADL_Control* control, UI_Control* parent, const char* name);

    // 3 px further left and 6 px wider than the rectangle, 12 dialog units
    // high; the popup shows (height in dialog units + 12) / 11 entries.
    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    void initValue() override {}
    // Rebuilds the entries and the choice from the node.
    void notifyValueChanged() override;
    // The shown choice becomes the baseline ("text;position", or "").
    virtual void changeValue();
    void notifyVisibilityChanged() override;
    using UI_Control::notifyVisibilityChanged;
    void notifyGreyChanged() override;
    void notifyStructureChanged() override {}
    void notifyCaptionChanged() override {}
    bool notifyCommitValue(bool silent) override;
    void applyColors() override;
    QPalette createCurrentPalette() const override;
    void selectCtrl() override;
    void deselectCtrl() override;
    void setEventFilter(QObject* watched, QObject* filter) override;
    void clearContents() override { clearEditText(); }
    // Opens only after the dialog's current control committed.
    void showPopup() override;

    UI_ComboEditControl* getEditControl() const { return m_pEdit; }
    // The text of the entries as shown ("text;position" with the position
    // of the entry of that text, letter case aside; -1 for none).
    QString committedText() const;
    QMenu* buildContextMenu();

public slots:
    void setFocus();
    void commitValue();
    void commitModifiedValue();
    void sl_copy_goto();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }

private:
    // Fills the entries from the list expression and picks the node's.
    void updateUI();
    // Up and Down: the neighbouring entry, committed as a change.
    void step(int direction);
    bool engineBusy() const;
    // Queues the program's command on the command queue.
    static void queueCommand(const char* name);

    UI_ComboEditControl* m_pEdit;
};
