// Home-banking XML: the account list, the bookings of one account, and the
// documents that are refused.

#include "testkit/democontent/ImportBranch.h"

#include "import/ImportHomeBankingData.h"
#include "import/XmlImportData.h"

#include "services/DMDate.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

namespace {

// Feeds home-banking XML held in strings to ImportHomeBankingData and reads the results back from
// the HomeBankingImport table of a demo import branch. The helpers build account-list and
// booking-list documents, and the fixture wraps each one in an XmlImportData aimed at the branch
// root. An account list has to come first, because bookings are matched to an account by bank code
// and number. The tests cover adding and marking accounts, the fields a booking writes, a booking
// that cannot be written, and the message given for each refused document.
std::string accountList(const std::string& accounts, const std::string& version = "1.0") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><HomeBanking version=\"" + version + "\"><kontoliste>" +
           accounts + "</kontoliste></HomeBanking>";
}
std::string account(const std::string& bankCode, const std::string& number, const std::string& name) {
    return "<konto><blz>" + bankCode + "</blz><ktonr>" + number + "</ktonr><bezeichnung>" + name +
           "</bezeichnung></konto>";
}
std::string bookingList(const std::string& bankCode, const std::string& number, const std::string& bookings) {
    return "<HomeBanking version=\"1.2\"><buchungsliste blz=\"" + bankCode + "\" ktonr=\"" + number + "\">" +
           bookings + "</buchungsliste></HomeBanking>";
}

// The XML is kept in m_text so that the pointer given to setXmlContent stays valid after input()
// returns, and each input() call replaces the text held there.
class HomeBankingTest : public ::testing::Test {
protected:
    bool accounts(const std::string& xml) { return reader.updateAccountList(input(xml)); }
    bool bookings(const std::string& xml) { return reader.importAccountingEntries(input(xml)); }
    XmlImportData input(const std::string& xml) {
        m_text = xml;
        XmlImportData data;
        data.setImportTargetNode(branch.root());
        data.setXmlContent(m_text.c_str(), static_cast<unsigned long>(-1));
        return data;
    }
    std::string error() const { return reader.getErrorMsg(); }
    // Reads a field of the account in 1-based row account, as in field(1, "DataSets.2.Notiz").
    DataType field(int account, const std::string& path) const {
        return branch.value("HomeBankingImport." + std::to_string(account) + "." + path);
    }

    democontent::ImportBranch branch;
    ImportHomeBankingData reader;

private:
    std::string m_text;
};

// Both accounts share a bank code and differ in number, and each row gets ImportTyp 6 and is
// marked as present.
TEST_F(HomeBankingTest, TheAccountListCreatesAccountsAndMarksThoseThatAreGone) {
    ASSERT_TRUE(accounts(accountList(account("10020030", "1234", "Girokonto") + account("10020030", "99", "Tagesgeld"))))
        << error();
    ASSERT_EQ(branch.rows("HomeBankingImport"), 2);
    for (int row : {1, 2}) {
        EXPECT_EQ(field(row, "ImportTyp").getInt(), 6);
        EXPECT_TRUE(field(row, "ExistsInHB").getBool());
    }
    EXPECT_EQ(field(2, "Bezeichnung").getString(), "Tagesgeld");

    // A second list naming only account 99 renames that account in place and adds no row, while
    // the account left out gets ExistsInHB cleared.
    ASSERT_TRUE(accounts(accountList(account("10020030", "99", "Tagesgeld neu"))));
    EXPECT_EQ(branch.rows("HomeBankingImport"), 2) << "a known account is found again";
    EXPECT_FALSE(field(1, "ExistsInHB").getBool());
    EXPECT_TRUE(field(2, "ExistsInHB").getBool());
    EXPECT_EQ(field(2, "Bezeichnung").getString(), "Tagesgeld neu");
}

