/*
 * Reads the combo, conditional-help and explanation parts in stream order; their text pointers
 * point into the string table and live as long as it does.
 */
#include "app/DialogSystem/stream/SmallParts.h"

#include "app/DialogSystem/stream/ImportInfo.h"

void ComboInfo::import(ImportInfo* info) {
    m_first = info->getWord();
    m_second = info->getWord();
    m_szListItems = info->getString();
}

void CondHelp::import(ImportInfo* info) {
    m_szCondition = info->getString();
    m_helpPage = info->getWord();
}

void Explain::import(ImportInfo* info) {
    m_szText = info->getString();
    m_number = info->getWord();
}
