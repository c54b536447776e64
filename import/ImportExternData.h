#pragma once
// The one entry for file imports: chooses the format reader (the module)
// by the file name's extension, hands the caller's column assignment and
// delimiter to the CSV reader, runs the import, and answers afterwards for
// the error text, the counts, the session id and the preview of a
// simulation. Nothing throws out of it; one import runs at a time.

#include "import/ImportDefs.h"

#include <memory>
#include <string>
#include <vector>

class ImportExternInterface;
class ImportRecordSet;
struct ImportInputParams;

class ImportExternData {
public:
    struct FileFormatInfo {
        Import::E_SupportedImportFormats id;
        std::string description;
        std::string extension;
    };

    ImportExternData();
    virtual ~ImportExternData();
    ImportExternData(const ImportExternData&) = delete;
    ImportExternData& operator=(const ImportExternData&) = delete;

    // Makes the module of that format, with its preset; whether one exists.
    bool create(Import::E_SupportedImportFormats format);
    // By the extension after the last "."; plain CSV for none or an unknown
    // one.
    bool create(const std::string& fileName);

    // 1 imported, 2 simulated, 3 CSV columns not assigned, 0 failed.
    int importFile(const ImportInputParams& params, char delimiter, ColumnAssignment* assignment);
    // There is no ELSTER XML import here: always 0.
    int importElsterXmlFile(const ImportInputParams& params);

    void assignColumns(const ColumnAssignment& assignment);
    void setDelimiterChar(char delimiter);
    // What the CSV module proposes; "," for any other module or none.
    char getBestDelimiter() const;
    // Null when there is no module.
    const char* getErrorMsg() const;
    int getLastImportedDataSetsCount() const;
    int getLastImportedSessionID() const;
    // Never null: an empty record set when there is no module.
    const ImportRecordSet* getLastSimulatedImport() const;
    // Null when there is no module.
    const char* getFileExtension() const;
    Import::E_SupportedImportFormats getFormat() const { return m_format; }

    static const std::vector<FileFormatInfo>& getSupportedFileFormats();

private:
    std::unique_ptr<ImportExternInterface> m_module;
    Import::E_SupportedImportFormats m_format = Import::eNoFormat;
};
