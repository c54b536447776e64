#include "datamodel/interpreter/builtins/DMInterpreterSortOrder.h"

#include <algorithm>

int dd_dt::compareQSort(const dd_dt& a, const dd_dt& b) {
    const bool invalidA = a.m_key.getType() == DataType::INVALID;
    const bool invalidB = b.m_key.getType() == DataType::INVALID;
    if (invalidA != invalidB) return invalidA ? 1 : -1;
    return TableSortElement::compareQSort(a, b);
}

void sortEntries(std::vector<dd_dt>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const dd_dt& a, const dd_dt& b) { return dd_dt::compareQSort(a, b) < 0; });
    // The order above compares numbers exactly, so that it stays a strict
    // order; a sum such as 0.1 + 0.2 and the literal 0.3 are still one
    // value to the language and go by position.
    auto byPosition = [](const dd_dt& a, const dd_dt& b) { return a.m_position < b.m_position; };
    for (auto first = entries.begin(); first != entries.end();) {
        auto last = first + 1;
        while (last != entries.end() && (last - 1)->value() == last->value()) ++last;
        if (last - first > 1) std::sort(first, last, byPosition);
        first = last;
    }
}
