/*
 * A QScrollArea that reports each content move through contentsMoving, can hold back its focus
 * proxy until it is shown, and keeps a fixed vertical page step. The step is applied again on
 * resize and in the event filter, where the area lays out its bars anew.
 */
#include "app/DialogSystem/UI/JVXScrollView.h"

#include <QScrollBar>

JVXScrollView::JVXScrollView(QWidget* parent) : QScrollArea(parent) {}

void JVXScrollView::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    emit contentsMoving(dx, dy);
}

// Paired with show(), which restores the stored proxy once and forgets it.
void JVXScrollView::clearAndStoreFocusProxy() {
    m_storedFocusProxy = focusProxy();
    setFocusProxy(nullptr);
}

void JVXScrollView::show() {
    QScrollArea::show();
    if (m_storedFocusProxy) {
        setFocusProxy(m_storedFocusProxy);
        m_storedFocusProxy = nullptr;
    }
}

void JVXScrollView::setVerticalPageStep(int step) {
    m_verticalPageStep = step;
    applyPageStep();
}

// A step of zero or less leaves the scroll bar's own page step alone.
void JVXScrollView::applyPageStep() {
    if (m_verticalPageStep > 0) verticalScrollBar()->setPageStep(m_verticalPageStep);
}

void JVXScrollView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    applyPageStep();
}

bool JVXScrollView::eventFilter(QObject* watched, QEvent* event) {
    // The scroll area lays its bars out again when its widget is resized.
    const bool handled = QScrollArea::eventFilter(watched, event);
    applyPageStep();
    return handled;
}
