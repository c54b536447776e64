#pragma once
// A piece of help inside a dialog: the control's topic of the help
// container "assist" in a read-only text area without a context menu. It
// takes no value, but it can hold the focus: entering selects the whole
// text, leaving deselects it, Ctrl keys (copying) go to the text and Tab
// leaves the control. During a search it marks the search's terms.

#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/UI/standins/HelpViewer.h"

#include <memory>

class JVXScrollBarStyle;
class UI_TextHighlighter;

class UI_HelpControl : public HelpViewer, public UI_Control {
    Q_OBJECT
public:
    UI_HelpControl(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_HelpControl() override;

    // Placed with the height rounded up to an even number of pixels; then
    // the search marks.
    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    // Font "HelpControl", read-only, Tab moves on; alignment, wrapping and
    // scroll bars from the control.
    bool initStyle(int scaleX, int scaleY) override;
    void notifyValueChanged() override {}
    void notifyStructureChanged() override {}
    void notifyCaptionChanged() override {}
    bool notifyCommitValue(bool) override { return true; }
    // The whole text, once the focus change is done.
    void selectCtrl() override;
    void deselectCtrl() override;
    // Shows a text (in the program's code page) in place of the topic.
    void setContents(const std::string& text) override;
    // Colours the text area (its Base role) rather than the widget.
    QPalette createCurrentPalette() const override;
    // With Ctrl: false, the text takes the key. Tab commits the only
    // control of a dialog and goes on to the text area.
    bool processNextCtrlKeyEvent(QKeyEvent* event) override;

    UI_TextHighlighter* getHighlighter() const { return m_pHighlighter; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<JVXScrollBarStyle> m_pScrollBarStyle;
    UI_TextHighlighter* m_pHighlighter;
};
