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
    QCoreApplication* application = QCoreApplication::instance();
    if (QWidget* widget = getWidget(); widget && application) {
        widget->hide();
        // Qt's own deferred delete: a widget that its owner deletes first
        // (an item view's cell editor) is not deleted a second time.
        widget->deleteLater();
        return;
    }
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
