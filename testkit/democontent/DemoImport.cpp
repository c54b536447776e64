/*
 * Builds the schema branch that holds imported bank data, and produces five sample bank files in
 * different text layouts that it writes into the sample folder. `importBranch` registers a row
 * template for each of its four tables through `schema.definition`, nesting the account bookings
 * inside the accounts table. Each sample's bytes come from a generator that assembles CR LF text
 * and passes the whole text through `w1252`. `importSamples` pairs those bytes with the number of
 * bookings and the title-line flag. `writeImportSamples` creates the folder and then writes the
 * samples in order, stopping at the first failure.
 */
#include "testkit/democontent/DemoImport.h"

#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "testkit/SchemaBuilder.h"

#include <QDir>
#include <QFile>

#include <iterator>

namespace democontent {

// The account-bookings template is defined before the accounts template because the accounts row
// holds it as its "DataSets" table. The two counters start at "1", and a session's "ImportTyp"
// defaults to "99".
testkit::SchemaNode importBranch(testkit::SchemaBuilder& schema) {
    using N = testkit::SchemaNode;
    testkit::SchemaTable sessions;
    sessions.rowTemplate = schema.definition(
        N::record("Importsession", {N::date("ImportDatum"), N::string("ImportInfo"), N::integer("ImportID"),
                                    N::integer("ImportTyp", "99"), N::string("ImportFileName"),
                                    N::boolean("IsSelectedInGUI")}));
    testkit::SchemaTable bookings;
    bookings.rowTemplate = schema.definition(N::record(
        "DataSet", {N::integer("UniqueID"), N::string("Empfaenger"), N::string("Kategorie"),
                    N::string("Unterkategorie"), N::string("Verwendungszweck"), N::string("Buchungstext"),
                    N::date("Datum"), N::currency("Betrag"), N::boolean("IstImportiert"), N::integer("ImportID")}));
    testkit::SchemaTable accountBookings;
    accountBookings.rowTemplate = schema.definition(N::record(
        "Buchung", {N::integer("UniqueID"), N::string("BuchungsID"), N::date("BuchungsDatum"), N::date("ValutaDatum"),
                    N::string("GVCode"), N::currency("Betrag"), N::string("Verwendungszweck"),
                    N::boolean("Steuerrelevant"), N::string("Empfaenger"), N::string("Notiz"), N::string("Kategorie"),
                    N::integer("Status")}));
    testkit::SchemaTable accounts;
    accounts.rowTemplate = schema.definition(N::record(
        "Konto", {N::string("Bezeichnung"), N::string("BLZ"), N::string("KtoNummer"), N::boolean("IsSelectedInGUI"),
                  N::boolean("IsSelectedForImport"), N::boolean("ExistsInHB"), N::integer("ImportTyp"),
                  N::date("LetztesImportDatum"), N::string("LetzteBuchungsId"), N::integer("NeueBuchungen"),
                  N::table("DataSets", accountBookings)}));
    return N::record("ImportExternalData",
                     {N::integer("NextUniqueID", "1"), N::integer("NextImportID", "1"), N::date("LetztesImportDatum"),
                      N::boolean("NeueDatenVorhanden"), N::boolean("HomeBankingAvailable"),
                      N::table("Importsessions", sessions), N::table("DataSets", bookings),
                      N::table("HomeBankingImport", accounts)});
}

namespace {

// All fields are text exactly as it appears in the CSV. Amounts carry their sign and German
// separators, as in "-1.234,56".
struct Booking {
    const char* date;
    const char* payee;
    const char* text;
    const char* purpose;
    const char* category;
    const char* subcategory;
    const char* amount;
};

// Twelve bookings of the first quarter.
const Booking kBookings[] = {
    {"02.01.2026", "Stadtwerke Musterstadt", "Lastschrift", "Abschlag Strom; Kundennr. 4711", "Haushalt", "Strom",
     "-85,00"},
    {"05.01.2026", "Hausverwaltung Sonnig", "Dauerauftrag", "Miete Januar", "Wohnen", "Miete", "-1.234,56"},
    {"15.01.2026", "Arbeitgeber GmbH", "Gutschrift", "Gehalt Januar", "Einnahmen", "Gehalt", "3.456,78"},
    {"20.01.2026", "Apotheke am Markt", "Kartenzahlung", "Rezeptgebühr", "Gesundheit", "Apotheke", "-12,50"},
    {"02.02.2026", "Stadtwerke Musterstadt", "Lastschrift", "Abschlag Strom; Kundennr. 4711", "Haushalt", "Strom",
     "-85,00"},
    {"05.02.2026", "Hausverwaltung Sonnig", "Dauerauftrag", "Miete Februar", "Wohnen", "Miete", "-1.234,56"},
    {"10.02.2026", "Kirchenkasse St. Peter", "Überweisung", "Spende \"Orgel\"", "Spenden", "", "-100,00"},
    {"16.02.2026", "Arbeitgeber GmbH", "Gutschrift", "Gehalt Februar", "Einnahmen", "Gehalt", "3.456,78"},
    {"28.02.2026", "Versicherung AG", "Lastschrift", "Haftpflicht 2026", "Versicherungen", "Haftpflicht", "-64,90"},
    {"02.03.2026", "Stadtwerke Musterstadt", "Lastschrift", "Abschlag Strom; Kundennr. 4711", "Haushalt", "Strom",
     "-85,00"},
    {"05.03.2026", "Hausverwaltung Sonnig", "Dauerauftrag", "Miete März", "Wohnen", "Miete", "-1.234,56"},
    {"12.03.2026", "Buchhandlung Lesezeichen", "Kartenzahlung", "Fachbuch Steuerrecht", "", "", "-39,90"},
};

// A field in double quotes, doubling the quotes inside.
std::string quotedField(const std::string& text) {
    // Worked example: Spende "Orgel" becomes "Spende ""Orgel""", so quotes inside the field stay
    // part of it.
    std::string field = "\"";
    for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

// The booking date fills both the booking-day and value-day columns, and the currency is always
// EUR. An empty category or subcategory leaves two adjacent separators. The purpose is quoted
// because it can hold a ";" itself, as in the electricity rows.
std::string bankCsv() {
    std::string csv = "Buchungstag;Wertstellung;Empfänger;Buchungstext;Verwendungszweck;Kategorie;Unterkategorie;"
                      "Betrag;Währung\r\n";
    for (const Booking& b : kBookings) {
        csv += std::string(b.date) + ";" + b.date + ";" + b.payee + ";" + b.text + ";" + quotedField(b.purpose) + ";" +
               b.category + ";" + b.subcategory + ";" + b.amount + ";EUR\r\n";
    }
    return w1252(csv);
}

// Three records, each closed by "^", which matches the count 3 in `importSamples`. Unlike the CSV,
// dates are month/day/year and amounts use a decimal point.
std::string qif() {
    return w1252(
        "!Type:Bank\r\n"
        "D01/15/2026\r\nT-49.90\r\nPFitnessstudio\r\nMMitgliedsbeitrag Januar\r\nLGesundheit:Sport\r\n^\r\n"
        "D02/03/2026\r\nT-230.00\r\nPZahnarztpraxis Dr. Weiß\r\nMEigenanteil Krone\r\nLGesundheit:Zahnarzt\r\n"
        "^\r\n"
        "D03/01/2026\r\nT1,250.00\r\nPFinanzamt\r\nMErstattung 2024\r\nLSteuern\r\n^\r\n");
}

// Traced against the title line's 21 columns: date, payee, amount, EUR and the purpose (VWZ1) give
// five fields. The loop adds 13 empty fields (VWZ2 to VWZ14). Then come Buchungstext and
// Kategorie, and the trailing "|" leaves Unterkat empty. Changing the loop bounds shifts every
// later column.
std::string starMoneyLine(const std::string& date, const std::string& payee, const std::string& amount,
                          const std::string& purpose, const std::string& text, const std::string& category) {
    std::string line = date + "|" + payee + "|" + amount + "|EUR|" + purpose;
    for (int i = 2; i <= 14; ++i) line += "|";
    return line + "|" + text + "|" + category + "|\r\n";
}

// The title names VWZ1 to VWZ14 in a loop, so it stays aligned with `starMoneyLine`. Two rows
// follow, which is why the count is 2 and the title flag is true.
std::string starMoney() {
    std::string ssx = "BuchDatum|AgName1|Betrag|BtgWaehr";
    for (int i = 1; i <= 14; ++i) ssx += "|VWZ" + std::to_string(i);
    ssx += "|Buchungstext|Kategorie|Unterkat\r\n";
    ssx += starMoneyLine("07.01.2026", "Kita Sonnenschein", "-180,00", "Betreuung Januar", "Lastschrift",
                         "Kinderbetreuung");
    ssx += starMoneyLine("07.02.2026", "Kita Sonnenschein", "-180,00", "Betreuung Februar", "Lastschrift",
                         "Kinderbetreuung");
    return w1252(ssx);
}

// No title line. Each row's columns are text, amount, date, payee, category, subcategory and
// booking text.
std::string sdi() {
    return w1252(
        "Fahrtkosten Januar;-96,00;31.01.2026;Verkehrsbetriebe;Werbungskosten;Fahrten;Monatskarte\r\n"
        "Arbeitsmittel;-249,00;14.02.2026;Elektromarkt;Werbungskosten;Arbeitsmittel;Kartenzahlung\r\n"
        "Fortbildung;-320,00;09.03.2026;Akademie Süd;Werbungskosten;Fortbildung;Überweisung\r\n");
}

// One title line and two numbered rows, all on the same account.
std::string kwfz() {
    return w1252(
        "Nr;Konto;BLZ;Art;Status;Datum;Valuta;Buchungstext;Verwendungszweck;Empfänger;Betrag;Währung;Kategorie;"
        "Unterkategorie\r\n"
        "1;1234;10020030;B;OK;20.01.2026;20.01.2026;Lastschrift;Beitrag 2026;Gewerkschaft;-144,00;EUR;"
        "Werbungskosten;Beiträge\r\n"
        "2;1234;10020030;B;OK;03.03.2026;03.03.2026;Überweisung;Steuerberatung;Lohnsteuerhilfe e.V.;-95,00;EUR;"
        "Sonderausgaben;Steuerberatung\r\n");
}

}  // namespace

// Only the CSV count follows its data automatically, through `std::size(kBookings)`. The other
// counts are literals that must match the rows their generators write.
std::vector<SampleFile> importSamples() {
    return {{"Kontoauszug.csv", bankCsv(), static_cast<int>(std::size(kBookings)), true},
            {"Gesundheit.qif", qif(), 3, false},
            {"Kinderbetreuung.ssx", starMoney(), 2, true},
            {"Werbungskosten.sdi", sdi(), 3, false},
            {"Beitraege.kwfz", kwfz(), 2, true}};
}

// The folder path first goes through `CrossPlatformApi::fileSystemEncoding`. `mkpath` also
// succeeds when the folder already exists.
bool writeImportSamples(const std::string& programFolder, std::string& error) {
    const QDir folder(QString::fromStdString(CrossPlatformApi::fileSystemEncoding(programFolder)));
    if (!folder.mkpath(kSampleFolder)) {
        error = std::string("Ordner nicht anlegbar: ") + kSampleFolder;
        return false;
    }
    for (const SampleFile& sample : importSamples()) {
        QFile file(folder.filePath(QString(kSampleFolder) + "/" + sample.name));
        // Truncation replaces any earlier content. A write shorter than the bytes counts as a
        // failure.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(sample.bytes.data(), static_cast<qint64>(sample.bytes.size())) !=
                static_cast<qint64>(sample.bytes.size())) {
            // Files written before the failing one stay on disk; `error` is set only on this path
            // and on the folder failure.
            error = std::string("Beispieldatei nicht schreibbar: ") + sample.name;
            return false;
        }
    }
    return true;
}

}  // namespace democontent
