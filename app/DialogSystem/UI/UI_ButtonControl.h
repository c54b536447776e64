#pragma once
// The buttons of a dialog: a push button with the caption, or a flat tool
// button with the big picture of the control's bitmap name. A press
// checks the button's rules and, when they hold, runs its actions in
// order and queues the jump to its destination, so that the actions'
// effects are in place when the target opens. Return moves on like Tab,
// Space presses, the arrow keys go to the parent; hovering shows where the
// button leads; the context menu offers the dialog's data.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QPushButton>
#include <QToolButton>

class QMenu;

// What both kinds share, over the Qt button class.
template <class Button>
class UI_ButtonBase : public Button, public UI_Control {
public:
    UI_ButtonBase(ADL_Control* control, UI_Control* parent, const char* name);

    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    // The picture of the bitmap name, else the caption; set only here.
    bool initStyle(int scaleX, int scaleY) override;
    void notifyValueChanged() override {}
    void notifyStructureChanged() override {}
    void notifyCaptionChanged() override {}
    bool notifyCommitValue(bool) override { return true; }
    QPalette createCurrentPalette() const override;
    QColor getBkgColorDefault() const override;
    QColor getBkgColorActive() const override;

    // The press.
    void press();
    // The menu as it would be shown now (the caller owns it); null in
    // read-only mode and for a table's button (the table adds its entries).
    QMenu* buildContextMenu();

protected:
    // The bitmap name the picture is looked up under.
    virtual std::string pictureName() const;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }
};

class UI_ButtonControl : public UI_ButtonBase<QPushButton> {
    Q_OBJECT
public:
    UI_ButtonControl(ADL_Control* control, UI_Control* parent, const char* name);

public slots:
    void commitValue() { press(); }
    void setFocus() { QWidget::setFocus(Qt::OtherFocusReason); }
    void sl_copy_goto();
};

class UI_ToolButtonControl : public UI_ButtonBase<QToolButton> {
    Q_OBJECT
public:
    UI_ToolButtonControl(ADL_Control* control, UI_Control* parent, const char* name);

public slots:
    void commitValue() { press(); }
    void setFocus() { QWidget::setFocus(Qt::OtherFocusReason); }
    void sl_copy_goto();

protected:
    // A table's button looks its picture up under the name and "-table".
    std::string pictureName() const override;
    // While focused, the hover panel too: over the button with the
    // "QPlastiqueStyle" base style ("Style"/"BaseStyle", the default),
    // under it with any other.
    void paintEvent(QPaintEvent* event) override;
    virtual void paintButton(QPaintEvent* event);
    virtual void paintFocusPanel();
};
