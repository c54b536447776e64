/*
 * Opens one numbered entry of the recent-files list. The number is read as an INT in parametrize,
 * and only its low 16 bits are kept. Each query reads the list from TaxCaseAccess afresh, so
 * visibility, caption and execution follow the list as it changes. Numbers count from 1; 0 or one
 * past the end makes the command invisible, gives it an empty caption and makes execute fail
 * without asking anything.
 */
#include "app/commands/CommandOpenRecentFileQT.h"

#include "app/Core/TaxCaseAccess.h"
#include "app/commands/CommandParameters.h"
#include "app/commands/FileCommandTexts.h"
#include "services/Encoding.h"

#include <vector>

CommandOpenRecentFileQT::CommandOpenRecentFileQT(const std::string& name) : Command(name, FileCommandTexts::cGroup) {
    // The base starts with parameter value 0, which its parameter text reports as "0" and which no
    // entry matches.
    setParameterValues(DataType(0));
}

Command* CommandOpenRecentFileQT::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandOpenRecentFileQT(newName), parameters);
}

bool CommandOpenRecentFileQT::parametrize(DataType* parameters) {
    if (!CommandParameters::isKind(parameters, DataType::INT)) return false;
    // 0x10002 becomes entry 2, while the stored parameter values keep the full INT.
    m_number = static_cast<std::uint16_t>(parameters->getLong() & 0xFFFF);
    setParameterValues(*parameters);
    return true;
}

std::string CommandOpenRecentFileQT::entry() const {
    const std::vector<std::string> files = TaxCaseAccess::theInstance().recentFiles();
    // Entry N is files[N - 1]; 0 or a number past the end gives an empty path.
    if (m_number == 0 || m_number > files.size()) return std::string();
    return files[m_number - 1U];
}

bool CommandOpenRecentFileQT::isVisible() const {
    if (TaxCaseAccess::theInstance().isPartnerEdition()) return false;
    return m_number >= 1 && m_number <= TaxCaseAccess::theInstance().recentFiles().size();
}

std::string CommandOpenRecentFileQT::getCaption() const {
    if (m_number == 0 || m_number > TaxCaseAccess::theInstance().recentFiles().size()) return std::string();
    const std::string path = entry();
    // Only "/" splits; a name without one is shown whole, as in "&2 Schulze.stf".
    const std::string::size_type slash = path.rfind('/');
    // Entry 1 "/daten/2023/Meier.stf" gives "&1 Meier.stf"; the "&" marks the menu mnemonic.
    return "&" + std::to_string(m_number) + " " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string CommandOpenRecentFileQT::getDescription() const { return w1252("Datei aus der MRU-Liste öffnen"); }

std::string CommandOpenRecentFileQT::getParameters() const { return "INT DateiNummer"; }

bool CommandOpenRecentFileQT::execute() {
    TaxCaseAccess& taxCase = TaxCaseAccess::theInstance();
    // Checked before prepareForClose, so an out-of-range number asks the user nothing.
    if (m_number == 0 || m_number > taxCase.recentFiles().size()) return false;
    if (!taxCase.prepareForClose()) return false;
    const std::string path = entry();
    return !path.empty() && taxCase.openCase(path, false);
}
