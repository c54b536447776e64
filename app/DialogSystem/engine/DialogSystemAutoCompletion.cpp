#include "app/Core/Configuration.h"
#include "app/DialogSystem/engine/DialogSystem.h"

#include <algorithm>

void DialogSystem::insertAutoCompletionText(const std::string& text) {
    const int minLength = cConfiguration::theInstance()->GetInt("DialogEinstellungen", "AutoCompletionMinLength", 3);
    if (text.size() < static_cast<std::size_t>(std::max(minLength, 0))) return;
    if (std::find(m_autoCompletionList.begin(), m_autoCompletionList.end(), text) != m_autoCompletionList.end()) return;
    m_autoCompletionList.push_back(text);
}

void DialogSystem::removeAutoCompletionText(const std::string& text) {
    m_autoCompletionList.erase(std::remove(m_autoCompletionList.begin(), m_autoCompletionList.end(), text),
                               m_autoCompletionList.end());
}
