/*
 * Each dialog joins the SystemEvents observer list for its whole life. A modal dialog's show and
 * hide events are broadcast on that list. Every other registered dialog answers a broadcast show
 * by covering itself with a child overlay, and a broadcast hide by removing that overlay.
 */
#include "app/QtExtensions/JVXDialog.h"

#include "app/Core/SystemEvents.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Black at alpha 130 of 255, so the dialog stays visible about half dimmed under the overlay.
const QColor kDarkening(0, 0, 0, 130);

}  // namespace

JVXDialog::JVXDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    SystemEvents::theInstance()->registerObserver(this);
}

JVXDialog::~JVXDialog() {
    SystemEvents::theInstance()->unregisterObserver(this);
    // Hiding here runs this class's hideEvent, so a modal dialog still shown reports itself hidden
    // and the dialogs it darkened clear. Having already unregistered, it does not hear that report
    // itself.
    setVisible(false);
}

bool JVXDialog::event(QEvent* event) {
    // The press may have gone to a child that kept it; a dialog that the
    // press already rejected is not rejected again.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        isVisible())
        reject();
    return QDialog::event(event);
}

void JVXDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (isModalDialog()) SystemEvents::theInstance()->onModalDialogShown(this);
}

void JVXDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (m_overlay) m_overlay->hide();
    if (isModalDialog()) SystemEvents::theInstance()->onModalDialogHidden(this);
}

void JVXDialog::notifyModalDialogShown(const void* dialog) {
    // A dialog is also sent its own broadcast, because it is registered; the identity check keeps
    // it from darkening itself.
    if (dialog != this && !m_blocking) blockDialog(dialog);
}

void JVXDialog::notifyModalDialogHidden(const void* dialog) {
    if (dialog != this) unblockDialog(dialog);
}

void JVXDialog::blockDialog(const void* blocker) {
    if (!isVisible() || m_blocking) return;
    if (!m_overlay) {
        m_overlay = new QWidget(this);
        m_overlay->setFocusPolicy(Qt::NoFocus);
        QPalette palette;
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(kDarkening));
        m_overlay->setPalette(palette);
        m_overlay->setVisible(false);
    }
    if (m_overlay->isVisible()) return;
    m_overlay->resize(size());
    m_overlay->move(0, 0);
    // With automatic filling on, the overlay paints its palette's Window brush, the translucent
    // black, over the whole dialog.
    m_overlay->setAutoFillBackground(true);
    m_overlay->raise();
    m_overlay->show();
    m_blocking = blocker;
    // Painted now: the blocking dialog's event loop takes over next.
    QCoreApplication::sendPostedEvents(m_overlay, QEvent::Paint);
}

void JVXDialog::unblockDialog(const void* blocker) {
    // A null blocker never matches here, so an overlay shown for a null blocker stays up until
    // hideEvent hides it.
    if (!m_overlay || !blocker || blocker != m_blocking) return;
    m_overlay->hide();
    m_blocking = nullptr;
}

// An overlay shown for a null blocker leaves m_blocking empty, yet the dialog still counts as
// blocked.
bool JVXDialog::isBlocked() const { return m_blocking || (m_overlay && m_overlay->isVisible()); }
