#include "app/Core/MainWidget.h"

#include <QPointer>
#include <QWidget>

namespace {

// Reads null once the window is gone, whoever deleted it.
QPointer<QWidget>& current() {
    static QPointer<QWidget> widget;
    return widget;
}

}  // namespace

QWidget* MainWidget::get() { return current().data(); }

void MainWidget::set(QWidget* widget) { current() = widget; }
