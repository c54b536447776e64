/*
 * Keeps the receiver and the slot text pointer as given; the text is not copied.
 */
#include "app/ApplicationControl/QTActionObjectFactoryUI.h"

QTActionObjectFactoryUI::QTActionObjectFactoryUI() = default;

QTActionObjectFactoryUI::~QTActionObjectFactoryUI() = default;

void QTActionObjectFactoryUI::setCommandSlot(QObject* receiver, const char* slot) {
    if (!receiver) return;
    m_commandReceiver = receiver;
    m_commandSlot = slot;
}
