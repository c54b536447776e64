#include "app/DialogSystem/UI/JVXScrollView.h"

JVXScrollView::JVXScrollView(QWidget* parent) : QScrollArea(parent) {}

void JVXScrollView::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    emit contentsMoving(dx, dy);
}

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
