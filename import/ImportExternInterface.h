#pragma once
// What the import entry asks of every format reader (a module).

#include "import/ImportIntoDMHelper.h"

class ImportRecordSet;
struct ImportInputParams;

class ImportExternInterface : public ImportIntoDMHelper {
public:
    virtual const char* getFileExtension() const = 0;
    // 1 imported, 2 simulated, 3 columns not assigned, 0 failed (the
    // reason in getErrorMsg()).
    virtual int importFile(const ImportInputParams& params) = 0;
    virtual const ImportRecordSet* getLastSimulatedImport() const = 0;
    virtual int getLastImportedDataSetsCount() const = 0;
    virtual int getLastImportedSessionID() const = 0;

    // The format id, stored with the session as its "ImportTyp".
    void setImportType(int type) { m_importType = type; }
    int getImportType() const { return m_importType; }

protected:
    int m_importType = 99;
};
