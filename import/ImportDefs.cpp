/*
 * Looks up the fixed data-model column names by index and back again; an index outside the tables
 * gives null, and an unknown name gives eNoColumn.
 */
#include "import/ImportDefs.h"

#include <cstring>

namespace Import {

namespace {

// The order follows E_ColumnIndex, so an index is the position of its name.
const char* const kColumnNames[kColumnCount] = {"Empfaenger",       "Kategorie",    "Unterkategorie",
                                                "Verwendungszweck", "Buchungstext", "Datum",
                                                "Betrag"};
const char* const kHBColumnNames[10] = {"BuchungsID", "BuchungsDatum",    "ValutaDatum",    "GVCode",
                                        "Betrag",     "Verwendungszweck", "Steuerrelevant", "Empfaenger",
                                        "Notiz",      "Kategorie"};

}  // namespace

const char* getColumnNameForIndex(int index) {
    return index >= 0 && index < kColumnCount ? kColumnNames[index] : nullptr;
}

const char* getColumnNameForHBIndex(int index) { return index >= 0 && index < 10 ? kHBColumnNames[index] : nullptr; }

// Names are compared exactly and case-sensitively, so "datum" gives eNoColumn.
E_ColumnIndex getColumnIndexForName(const char* name) {
    if (!name) return eNoColumn;
    for (int i = 0; i < kColumnCount; ++i)
        if (std::strcmp(name, kColumnNames[i]) == 0) return static_cast<E_ColumnIndex>(i);
    return eNoColumn;
}

}  // namespace Import
