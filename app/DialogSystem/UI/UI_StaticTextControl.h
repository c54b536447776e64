#pragma once
// The labels and lines of a dialog. A static text shows its caption as
// rich text (line breaks become "<br>"), follows caption changes while it
// is visible, catches up on a change made while it was hidden, and shows
// search marks. A static line is one plain horizontal line through the
// middle of its rectangle, whatever the rectangle's proportions.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QFrame>
#include <QLabel>

class UI_TextHighlighter;

class UI_StaticTextControl : public QLabel, public UI_Control {
    Q_OBJECT
public:
    UI_StaticTextControl(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_StaticTextControl() override;

    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    void notifyValueChanged() override {}
    void notifyStructureChanged() override {}
    // Shows the widget and catches up on the caption, or hides it.
    void notifyVisibilityChanged() override;
    using UI_Control::notifyVisibilityChanged;
    void notifyCaptionChanged() override;
    bool notifyCommitValue(bool) override { return true; }
    // The text with "\n" as "<br>".
    virtual void setText(const QString& text);

    UI_TextHighlighter* getHighlighter() const { return m_pHighlighter; }

protected:
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }

private:
    UI_TextHighlighter* m_pHighlighter;
};

class UI_StaticLineControl : public QFrame, public UI_Control {
    Q_OBJECT
public:
    UI_StaticLineControl(ADL_Control* control, UI_Control* parent, const char* name);

    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    void notifyValueChanged() override {}
    void notifyStructureChanged() override {}
    void notifyCaptionChanged() override {}
    bool notifyCommitValue(bool) override { return true; }

protected:
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }
};
