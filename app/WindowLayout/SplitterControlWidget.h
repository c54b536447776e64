#pragma once
// The base of every main-window frame: it carries the frame's title bar and
// title tab bar and knows how to leave its splitter and wait, hidden, in
// the store widget of the frame registry. Every frame parks itself there at
// the end of its constructor, so a new frame waits until a layout places
// it. GUI thread only.

#include <QFrame>

#include <string>

class FrameTitle;
class FrameTitleTabBar;

class SplitterControlWidget : public QFrame {
    Q_OBJECT

public:
    explicit SplitterControlWidget(QWidget* parent, Qt::WindowFlags flags = {});
    ~SplitterControlWidget() override;

    void setFrameTitle(FrameTitle* title) { m_frameTitle = title; }
    FrameTitle* getFrameTitle() const { return m_frameTitle; }
    // Not owned.
    void setFrameTitleTabBar(FrameTitleTabBar* tabBar) { m_tabBar = tabBar; }
    FrameTitleTabBar* getFrameTitleTabBar() const { return m_tabBar; }
    // To the title bar and the tab bar, each when present (Windows-1252).
    void setFrameTitleCaption(const std::string& text);

    // Hides the frame and parks it in the store widget.
    virtual void removeFromParent();
    virtual void setLayoutParent(QWidget*) {}
    // A child of the new parent at (0, 0), its size kept.
    virtual void reparent(QWidget* parent);

private:
    FrameTitle* m_frameTitle = nullptr;
    FrameTitleTabBar* m_tabBar = nullptr;
};
