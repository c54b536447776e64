#pragma once
// A picture in a dialog. With animations switched on ("Anzeige"/
// "AnimateStaticBitmaps") and an animation of the control's picture name,
// the label plays the shared cached animation, again and again when the
// control loops, else once, stopping on its last frame; otherwise it shows
// the still picture of that name, or nothing when there is none. The
// picture is chosen once, when the control is styled, and not scaled.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QLabel>

class QMovie;

// Put before every picture name of a picture control; empty.
extern const char* const cNumberedMoviePrefix;

class UI_StaticBitmapControl : public QLabel, public UI_Control {
    Q_OBJECT
public:
    UI_StaticBitmapControl(ADL_Control* control, UI_Control* parent, const char* name);

    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    // Shows the animation or the picture and aligns it.
    bool initStyle(int scaleX, int scaleY) override;
    void notifyValueChanged() override {}
    void notifyStructureChanged() override {}
    void notifyCaptionChanged() override {}
    bool notifyCommitValue(bool) override { return true; }

    bool isLooped() const;
    // The animation shown (the cache's), or null.
    QMovie* getShownMovie() const { return m_pMovie; }

public slots:
    // A finished animation starts again when the control loops.
    void restartAnim();

protected:
    void dropEvent(QDropEvent* event) override { UI_Control::dropEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { UI_Control::dragMoveEvent(event); }

private:
    Qt::Alignment pictureAlignment() const;

    QMovie* m_pMovie = nullptr;
    ADL_Control* m_pControl;
};
