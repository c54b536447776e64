/*
 * Shared helpers that make assistant buttons. Pictures come from the toolbar pixmapper with size
 * argument 0. row() gives a margin-free horizontal layout on a widget, and add() puts a picture
 * button into such a row. addHistory() places three buttons in a frame title and wires them by
 * SLOT strings to the receiver. build() runs a caller's sequence of these steps and turns the two
 * caught exception kinds into a false result.
 */
#include "app/Assistenten/AssistentButtons.h"

#include "app/ApplicationControl/ToolbarPixMapper.h"
#include "app/Core/MacSystemException.h"
#include "app/WindowLayout/FrameTitle.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <exception>

namespace AssistentButtons {

namespace {

QPushButton* titleButton(FrameTitle* title, const char* name, QObject* receiver, const char* slot,
                         const QString& tip) {
    QPushButton* button = title->addButton(picture(name), receiver, slot);
    // With auto-default off, a focused title button does not become the dialog's default button
    // for Enter.
    button->setAutoDefault(false);
    button->setToolTip(tip);
    return button;
}

}  // namespace

QIcon picture(const char* name) { return ToolbarPixMapper::theInstance()->getIconSet(name, 0); }

bool build(const std::function<void()>& steps) {
    try {
        steps();
        return true;
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return false;
}

QHBoxLayout* row(QWidget* widget) {
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QPushButton* add(QHBoxLayout* row, const char* pictureName, const QString& text, const QString& tip) {
    // The row's parent widget becomes the Qt parent, so the button is deleted with it. The row
    // must already be installed on a widget.
    auto* button = new QPushButton(picture(pictureName), text, row->parentWidget());
    button->setToolTip(tip);
    row->addWidget(button);
    return button;
}

QPushButton* addClose(QHBoxLayout* row) {
    return add(row, "schliessen-small", QStringLiteral("&Schließen"), QStringLiteral("Schließen"));
}

void History::setEnabled(bool firstOn, bool previousOn, bool nextOn) {
    // Each pointer may be null when its build step threw or never ran.
    if (first) first->setEnabled(firstOn);
    if (previous) previous->setEnabled(previousOn);
    if (next) next->setEnabled(nextOn);
}

History addHistory(FrameTitle* title, QObject* receiver, const QString& firstTip, const QString& previousTip,
                   const QString& nextTip) {
    History history;
    // SLOT strings connect at run time; a receiver lacking the named slot gets no connection, only
    // a Qt warning.
    history.first = titleButton(title, "frametitle_anfang", receiver, SLOT(viewHome()), firstTip);
    history.previous = titleButton(title, "frametitle_zurueck", receiver, SLOT(viewPreviousTopic()), previousTip);
    history.next = titleButton(title, "frametitle_vor", receiver, SLOT(viewNextTopic()), nextTip);
    return history;
}

}  // namespace AssistentButtons
