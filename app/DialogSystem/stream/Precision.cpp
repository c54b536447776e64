#include "app/DialogSystem/stream/Precision.h"

#include "app/DialogSystem/stream/ImportInfo.h"

// A failed read gives 0, which means 8 and 2 digits.
void Precision::import(ImportInfo* info) { m_word = info->getWord(); }
