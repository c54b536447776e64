/*
 * Picks and builds the format module for an import, configures the CSV variants, runs the import
 * with every exception turned into 0, and forwards the result queries to the module. When there is
 * no module, those queries give defaults. importFile chooses the format again from the file name
 * on each call, which replaces the previous module and resets the date order. SDI and KWFZ are CSV
 * readers with ';' and a fixed column assignment, while plain CSV takes the caller's delimiter and
 * assignment.
 */
#include "import/ImportExternData.h"

#include "import/FeedImportCSV.h"
#include "import/FeedImportQIF.h"
#include "import/FeedImportStarMoney.h"
#include "import/ImportInputParams.h"
#include "import/ImportRecordSetImpl.h"
#include "import/SmartDate.h"

#include "services/CrossPlatformApi.h"

namespace {

// The fixed columns of the two presets, input column to booking column.
const ColumnAssignment& presetColumns(Import::E_SupportedImportFormats format) {
    // SDI takes input columns 0 to 6 in order: column 0 is the purpose, 1 the amount, 2 the date,
    // and so on through the list below.
    static const ColumnAssignment sdi = [] {
        ColumnAssignment a;
        const Import::E_ColumnIndex targets[] = {Import::eVerwendungszweck, Import::eBetrag,    Import::eDatum,
                                                 Import::eEmpfaenger,       Import::eKategorie, Import::eUnterkategorie,
                                                 Import::eBuchungstext};
        for (int i = 0; i < Import::kColumnCount; ++i) a.pairs[i] = {i, targets[i]};
        a.count = Import::kColumnCount;
        return a;
    }();
    // KWFZ uses scattered input columns; for example, input column 5 becomes the date and input
    // column 10 the amount.
    static const ColumnAssignment kwfz = [] {
        ColumnAssignment a;
        a.pairs[0] = {5, Import::eDatum};
        a.pairs[1] = {8, Import::eVerwendungszweck};
        a.pairs[2] = {10, Import::eBetrag};
        a.pairs[3] = {9, Import::eEmpfaenger};
        a.pairs[4] = {12, Import::eKategorie};
        a.pairs[5] = {7, Import::eBuchungstext};
        a.pairs[6] = {13, Import::eUnterkategorie};
        a.count = Import::kColumnCount;
        return a;
    }();
    // Any format other than KWFZ gets the SDI preset.
    return format == Import::eKWFZ ? kwfz : sdi;
}

}  // namespace

ImportExternData::ImportExternData() = default;
ImportExternData::~ImportExternData() = default;

const std::vector<ImportExternData::FileFormatInfo>& ImportExternData::getSupportedFileFormats() {
    static const std::vector<FileFormatInfo> formats = {
        {Import::eStarMoney, "Star Money", "ssx"},
        {Import::eCSV, "Komma getrennte Liste", "csv"},
        {Import::eQIF, "Quicken Interchange Format", "qif"},
        {Import::eSDI, "Steuer Daten Import", "sdi"},
        {Import::eKWFZ, "Fennic Money Import", "kwfz"}};
    return formats;
}

bool ImportExternData::create(Import::E_SupportedImportFormats format) {
    // The day/month order is reset so that nothing from an earlier import carries over.
    SmartDate::resetOrder();
    // The old module is dropped first, so an unknown format leaves no module and create returns
    // false.
    m_module.reset();
    m_format = format;
    switch (format) {
    case Import::eStarMoney:
        m_module = std::make_unique<FeedImportStarMoney>();
        break;
    case Import::eCSV:
    case Import::eSDI:
    case Import::eKWFZ: {
        auto csv = std::make_unique<FeedImportCSV>();
        // Only the presets get ';' and their fixed columns here; plain CSV is configured
        // afterwards by importFile.
        if (format != Import::eCSV) {
            csv->setDelimiterChar(';');
            csv->assignColumns(presetColumns(format));
        }
        m_module = std::move(csv);
        break;
    }
    case Import::eQIF:
        m_module = std::make_unique<FeedImportQIF>();
        break;
    default:
        break;
    }
    // The format id goes to the module, which stores it with the session.
    if (m_module) m_module->setImportType(format);
    return m_module != nullptr;
}

bool ImportExternData::create(const std::string& fileName) {
    // A point in a folder's name is no extension.
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t dot = fileName.rfind('.');
    // A missing dot, or a last dot that comes before the last slash (as in dir.v2/file), means
    // plain CSV.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return create(Import::eCSV);
    const std::string extension = fileName.substr(dot + 1);
    // The comparison ignores case, so "QIF" also selects the QIF reader.
    for (const FileFormatInfo& format : getSupportedFileFormats())
        if (CrossPlatformApi::strCmpNoCase(extension.c_str(), format.extension.c_str()) == 0)
            return create(format.id);
    return create(Import::eCSV);
}

int ImportExternData::importFile(const ImportInputParams& params, char delimiter, ColumnAssignment* assignment) {
    try {
        // The century start is set up from the target before the file name is checked.
        if (params.targetNode) SmartDate::setupCenturyStart(params.targetNode);
        if (!params.fileName || !*params.fileName) return 0;
        // The result of create is not checked here; a missing module is caught a few steps below.
        create(std::string(params.fileName));
        // Only plain CSV takes the caller's assignment and delimiter; SDI and KWFZ keep their
        // presets.
        if (m_format == Import::eCSV) {
            if (assignment) assignColumns(*assignment);
            setDelimiterChar(delimiter);
        }
        // Returns before any reading when there is no module or no target node.
        if (!m_module || !params.targetNode) return 0;
        return m_module->importFile(params);
    } catch (...) {
        return 0;
    }
}

int ImportExternData::importElsterXmlFile(const ImportInputParams&) { return 0; }

// Reaches every module derived from ImportCSVInterface, the StarMoney reader included; any other
// module ignores the assignment.
void ImportExternData::assignColumns(const ColumnAssignment& assignment) {
    if (auto* csv = dynamic_cast<ImportCSVInterface*>(m_module.get())) csv->assignColumns(assignment);
}

void ImportExternData::setDelimiterChar(char delimiter) {
    // Only FeedImportCSV takes the delimiter, so StarMoney keeps its '|'.
    if (auto* csv = dynamic_cast<FeedImportCSV*>(m_module.get())) csv->setDelimiterChar(delimiter);
}

char ImportExternData::getBestDelimiter() const {
    const auto* csv = dynamic_cast<const FeedImportCSV*>(m_module.get());
    return csv ? csv->getBestDelimiter() : ',';
}

const char* ImportExternData::getErrorMsg() const { return m_module ? m_module->getErrorMsg() : nullptr; }

int ImportExternData::getLastImportedDataSetsCount() const {
    return m_module ? m_module->getLastImportedDataSetsCount() : 0;
}

int ImportExternData::getLastImportedSessionID() const { return m_module ? m_module->getLastImportedSessionID() : 0; }

const ImportRecordSet* ImportExternData::getLastSimulatedImport() const {
    // A static empty set, so that the answer is never null.
    static const ImportRecordSetImpl empty;
    return m_module ? m_module->getLastSimulatedImport() : &empty;
}

const char* ImportExternData::getFileExtension() const { return m_module ? m_module->getFileExtension() : nullptr; }
