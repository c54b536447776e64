/*
 * Gives each frame equal stretch and moves it between parents with its size kept; parking means
 * hiding it and handing it to the frame registry's store widget.
 */
#include "app/WindowLayout/SplitterControlWidget.h"

#include "app/WindowLayout/FrameTitle.h"
#include "app/WindowLayout/FrameTitleTabBar.h"
#include "app/WindowLayout/WidgetManager.h"

SplitterControlWidget::SplitterControlWidget(QWidget* parent, Qt::WindowFlags flags) : QFrame(parent, flags) {
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);
}

SplitterControlWidget::~SplitterControlWidget() = default;

void SplitterControlWidget::setFrameTitleCaption(const std::string& text) {
    if (m_frameTitle) m_frameTitle->setTitle(text);
    if (m_tabBar) m_tabBar->setTitle(text);
}

void SplitterControlWidget::removeFromParent() {
    hide();
    reparent(WidgetManager::theInstance()->getStoreWidget());
}

void SplitterControlWidget::reparent(QWidget* parent) {
    const QSize kept = size();
    // Qt hides a widget whose parent changes, so a reparented frame stays hidden until it is
    // shown; its size is taken first and put back at (0, 0).
    setParent(parent);
    setGeometry(0, 0, kept.width(), kept.height());
}
