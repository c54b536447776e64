#pragma once
// The text field inside a dialog's selection list. It belongs to the list:
// it shows and commits nothing by itself, a click into it makes the list
// the dialog's current control, and its context menu offers the editing
// entries and the dialog-data entries. It reaches the list's control
// without being that control's widget.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QLineEdit>

class QMenu;

class UI_ComboEditControl : public QLineEdit, public UI_Control {
    Q_OBJECT
public:
    UI_ComboEditControl(UI_Control* owner, const char* name);
    ~UI_ComboEditControl() override;

    void notifyValueChanged() override {}
    void notifyVisibilityChanged() override {}
    using UI_Control::notifyVisibilityChanged;
    void notifyGreyChanged() override {}
    void notifyCaptionChanged() override {}
    void notifyStructureChanged() override {}
    bool notifyCommitValue(bool) override { return true; }
    void initGeometry(const Rect&, int, int) override {}
    // The whole text, once the current event is handled.
    void selectCtrl() override;
    // Home: the cursor to the start, the selection gone.
    void deselectCtrl() override;
    int getRow() const override;
    // The menu as it would be shown now (the caller owns it); null in
    // read-only mode.
    QMenu* buildContextMenu();
    UI_Control* getOwner() const { return m_pOwner; }

public slots:
    void setFocus();
    void sl_copy_goto();
    void sl_undo() { undo(); }
    void sl_cut() { cut(); }
    void sl_copy() { copy(); }
    void sl_paste() { paste(); }
    void sl_delete() { del(); }
    void sl_delete_all() { clear(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }

private:
    UI_Control* m_pOwner;
};
