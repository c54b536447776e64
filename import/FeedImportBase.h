#pragma once
// A reader with its preview record set, which a simulated import fills.

#include "import/ImportExternInterface.h"
#include "import/ImportRecordSetImpl.h"

class FeedImportBase : public ImportExternInterface {
public:
    const ImportRecordSet* getLastSimulatedImport() const override { return &m_recordSet; }

protected:
    ImportRecordSetImpl m_recordSet;
};
