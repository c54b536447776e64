#pragma once
// The order in which the sorted position lists of tables and lists
// (tblGetSortedList, listGetSortedIndexList) sort values: a value and its
// 1-based position, sorted ascending by value, equal values in the order of
// their positions.
//
// Values compare as the rows of a sorted table do (TableSortElement): kinds
// that cannot be compared with each other go by a fixed rank of their kinds,
// INT and DOUBLE compare by number, equal values keep their positions. In
// addition the invalid value goes after every other value, so a key that
// could not be computed ends up at the back of a list of positions. Every
// two entries thus have one definite order, whatever the mix of kinds, and
// the sort is stable and deterministic.

#include "datamodel/model/NodeTable.h"

#include <cstdint>
#include <utility>
#include <vector>

// One entry of a sort: the value and its position.
struct dd_dt : TableSortElement {
    dd_dt(DataType value, std::uint16_t position) {
        m_key = std::move(value);
        m_position = position;
    }
    const DataType& value() const { return m_key; }

    // -1 when a goes before b, else 1; never 0, also for equal values.
    static int compareQSort(const dd_dt& a, const dd_dt& b);
};

// Sorts the entries stably by dd_dt::compareQSort. Neighbours that the
// value operators take as equal (numbers that differ by less than their
// comparison tolerance) then keep the order of their positions, as equal
// values do.
void sortEntries(std::vector<dd_dt>& entries);