TEST_F(HomeBankingTest, BookingsGoIntoTheirAccountWithTheAccountsImportInformation) {
    ASSERT_TRUE(accounts(accountList(account("10020030", "1234", "Girokonto"))));
    // The first booking fills most fields, while the second gives only an id, an amount and a
    // note, to show which fields stay empty.
    const std::string first =
        "<buchung><id>B1</id><datum>05.03.2012</datum><valuta>06.03.2012</valuta><gvcode>005</gvcode>"
        "<betrag>-45,00</betrag><verwendungszweck>Strom</verwendungszweck><steuerrelevant>1</steuerrelevant>"
        "<empfaenger>Stadtwerke Müller</empfaenger><kategorie>Haushalt</kategorie></buchung>";
    const std::string second = "<buchung><id>B2</id><betrag>10</betrag><notiz>privat</notiz></buchung>";
    ASSERT_TRUE(bookings(bookingList("10020030", "1234", first + second))) << error();
    ASSERT_EQ(branch.rows("HomeBankingImport.1.DataSets"), 2);
    EXPECT_EQ(field(1, "DataSets.1.BuchungsID").getString(), "B1");
    EXPECT_EQ(field(1, "DataSets.1.ValutaDatum").getDate().Hash(), DMDate(6u, 3u, 2012u).Hash());
    EXPECT_DOUBLE_EQ(field(1, "DataSets.1.Betrag").getCurrency(), -45.0);
    EXPECT_TRUE(field(1, "DataSets.1.Steuerrelevant").getBool());
    // The name is stored after conversion, so the expected value is passed through w1252 as well.
    EXPECT_EQ(field(1, "DataSets.1.Empfaenger").getString(), w1252("Stadtwerke Müller"));
    EXPECT_EQ(field(1, "DataSets.1.Notiz").getString(), "") << "no note, nothing written";
    EXPECT_EQ(field(1, "DataSets.2.Notiz").getString(), "privat");
    EXPECT_EQ(field(1, "DataSets.2.UniqueID").getInt(), 2);
    // LetzteBuchungsId takes the id of the last booking in the document, and NeueBuchungen takes
    // their count.
    EXPECT_EQ(field(1, "LetzteBuchungsId").getString(), "B2");
    EXPECT_EQ(field(1, "NeueBuchungen").getInt(), 2);
    EXPECT_FALSE(field(1, "LetztesImportDatum").getDate().isEmpty());
}

TEST_F(HomeBankingTest, ABookingThatCannotBeWrittenWholeLeavesNoRow) {
    ASSERT_TRUE(accounts(accountList(account("1", "2", "Konto"))));
    const std::string good = "<buchung><id>B1</id><betrag>1</betrag></buchung>";
    const std::string bad = "<buchung><id>B2</id><betrag>2000000000000</betrag></buchung>";
    // The bad amount fails the call: the good booking before it stays, the one after it is never
    // written, and NeueBuchungen is not updated.
    EXPECT_FALSE(bookings(bookingList("1", "2", good + bad + good)));
    EXPECT_EQ(branch.rows("HomeBankingImport.1.DataSets"), 1);
    EXPECT_EQ(field(1, "NeueBuchungen").getInt(), 0) << "the account's information stays as it was";
}

// Each refused document returns false and leaves its reason in getErrorMsg.
TEST_F(HomeBankingTest, RefusedDocumentsSayWhy) {
    ASSERT_TRUE(accounts(accountList(account("1", "2", "Konto"))));
    // Version 2.0 and an unknown root element give the unknown-version text, version "1" gives the
    // other version text, and an empty list or a missing kontoliste gives "no accounts".
    const std::pair<std::string, std::string> accountCases[] = {
        {accountList(account("1", "2", "K"), "2.0"), "Die XML-Datei hat eine unbekannte Versionsnummer."},
        {"<Banking version=\"1.0\"><kontoliste/></Banking>", "Die XML-Datei hat eine unbekannte Versionsnummer."},
        {accountList(account("1", "2", "K"), "1"), "Die XML-Datei hat eine Keine Versionsnummer."},
        {accountList(""), "Keine Konten vorhanden."},
        {"<HomeBanking version=\"1.0\"/>", "Keine Konten vorhanden."},
    };
    for (const auto& [xml, message] : accountCases) {
        SCOPED_TRACE(xml);
        EXPECT_FALSE(accounts(xml));
        EXPECT_EQ(error(), message);
    }
    // The account with bank code 9 and number 9 was never created by an account list, so its
    // bookings are refused.
    EXPECT_FALSE(bookings(bookingList("9", "9", "<buchung><id>1</id></buchung>")));
    EXPECT_EQ(error(), "Unbekanntes Konto.");

    // Malformed XML gives the invalid-file text followed by CR LF and further detail, and ten
    // thousand nested elements start their message with the same text.
    EXPECT_FALSE(accounts("<HomeBanking version=\"1.0\"><kontoliste>"));
    EXPECT_EQ(error().rfind(w1252("Die XML-Datei ist ungültig.") + "\r\n", 0), 0u) << error();
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<a>";
    EXPECT_FALSE(accounts("<HomeBanking version=\"1.0\">" + deep));
    EXPECT_EQ(error().rfind(w1252("Die XML-Datei ist ungültig."), 0), 0u);

    // A default XmlImportData has neither content nor a file name, while a file name that cannot
    // be opened gives the open error.
    EXPECT_FALSE(reader.updateAccountList(XmlImportData()));
    EXPECT_EQ(error(), "Keine Daten vorhanden");
    XmlImportData missing;
    missing.setXmlFileName("/nicht/da.xml");
    EXPECT_FALSE(reader.updateAccountList(missing));
    EXPECT_EQ(error(), w1252("Die Importdatei konnte nicht geöffnet werden."));
}

}  // namespace
