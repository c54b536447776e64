#pragma once
// The check box of a dialog: shows the yes/no value of its node (never
// committing while it does), commits "1" or "0" whenever the user changes
// it, Space toggles and "+" / "-" set it (committing even an unchanged
// value), Return moves on like Tab. The caption carries search marks; a
// check box in a table cell has no caption and draws its indicator in the
// middle of the cell. Its background is the dialog's unless a message
// marks it.

#include "app/DialogSystem/UI/UI_Control.h"
#include "app/QtExtensions/CheckBox.h"

class ADL_CheckBoxControl;
class QMenu;
class UI_TextHighlighter;

class UI_CheckBoxControl : public CheckBox, public UI_Control {
    Q_OBJECT
public:
    UI_CheckBoxControl(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_CheckBoxControl() override;

    // Sets the baseline "1" / "0" already, for a visible control with a value.
    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    // For a visible control with a value: the node's state, signals blocked,
    // and the baseline after it.
    void notifyValueChanged() override;
    void notifyStructureChanged() override {}
    void notifyCaptionChanged() override {}
    bool notifyCommitValue(bool silent) override;
    QColor getControlBackgroundColor() const override;

    UI_TextHighlighter* getHighlighter() const { return m_pHighlighter; }
    // The menu as it would be shown now (the caller owns it); null in
    // read-only mode.
    QMenu* buildContextMenu();

public slots:
    void commitValue();
    // Every change of the state commits; the state itself is not used.
    void commitValue(bool);
    void setFocus();
    void sl_copy_goto();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }

private:
    ADL_CheckBoxControl* checkBoxControl() const;
    void setBaseline();

    UI_TextHighlighter* m_pHighlighter;
};
