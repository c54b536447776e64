#pragma once
// A widget that accepts imported data: the dialog controls. A drop of one
// piece of data calls import; a drop of a list calls importList and is
// accepted when it imported anything.

#include <QList>

class ImportData;

class ImportDataSink {
public:
    virtual ~ImportDataSink();

    virtual bool canImport(ImportData* data) = 0;
    virtual bool import(ImportData* data) = 0;
    // Imports the list from its last element to its first and answers how
    // many were imported; 0 for no list.
    virtual int importList(QList<ImportData*>* list);
};

// Told which control is now the one imported data would go to.
class CurrentImportDataSinkObserver {
public:
    virtual ~CurrentImportDataSinkObserver();
    // None when the focused object takes no data or the sink went away.
    virtual void notifySinkChanged(ImportDataSink* sink) = 0;
};
