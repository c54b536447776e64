/*
 * Answers the navigator's questions about the main window and moves the focus between its frames.
 * Each frame is looked up by name in the widget registry on every call. The edition comes from the
 * start parameters, and the view mode and the navigator's fixing come from the view settings.
 * install registers one stateless instance with the navigator interface.
 */
#include "app/Main/WindowNavigatorAccess.h"

#include "app/Main/WzqStartParams.h"
#include "app/WindowLayout/NavigationFrame.h"
#include "app/WindowLayout/ViewManager.h"
#include "app/WindowLayout/WidgetManager.h"

#include <QApplication>
#include <QWidget>

namespace {

QWidget* frameNamed(const std::string& name) { return WidgetManager::theInstance()->getWidget(name); }

bool acceptsFocus(const QWidget& widget) { return widget.isEnabled() && widget.focusPolicy() != Qt::NoFocus; }

// Picks the widget to focus. The frame itself is chosen when it has a focus proxy, or when it is
// enabled and its focus policy is not NoFocus. Otherwise the first enabled, focusable child that
// is visible within the frame is chosen, in findChildren's order. When nothing qualifies it
// returns nullptr, and focusFrame then does nothing.
QWidget* focusTarget(QWidget& frame) {
    if (frame.focusProxy() || acceptsFocus(frame)) return &frame;
    for (QWidget* child : frame.findChildren<QWidget*>())
        if (acceptsFocus(*child) && child->isVisibleTo(&frame)) return child;
    return nullptr;
}

}  // namespace

void WindowNavigatorAccess::install() {
    // Holds no state: it outlives the windows it finds by name.
    static WindowNavigatorAccess access;
    NavigatorAccess::setInstance(&access);
}

bool WindowNavigatorAccess::isPmvEdition() const { return WzqStartParams::theInstance()->getPMVEnabled(); }

void WindowNavigatorAccess::updateNavFilterIcon() {
    if (auto* navigator = dynamic_cast<NavigationFrame*>(frameNamed("NavFrame"))) navigator->updateNavFilterIcon();
}

bool WindowNavigatorAccess::isNavigatorFixed() const { return ViewManager::theInstance()->getNavFixed(); }

int WindowNavigatorAccess::viewMode() const { return ViewManager::theInstance()->getViewMode(); }

bool WindowNavigatorAccess::frameHasFocus(const std::string& name) const {
    const QWidget* frame = frameNamed(name);
    const QWidget* focus = QApplication::focusWidget();
    // False when the frame is not registered or no widget has focus; true when the focus is on the
    // frame itself or on any widget inside it.
    return frame && focus && (focus == frame || frame->isAncestorOf(focus));
}

void WindowNavigatorAccess::focusFrame(const std::string& name) {
    if (QWidget* frame = frameNamed(name))
        if (QWidget* target = focusTarget(*frame)) target->setFocus(Qt::OtherFocusReason);
}
