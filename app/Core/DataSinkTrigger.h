#pragma once
// Follows the keyboard focus over the objects that carry it as event
// filter, and tells its observers which control imported data would go to:
// the object that received the focus last, when that object is an
// ImportDataSink, or none. It never consumes an event.

#include <QObject>
#include <QPointer>

#include <vector>

class CurrentImportDataSinkObserver;
class ImportDataSink;

class DataSinkTrigger : public QObject {
public:
    DataSinkTrigger();

    // Appended (twice when registered twice) and told the current sink at
    // once; null is ignored.
    void registerObserver(CurrentImportDataSinkObserver* observer);
    // Removes every occurrence; null is ignored.
    void unregisterObserver(CurrentImportDataSinkObserver* observer);
    // A control calls this from its destructor: when it is the current sink,
    // the observers are told that there is none.
    void notifySinkDeleting(ImportDataSink* sink);

    ImportDataSink* currentSink() const { return m_sink; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusReached(QObject* object);
    void tellObservers();

    std::vector<CurrentImportDataSinkObserver*> m_observers;
    ImportDataSink* m_sink = nullptr;
    // Guarded: an object that went away without saying so must not be
    // taken for a new one at the same address.
    QPointer<QObject> m_sinkObject;
};
