/*
 * Maps one split StarMoney line onto the seven booking columns: the fourteen purpose fields are
 * joined into one, quotes are stripped from the text fields, and date and amount are passed on as
 * read. The first line of the file is treated as the title row.
 */
#include "import/FeedImportStarMoney.h"

#include <string>

namespace {

// Field positions of the export.
constexpr int kDate = 0, kPayee = 1, kAmount = 2, kFirstPurpose = 4, kLastPurpose = 17, kBookingText = 18,
              kCategory = 19, kSubcategory = 20;

}  // namespace

bool FeedImportStarMoney::importRowIntoTable(char** columns, int, int processedRows) {
    // The first line (processedRows 0) is passed as header to every cell, so setColumnVal marks it
    // to be skipped instead of writing a booking.
    const bool header = processedRows == 0;
    std::string purpose;
    // Fields 4 to 17, fourteen in all, are joined with no separator between them; the joined text
    // is stripped once more below.
    for (int i = kFirstPurpose; i <= kLastPurpose; ++i) purpose += stripQuotes(columns[i]);
    startRow(Import::kColumnCount, header);
    const std::pair<const char*, std::string> values[] = {
        {"Empfaenger", stripQuotes(columns[kPayee])},
        {"Kategorie", stripQuotes(columns[kCategory])},
        {"Unterkategorie", stripQuotes(columns[kSubcategory])},
        {"Verwendungszweck", stripQuotes(purpose.c_str())},
        {"Buchungstext", stripQuotes(columns[kBookingText])},
        {"Datum", columns[kDate]},
        {"Betrag", columns[kAmount]}};
    // Stops at the first refused value; setColumnVal has then already removed and reported the
    // row.
    for (const auto& [name, text] : values)
        if (!setColumnVal(m_currentRow, name, text.c_str(), header)) return false;
    return true;
}
