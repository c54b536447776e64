#pragma once
// A choice between fixed values: the radio group is a frame around its
// items, each item stands for one number of the group's node and is
// checked when the node holds it. Only the checked item is a tab stop, so
// Tab enters a group at its choice; a click on another item stores its
// number as one undoable step.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QFrame>
#include <QDragEnterEvent>
#include <QRadioButton>

class QMenu;
class UI_TextHighlighter;

class UI_RadioGroupControl : public QFrame, public UI_Control {
    Q_OBJECT
public:
    UI_RadioGroupControl(ADL_Control* control, UI_Control* parent, const char* name);

    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    // The group shows and commits nothing itself; its items do.
    void notifyValueChanged() override {}
    bool notifyCommitValue(bool) override { return true; }
    void notifyStructureChanged() override {}
    void notifyCaptionChanged() override;
    // Chains the items after `previous`, the checked one as the only tab
    // stop; the last item, or `previous` for a group without items.
    UI_Control* insertInTabOrderAfter(UI_Control* previous) override;
    // The item last shown checked; before any, the first visible item that
    // is not greyed, else the group itself.
    UI_Control* getFocusControl() override;
    QColor getBkgColorDefault() const override;
    QColor getBkgColorActive() const override;

    void setActiveFocusControl(UI_Control* control) { m_pActiveFocusControl = control; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { UI_Control::dragMoveEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }

private:
    UI_Control* m_pActiveFocusControl = nullptr;
};

class UI_RadioItemControl : public QRadioButton, public UI_Control {
    Q_OBJECT
public:
    UI_RadioItemControl(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_RadioItemControl() override;

    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    // Checked exactly when the node holds the item's number; an empty node
    // leaves the state. Never commits.
    void notifyValueChanged() override;
    // A click: stores the item's number when the node does not hold it yet.
    bool notifyCommitValue(bool silent) override;
    void notifyStructureChanged() override {}
    void notifyCaptionChanged() override;
    QColor getBkgColorDefault() const override;
    QColor getBkgColorActive() const override;

    // Whether the node holds the item's number (compared as whole numbers).
    bool matches() const;
    // The menu as it would be shown now (the caller owns it); null in
    // read-only mode.
    QMenu* buildContextMenu();

public slots:
    void commitValue();
    void setFocus();
    void sl_copy_goto();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void dragEnterEvent(QDragEnterEvent* event) override { UI_Control::dragMoveEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }

private:
    // Unchecks also the last checked item of the set.
    void uncheck();
    void showCaption();

    UI_TextHighlighter* m_pHighlighter;
};
