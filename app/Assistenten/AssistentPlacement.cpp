/*
 * Sizes a dialog to 540 x 360 and positions it. With a parent, WidgetPositioner places it relative
 * to the parent's centre with offsets 20 and -20. Otherwise it is centred on the primary screen's
 * available area, and with no screen it keeps its place.
 */
#include "app/Assistenten/AssistentPlacement.h"

#include "app/QtExtensions/WidgetPositioner.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void AssistentPlacement::besideParent(QWidget* dialog) {
    dialog->resize(540, 360);
    if (QWidget* parent = dialog->parentWidget()) {
        WidgetPositioner(parent, dialog)
            .moveSlaveRelative(WidgetPositioner::HCenter, 20, WidgetPositioner::VCenter, -20);
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // frameGeometry includes the window frame, so the whole window is centred and then moved
        // by its top-left corner.
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
}
