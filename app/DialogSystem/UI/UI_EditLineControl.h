#pragma once
// The single-line text field of the dialogs, and the base of the number
// and date fields: the first click selects the whole text, editing keys go
// to the field and the program's shortcuts (undo, redo, copy of dialog
// data) to the program, a paste takes the first line only, Escape shows
// the stored value again, the context menu holds the editing and
// dialog-data entries, and leaving the field commits its text through its
// dialog control.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QLineEdit>

class UI_Completer;

class UI_EditLineControl : public QLineEdit, public UI_Control {
    Q_OBJECT
public:
    UI_EditLineControl(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_EditLineControl() override;

    // Horizontal alignment from the control (2 left, 3 centre, 1 right),
    // else the kind's default.
    virtual void applyAlignment();
    // The line field that scheduled a select-all on its first click since
    // the last focus-out of any line field; null for none.
    static UI_Control* currentClickedControl();

    // --- UI_Interface / UI_Control --------------------------------------
    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    void notifyValueChanged() override;
    bool notifyCommitValue(bool silent) override;
    void setContents(const std::string& text) override;
    void selectCtrl() override { selectAll(); }
    void deselectCtrl() override { deselect(); }
    void clearContents() override { clear(); }
    bool canImport(ImportData* item) override;
    bool import(ImportData* item) override;
    bool processNextCtrlKeyEvent(QKeyEvent* event) override;
    // Whether this field offers earlier texts.
    bool hasCompleter() const { return m_pCompleter != nullptr; }
    UI_Completer* getCompleter() const { return m_pCompleter; }
    // Reads the engine's list of earlier texts again.
    void refreshCompletions();
    // The context menu as it would be shown now (the caller owns it); null
    // in read-only mode.
    virtual QMenu* buildContextMenu();

public slots:
    void sl_undo();
    void sl_cut();
    void sl_copy();
    void sl_paste();
    void sl_delete();
    void sl_delete_all();
    // Inserts the first line of the clipboard's text at the cursor.
    void paste();
    void sl_copy_goto();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // What every leave does before the commit: the next first click selects
    // again, and the line edit's own focus-out handling.
    void leaveWithoutCommit(QFocusEvent* event);
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool readOnlyControl() const;
    // Whether the shortcut override goes to the program rather than the
    // field.
    bool keyGoesToProgram(const QKeyEvent* event) const;

    int m_rememberedCursor = -1;
    UI_Completer* m_pCompleter = nullptr;
};
