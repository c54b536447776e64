/*
 * Event filter tracking the focus: each FocusIn on an object other than the current one makes it
 * current, takes its ImportDataSink cast (null when it is none) as the current sink and tells
 * every observer; a sink announcing its deletion is replaced by none.
 */
#include "app/Core/DataSinkTrigger.h"

#include "app/Core/ImportDataSink.h"

#include <QEvent>

#include <algorithm>

DataSinkTrigger::DataSinkTrigger() = default;

void DataSinkTrigger::registerObserver(CurrentImportDataSinkObserver* observer) {
    if (!observer) return;
    m_observers.push_back(observer);
    observer->notifySinkChanged(m_sink);
}

void DataSinkTrigger::unregisterObserver(CurrentImportDataSinkObserver* observer) {
    if (!observer) return;
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void DataSinkTrigger::notifySinkDeleting(ImportDataSink* sink) {
    if (sink && sink == m_sink) focusReached(nullptr);
}

bool DataSinkTrigger::eventFilter(QObject* watched, QEvent* event) {
    // A repeated FocusIn on the current object tells no one; returning false lets every event
    // through.
    if (event->type() == QEvent::FocusIn && watched != m_sinkObject) focusReached(watched);
    return false;
}

void DataSinkTrigger::focusReached(QObject* object) {
    m_sink = dynamic_cast<ImportDataSink*>(object);
    m_sinkObject = object;
    tellObservers();
}

void DataSinkTrigger::tellObservers() {
    // By index: an observer may unregister itself or others while told.
    for (std::size_t i = 0; i < m_observers.size(); ++i) m_observers[i]->notifySinkChanged(m_sink);
}
