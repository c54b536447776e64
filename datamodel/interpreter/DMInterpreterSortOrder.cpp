/*
 * Sorts entries by key, keeps entries that compare equal in their input order, and puts INVALID
 * keys last.
 */
#include "datamodel/interpreter/DMInterpreterSortOrder.h"

#include <algorithm>

int dd_dt::compareQSort(const dd_dt& a, const dd_dt& b) {
    const bool invalidA = a.m_key.getType() == DataType::INVALID;
    const bool invalidB = b.m_key.getType() == DataType::INVALID;
    // When exactly one key is INVALID, that entry goes behind; otherwise the base comparison
    // decides.
    if (invalidA != invalidB) return invalidA ? 1 : -1;
    return TableSortElement::compareQSort(a, b);
}

void sortEntries(std::vector<dd_dt>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const dd_dt& a, const dd_dt& b) { return dd_dt::compareQSort(a, b) < 0; });
}
