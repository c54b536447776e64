// A home-banking XML document, read as an account list and as a booking
// list.

#include "testkit/democontent/ImportBranch.h"
#include "testkit/fuzz/FuzzTarget.h"

#include "import/ImportHomeBankingData.h"
#include "import/XmlImportData.h"

namespace {

// The same XML is read both as an account list and as a booking list; the input passes if either
// reading takes it.
bool readHomeBanking(const std::uint8_t* data, std::size_t size) {
    democontent::ImportBranch branch;
    XmlImportData input;
    input.setImportTargetNode(branch.root());
    input.setXmlContent(reinterpret_cast<const char*>(data), size);
    ImportHomeBankingData reader;
    const bool accounts = reader.updateAccountList(input);
    const bool bookings = reader.importAccountingEntries(input);
    return accounts || bookings;
}

std::vector<std::string> documents() {
    // The first seed has one account and a booking list whose code and account number match it;
    // the second has version 1.3, an account with only a code, and an empty account.
    return {"<?xml version=\"1.0\"?><HomeBanking version=\"1.0\"><kontoliste><konto><blz>1</blz><ktonr>2</ktonr>"
            "<bezeichnung>Giro</bezeichnung></konto></kontoliste>"
            "<buchungsliste blz=\"1\" ktonr=\"2\"><buchung><id>B1</id><datum>05.03.2012</datum>"
            "<betrag>-45,00</betrag><steuerrelevant>1</steuerrelevant><notiz>n</notiz></buchung>"
            "</buchungsliste></HomeBanking>",
            "<HomeBanking version=\"1.3\"><kontoliste><konto><blz>3</blz></konto><konto/></kontoliste>"
            "</HomeBanking>"};
}

}  // namespace

JVX_FUZZ_TARGET(homebanking, readHomeBanking, documents)
