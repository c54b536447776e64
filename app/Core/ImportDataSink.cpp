/*
 * Supplies the default list import, built on each sink's own import.
 */
#include "app/Core/ImportDataSink.h"

ImportDataSink::~ImportDataSink() = default;

int ImportDataSink::importList(QList<ImportData*>* list) {
    if (!list) return 0;
    int imported = 0;
    // A failed import does not stop the loop; only true answers are counted.
    for (auto it = list->crbegin(); it != list->crend(); ++it)
        if (import(*it)) ++imported;
    return imported;
}

CurrentImportDataSinkObserver::~CurrentImportDataSinkObserver() = default;
