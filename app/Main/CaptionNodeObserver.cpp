/*
 * Sets a window's title from a data-model node each time the node reports clean, and falls back to
 * a fixed text when there is no node or the node holds no string.
 */
#include "app/Main/CaptionNodeObserver.h"

#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <QWidget>

CaptionNodeObserver::CaptionNodeObserver(QWidget* window, Node* node)
    : DMSingleNodeObserverAdapter(node), m_window(window) {}

void CaptionNodeObserver::refreshCaption() {
    if (!m_window) return;
    const DataType caption = getNode() ? getNode()->get() : DataType();
    m_window->setWindowTitle(caption.getType() == DataType::STRING ? Encoding::toQString(caption.getString())
                                                                    : QStringLiteral("No DM-Caption found!"));
}

void CaptionNodeObserver::notifyClean(Node*) { refreshCaption(); }
