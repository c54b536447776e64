#include "app/DialogSystem/UI/UI_Interface.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

UI_Interface::~UI_Interface() = default;

void UI_Interface::disposeLater() {
    if (QWidget* widget = getWidget()) widget->hide();
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        delete this;
        return;
    }
    QMetaObject::invokeMethod(application, [this] { delete this; }, Qt::QueuedConnection);
}
