#include "app/DialogSystem/UI/UI_Interface.h"

#include "app/DialogSystem/controls/ADL_Control.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

UI_Interface::~UI_Interface() {
    // A widget that goes first leaves its control without a dangling link.
    if (m_pADLControl && m_pADLControl->getUIInterface() == this) m_pADLControl->registerUIInterface(nullptr);
}

void UI_Interface::disposeLater() {
    if (QWidget* widget = getWidget()) {
        // Qt's own deferred deletion: when the widget goes earlier with its
        // parent (the next dialog erases the old one), the pending deletion
        // goes with it instead of freeing it twice.
        widget->hide();
        widget->deleteLater();
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        delete this;
        return;
    }
    QMetaObject::invokeMethod(application, [this] { delete this; }, Qt::QueuedConnection);
}

void UI_Interface::notifyVisibilityChanged() {
    QWidget* widget = getWidget();
    if (!widget || !m_pADLControl) return;
    widget->setVisible(m_pADLControl->isVisible());
}

void UI_Interface::activate() {
    QWidget* widget = getWidget();
    if (!widget) return;
    widget->setFocus(Qt::OtherFocusReason);
    widget->activateWindow();
}
