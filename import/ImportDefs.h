#pragma once
// The names the bank-statement import shares with its callers: the booking
// columns, the columns of a home-banking booking, the supported formats and
// the column assignment that a caller hands to the CSV reader.

namespace Import {

// The seven booking columns, by their data-model names; 7 is no column.
enum E_ColumnIndex : int {
    eEmpfaenger = 0,
    eKategorie = 1,
    eUnterkategorie = 2,
    eVerwendungszweck = 3,
    eBuchungstext = 4,
    eDatum = 5,
    eBetrag = 6,
    eNoColumn = 7
};
constexpr int kColumnCount = 7;

// The columns of a booking of the home-banking XML.
enum E_HBColumnIndex : int {
    eHBBuchungsID = 0,
    eHBBuchungsDatum = 1,
    eHBValutaDatum = 2,
    eHBGVCode = 3,
    eHBBetrag = 4,
    eHBVerwendungszweck = 5,
    eHBSteuerrelevant = 6,
    eHBEmpfaenger = 7,
    eHBNotiz = 8,
    eHBKategorie = 9
};

// The file formats by id; 4 is not used, 99 means none chosen yet.
enum E_SupportedImportFormats : int {
    eStarMoney = 0,
    eCSV = 1,
    eQIF = 2,
    eSDI = 3,
    eKWFZ = 5,
    eNoFormat = 99
};

// The data-model name of a booking column (0 to 6); null above.
const char* getColumnNameForIndex(int index);
// The data-model name of a home-banking column (0 to 9); null above.
const char* getColumnNameForHBIndex(int index);
// The booking column of exactly that name; eNoColumn for any other text.
E_ColumnIndex getColumnIndexForName(const char* name);

}  // namespace Import

// Which input column of a delimited file goes into which booking column:
// the pairs in use come first; the first pair that matches wins. A count of
// -1 means that nothing has been assigned.
struct ColumnAssignment {
    struct Pair {
        int inputColumn = 0;
        Import::E_ColumnIndex target = Import::eNoColumn;
    };
    Pair pairs[Import::kColumnCount];
    int count = -1;
};
