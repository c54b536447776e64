// The texts typed earlier that single-line fields offer again: kept in the
// order they were first typed, stored in the tax file and fed from the
// tax-saving tips of each shown dialog.

#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DulmarTipps.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"

#include <algorithm>

namespace {
// Names both the application feature and the "DialogEinstellungen" setting. The list is stored and
// loaded only while the feature is enabled and the setting is exactly 1.
const char* const kSwitchName = "AutoCompletionListEnabled";

// Looked up again on every call, so it always refers to the data manager's current tax file. It
// can return null, and every caller then returns without doing anything.
Node* storageNode() { return cDataManagement::theInstance()->GetNode(NDX(DialogSystem::kAutoCompletionListPath)); }
}  // namespace

const char* const DialogSystem::kAutoCompletionListPath = "/.System.Program.DialogSystem.AutoCompletionList";

// A negative configured minimum counts as 0. With the default of 3, "ab" is dropped and "abc" is
// kept. This method does not check whether storing is switched on.
void DialogSystem::insertAutoCompletionText(const std::string& text) {
    const int minLength = cConfiguration::theInstance()->GetInt("DialogEinstellungen", "AutoCompletionMinLength", 3);
    if (text.size() < static_cast<std::size_t>(std::max(minLength, 0))) return;
    // The set rejects a text it already holds, so the vector keeps each text once, in the order it
    // was first inserted.
    if (!m_autoCompletionTexts.insert(text).second) return;
    m_autoCompletionList.push_back(text);
}

void DialogSystem::removeAutoCompletionText(const std::string& text) {
    // The set decides whether the text is present at all. The vector is searched only when the set
    // held the text.
    if (m_autoCompletionTexts.erase(text) == 0) return;
    m_autoCompletionList.erase(std::remove(m_autoCompletionList.begin(), m_autoCompletionList.end(), text),
                               m_autoCompletionList.end());
}

// Both containers are cleared together so that the set and the vector always hold the same texts.
void DialogSystem::clearAutoCompletionList() {
    m_autoCompletionList.clear();
    m_autoCompletionTexts.clear();
}

bool DialogSystem::isAutoCompletionStored() {
    return ApplicationFeatures::theInstance()->featureEnabled(kSwitchName) &&
           cConfiguration::theInstance()->GetInt("DialogEinstellungen", kSwitchName, 0) == 1;
}

void DialogSystem::saveAutoCompletionList() {
    if (!isAutoCompletionStored()) return;
    Node* node = storageNode();
    if (!node) return;
    // The entries are Windows-1252 already; they are stored as they are.
    std::string joined;
    // The entries are joined by newlines with no trailing newline. For example, {"abc", "Miete"}
    // becomes "abc\nMiete", and an empty list becomes an empty string.
    for (std::size_t i = 0; i < m_autoCompletionList.size(); ++i) {
        if (i != 0) joined += '\n';
        joined += m_autoCompletionList[i];
    }
    node->set(DataType(joined), NDX(), 0);
}

void DialogSystem::loadAutoCompletionList() {
    if (!isAutoCompletionStored()) return;
    Node* node = storageNode();
    if (!node) return;
    const DataType stored = node->get();
    // A value that is not a string leaves the current list untouched. Otherwise the list is
    // replaced.
    if (stored.getType() != DataType::STRING) return;
    clearAutoCompletionList();
    const std::string text = stored.getString();
    if (text.empty()) return;
    std::size_t start = 0;
    // Splits the text at each newline. For "abc\nMiete": end=3 pushes "abc" and sets start=4, then
    // end=npos pushes "Miete" and stops. Loaded entries skip the minimum-length check.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        m_autoCompletionList.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        m_autoCompletionTexts.insert(m_autoCompletionList.back());
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void DialogSystem::insertDialogTips(unsigned int dialogId) {
    if (!isAutoCompletionStored()) return;
    // The tips object is created on first use and then kept for later dialogs.
    if (!m_pTips) m_pTips = std::make_unique<DulmarTipps>();
    // Each tip goes through insertAutoCompletionText, so the length and duplicate rules apply to
    // tips as well.
    for (const std::string& tip : m_pTips->getDulmarTipps(static_cast<int>(dialogId))) insertAutoCompletionText(tip);
}

// The list is written into the file's node before the file is saved, so it is saved with the file.
void DialogSystem::notifyBeginSaveFile(TaxDocument*) { saveAutoCompletionList(); }

// After a file is loaded, its stored list replaces the texts held in memory.
void DialogSystem::notifyLoadFileSuccess(TaxDocument*) { loadAutoCompletionList(); }

// A new file also reloads the list, which clears it when the new file's node holds an empty
// string.
void DialogSystem::notifyNewFileSuccess(TaxDocument*) { loadAutoCompletionList(); }
