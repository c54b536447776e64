#include "testkit/democontent/DemoImport.h"

#include "testkit/SchemaBuilder.h"

namespace democontent {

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

}  // namespace democontent
