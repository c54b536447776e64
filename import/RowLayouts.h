#pragma once
// The column slots of one split line. An open layout reads at most 49
// columns and ignores the rest of a longer line; a fixed layout takes only
// lines of exactly its number of columns.

// Any delimited booking list.
struct UnknownRowInfo {
    static constexpr int kSlots = 50;
    static constexpr bool kLenient = true;
    static constexpr int kMaxColumns = kSlots - 1;
    char* columns[kSlots];
};

// The StarMoney export: date, payee, amount, currency, fourteen purpose
// lines, booking text, category and subcategory.
struct ImportDataSetStartMoney {
    static constexpr int kSlots = 21;
    static constexpr bool kLenient = false;
    static constexpr int kMaxColumns = kSlots;
    char* columns[kSlots];
};
