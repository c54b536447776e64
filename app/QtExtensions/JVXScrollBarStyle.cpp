/*
 * Installs one proxy style on both scroll bars of a scroll area; a null area is left untouched.
 */
#include "app/QtExtensions/JVXScrollBarStyle.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

JVXScrollBarStyle::JVXScrollBarStyle(QAbstractScrollArea* area) {
    if (!area) return;
    area->verticalScrollBar()->setStyle(this);
    area->horizontalScrollBar()->setStyle(this);
}
