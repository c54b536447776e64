#pragma once
// The drag data of import windows: one item ("DPMI") or a list of items
// ("LPMI") that the drag owns and the drop target releases.

#include "app/QtExtensions/DragObjectPtr.h"

#include <QList>

class ImportData;

using ImportDataDrag = DragObjectPtr<ImportData, 1229803588>;
using ImportDataListDrag = DragObjectPtr<QList<ImportData*>, 1229803596>;
