#pragma once
// The multi-line text field of the dialogs. Enter and Return move to the
// next field (with Shift the previous), Control+Enter breaks the line, Tab
// always moves on; Control+Z and Control+Y are the program's undo and redo
// over the tax data, while the context menu's undo is the field's own.
// Leaving the field commits its text for every reason of the focus change.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QTextEdit>

class JVXScrollBarStyle;
class QMenu;

class UI_EditControl : public QTextEdit, public UI_Control {
    Q_OBJECT
public:
    UI_EditControl(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_EditControl() override;

    // --- UI_Interface / UI_Control --------------------------------------
    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    void notifyValueChanged() override;
    bool notifyCommitValue(bool silent) override;
    // Selects the whole text once the current event is done.
    void selectCtrl() override;
    void deselectCtrl() override;
    void clearContents() override { clear(); }
    void setContents(const std::string& text) override;
    QPalette createCurrentPalette() const override;
    bool canImport(ImportData* item) override;
    bool import(ImportData* item) override;
    bool processNextCtrlKeyEvent(QKeyEvent* event) override;
    // The context menu as it would be shown now (the caller owns it); null
    // in read-only mode.
    QMenu* buildContextMenu();

public slots:
    void setFocus();
    void sl_undo();
    void sl_cut();
    void sl_copy();
    void sl_paste();
    // Cuts: the removed text stays on the clipboard.
    void sl_delete();
    void sl_delete_all();
    void sl_copy_goto();
    void createPopupMenu(const QPoint& point);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool readOnlyControl() const;

    JVXScrollBarStyle* m_pScrollBarStyle;
};
