#pragma once
// The boxes of a dialog: groups, layout groups, horizontal and vertical
// layouts, spacers and static frames. Each is a group box at its
// control's rectangle with the caption as title; none arranges anything
// (the dialog model places every child by its own rectangle beside the
// box) and none takes a value.
//
// Layouts, spacers and frames always show their caption and take the
// dialog colours; a group or layout group shows a title only with a
// visible frame and otherwise lies below its siblings, behind the
// controls placed over it. Groups and frames show search marks in their
// titles; layouts and spacers do not.

#include "app/DialogSystem/UI/UI_Control.h"
#include "app/QtExtensions/JVXGroupBox.h"

class UI_TextHighlighter;

class UI_BoxControl : public JVXGroupBox, public UI_Control {
    Q_OBJECT
public:
    UI_BoxControl(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_BoxControl() override;

    // Flat at a height of 2 dialog units or less (unscaled), then placed.
    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    bool initStyle(int scaleX, int scaleY) override;
    void notifyValueChanged() override {}
    void notifyStructureChanged() override {}
    // Follows the caption while the control is visible.
    void notifyCaptionChanged() override;
    bool notifyCommitValue(bool) override { return true; }

    UI_TextHighlighter* getHighlighter() const { return m_pHighlighter; }

protected:
    // Whether the caption is the title.
    virtual bool showsTitle() { return true; }
    // Marks the caption in the way of the kind; layouts and spacers mark
    // nothing visible.
    virtual void markCaption(const QString& caption);
    // Window title and box title.
    void showCaption(const QString& caption);
    QString caption() const;

    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }

private:
    UI_TextHighlighter* m_pHighlighter;
};

class UI_HLayoutControl : public UI_BoxControl {
    Q_OBJECT
public:
    UI_HLayoutControl(ADL_Control* control, UI_Control* parent, const char* name);
};

class UI_VLayoutControl : public UI_BoxControl {
    Q_OBJECT
public:
    UI_VLayoutControl(ADL_Control* control, UI_Control* parent, const char* name);
};

class UI_SpaceControl : public UI_BoxControl {
    Q_OBJECT
public:
    UI_SpaceControl(ADL_Control* control, UI_Control* parent, const char* name);
};

class UI_HSpaceControl : public UI_BoxControl {
    Q_OBJECT
public:
    UI_HSpaceControl(ADL_Control* control, UI_Control* parent, const char* name);
};

class UI_VSpaceControl : public UI_BoxControl {
    Q_OBJECT
public:
    UI_VSpaceControl(ADL_Control* control, UI_Control* parent, const char* name);
};

class UI_StaticFrameControl : public UI_BoxControl {
    Q_OBJECT
public:
    UI_StaticFrameControl(ADL_Control* control, UI_Control* parent, const char* name);

protected:
    void markCaption(const QString& caption) override;
};

class UI_GroupControl : public UI_BoxControl {
    Q_OBJECT
public:
    UI_GroupControl(ADL_Control* control, UI_Control* parent, const char* name);

    // Without a visible frame: no title, lowered below its siblings.
    bool initStyle(int scaleX, int scaleY) override;

protected:
    bool showsTitle() override;
    void markCaption(const QString& caption) override;
};

class UI_LayoutGroupControl : public UI_GroupControl {
    Q_OBJECT
public:
    UI_LayoutGroupControl(ADL_Control* control, UI_Control* parent, const char* name);
};
