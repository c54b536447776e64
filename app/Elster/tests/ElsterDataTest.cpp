/*
 * Checks the parsing of assessment texts, the conversion of printed tax numbers into the 13-digit
 * federal form, and the reading of a transfer file. The transfer-file tests also cover the XML
 * block, test markers, notify address and send preparation. kTransferFile mixes values, a memo, an
 * empty value, a line without "=", and an XML block holding a key=value line and two high bytes.
 */
#include "app/Elster/ElsterData/BescheidData.h"
#include "app/Elster/ElsterData/ElsterSteuernummer.h"
#include "app/Elster/ElsterData/ElsterTransferData.h"

#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An assessment text with the date at byte 68.
std::string assessment(const std::string& date, std::size_t length = 76) {
    // Bytes 0 to 67 are filler and the date takes the eight bytes from 68. The rest is padded to
    // the given length; the default of 76 ends right after the date.
    std::string text = std::string(68, 'x') + date;
    text.resize(length, 'y');
    return text;
}

TEST(BescheidData, TheDateAtByte68DecidesWhetherATextIsAnAssessment) {
    BescheidData data;
    ASSERT_TRUE(data.loadFromString(assessment("20120415")));
    EXPECT_EQ(data.getDate().Year(), 2012u);
    EXPECT_EQ(data.getDate().Month(), 4u);
    EXPECT_EQ(data.getDate().DayOfMonth(), 15u);
    // A space in place of the month's leading zero is still read: "2012 415" gives month 4.
    EXPECT_TRUE(data.loadFromString(assessment("2012 415")));
    EXPECT_EQ(data.getDate().Month(), 4u);
    // Each refused text must fail to load and leave the data invalid. The cases are one byte too
    // short, a year outside the accepted range on either side, a month or day out of range, and a
    // non-digit.
    const struct {
        std::string text;
        const char* why;
    } refused[] = {{assessment("20120415", 75), "75 bytes"},   {assessment("20030415"), "year 2003"},
                   {assessment("20400415"), "year 2040"},      {assessment("20120015"), "month 0"},
                   {assessment("20121315"), "month 13"},       {assessment("20120400"), "day 0"},
                   {assessment("20120432"), "day 32"},         {assessment("A0120415"), "a letter"}};
    for (const auto& r : refused) {
        BescheidData refusing;
        EXPECT_FALSE(refusing.loadFromString(r.text)) << r.why;
        EXPECT_FALSE(refusing.isValid()) << r.why;
    }
    testkit::TempDir folder;
    BescheidData fromFile;
    EXPECT_FALSE(fromFile.loadFromFile(folder.file("missing")));
    // A missing file fails; a file with a valid date, here a leap day, loads.
    EXPECT_TRUE(fromFile.loadFromFile(folder.write("b.txt", assessment("20240229"))));
}

TEST(ElsterSteuernummer, PrintedNumbersBecomeTheFederalForm) {
    // First case traced: office 9123, then "0", district "456" and tail "78901" give
    // "9123045678901". The shown office digits are the three after the state digit 9. The
    // parenthesised and separator-mixed forms give the same result as the plain ones.
    const struct {
        int office;
        int state;
        const char* printed;
        const char* federal;
        const char* shown;
        int derived;
    } cases[] = {
        {9123, 0, "123/456/78901", "9123045678901", "123", 9123},
        {5123, 0, "123/4567/8901", "5123045678901", "123", 5123},
        {2612, 26, "012/345/67890", "2612034567890", "12", 2612},
        {2612, 26, "(0)12/345/67890", "2612034567890", "12", 2612},
        {2812, 28, "12345/67890", "2812034567890", "12", 2812},
        {2812, 28, "12a345-678.90", "2812034567890", "12", 2812},
    };
    for (const auto& c : cases) {
        ElsterSteuernummer number;
        if (c.state) number.setBundesland(c.state);
        number.setFinanzamtNr(c.office);
        number.setSteuernummer(c.printed);
        EXPECT_EQ(number.getElsterSteuernummer(), c.federal) << c.printed;
        EXPECT_EQ(number.getDisplayFinAmtNr(), c.shown) << c.printed;
        if (c.state) {
            EXPECT_EQ(number.getFinAmtFromSteuernummer(), c.derived) << c.printed;
        }
    }
    // Setting the office alone sets the state: 5123 gives 5 and 9123 gives 9, but 2812 gives the
    // two digits 28.
    for (auto [office, state] : {std::pair{5123, 5}, {2812, 28}, {9123, 9}}) {
        ElsterSteuernummer number;
        number.setFinanzamtNr(office);
        EXPECT_EQ(number.getBundesland(), state);
    }
    ElsterSteuernummer number;
    EXPECT_EQ(number.getSteuernummerMask(77), "????????");
    EXPECT_EQ(number.getSteuernummerMask(26), "(0)12/123/12345");
    number.setFinanzamtNr(1000);
    EXPECT_EQ(number.getDisplayFinAmtNr(), "??");
    number.setFinanzamtNr(9181);
    EXPECT_EQ(number.getElsterSteuernummer(), "9181000000000");
    // With office 9181 and no printed number, district and tail are zeros. The later short number
    // keeps district 815 and tail 08155.
    number.setSteuernummer("181/815/08155");
    number.setSteuernummer("12/345/678");
    EXPECT_EQ(number.getSteuernummerOhneFinAmt(), "815/08155") << "too short: the last parts stay";
    ElsterSteuernummer fresh;
    // A fresh object gives five zeros and eight spaces, still 13 characters.
    EXPECT_EQ(fresh.getElsterSteuernummer(), "00000        ");
    EXPECT_FALSE(fresh.processSteuernummer());
}

const char* const kTransferFile =
    "YEAR=2025\r\n"
    "BLAND=9\r\n"
    "NRFINAMT=9181\r\n"
    "STNR=181/815/08155\r\n"
    "MEMO=Zeile|Betrag\r\n"
    "leer=\r\n"
    "zwei==gleich\r\n"
    "ohne Gleichheitszeichen\r\n"
    "elster_xml=begin\r\n"
    "<Elster><Empfaenger>0000</Empfaenger><StNr>x</StNr>\r\n"
    "NAME=im XML\r\n"
    "<Betrag>100 \x80 \x84</Betrag><AdresseRueckuebermittlung></AdresseRueckuebermittlung></Elster>\r\n"
    "ELSTER_XML=END\r\n";

TEST(ElsterTransferData, ReadsValuesAndKeepsTheXmlApart) {
    ElsterTransferData data;
    ASSERT_TRUE(data.readTransferData(kTransferFile));
    // Empfaenger takes the office and CRLF line ends are kept. The key=value line stays XML text.
    // Byte 0x80 is converted while 0x84 is left alone.
    EXPECT_EQ(data.getElsterXml(),
              "<Elster><Empfaenger>9181</Empfaenger><StNr>x</StNr>\r\nNAME=im XML\r\n"
              "<Betrag>100 \xa4 \x84</Betrag><AdresseRueckuebermittlung></AdresseRueckuebermittlung></Elster>\r\n");
    EXPECT_EQ(data.getMetainfoString("YEAR"), "2025");
    // The printed "181/815/08155" becomes office 9181, then "0", "815" and "08155".
    EXPECT_EQ(data.getMetainfoString("STNR"), "9181081508155");
    // The empty value is not found afterwards, and NAME from inside the block never became a
    // value.
    EXPECT_FALSE(data.getMetaInfoContainer().hasValue("leer"));
    EXPECT_EQ(data.getMetainfoString("zwei"), "=gleich");
    EXPECT_EQ(data.getMetainfoString("NAME"), "");
    EXPECT_EQ(data.getMetainfoInt("MemoCount"), 3);
    EXPECT_EQ(data.getMemo("\n"), "Zeile\n   Betrag\n\n");
    EXPECT_TRUE(data.isNeuaufnahme()) << "without STNRNEU the number stays out of the XML";

    ElsterTransferData registered;
    // STNRNEU=0 means a registered taxpayer, so the number replaces the StNr element.
    ASSERT_TRUE(registered.readTransferData(std::string("STNRNEU=0\n") + kTransferFile));
    EXPECT_NE(registered.getElsterXml().find("<StNr>9181081508155</StNr>"), std::string::npos);
}

TEST(ElsterTransferData, FailuresSayWhy) {
    ElsterTransferData invalid;
    EXPECT_FALSE(invalid.readTransferData("YEAR=2025\nX=INVALID\n"));
    EXPECT_EQ(invalid.getErrorText(), "INVALID in ETF");
    ElsterTransferData noYear;
    EXPECT_FALSE(noYear.readTransferData("ELSTER_XML=BEGIN\n<a/>\nELSTER_XML=END\n"));
    EXPECT_EQ(noYear.getErrorText(), "Veranlagungsjahr fehlt");
    ElsterTransferData noXml;
    EXPECT_FALSE(noXml.readTransferData("YEAR=2025\n"));
    EXPECT_EQ(noXml.getErrorText(), "");
    // Large and odd input does no harm.
    ElsterTransferData big;
    // The 10 MiB line and "YEAR" alone both lack "=", so no year is found and reading fails.
    EXPECT_FALSE(big.readTransferData(std::string(10u << 20, 'x') + "\nYEAR\n"));
}

TEST(ElsterTransferData, TestMarkersAddressAndRequest) {
    ElsterTransferData data;
    ASSERT_TRUE(data.readTransferData(kTransferFile));
    for (auto [marker, text] : {std::pair{1, "700000001"}, {4, "700000004"}, {9, "010000001"}, {0, "000000000"},
                                {5, "000000000"}}) {
        data.setTestmerker(marker);
        EXPECT_EQ(data.getMetainfoString("$_TESTMERKER"), text);
    }
    data.setNotifyAddress("a&b<c>@example.org");
    EXPECT_NE(data.getElsterXml().find("<AdresseRueckuebermittlung>a&amp;b&lt;c&gt;@example.org</AdresseRueckuebermittlung>"),
              std::string::npos)
        << data.getElsterXml();
    EXPECT_EQ(data.getMetainfoString("Mail"), "a&b<c>@example.org");
    data.setMetainfo("$_ERIC_ERROR_CODE", "5");
    data.setMetainfo("$_PRINT_FIRST_PAGE", "1");
    data.prepareToSend();
    EXPECT_FALSE(data.getMetaInfoContainer().hasValue("$_ERIC_ERROR_CODE"));
    EXPECT_FALSE(data.getMetaInfoContainer().hasValue("$_PRINT_FIRST_PAGE"));
    EXPECT_EQ(data.getMetainfoString("$_ELSTER_XML_DATA"), data.getElsterXml());
    // A new office keeps the district and tail already read and changes only the first four digits
    // of STNR.
    data.setFinanzamtNr(9123);
    EXPECT_EQ(data.getMetainfoString("NRFINAMT"), "9123");
    EXPECT_EQ(data.getMetainfoString("STNR"), "9123081508155");
}

}  // namespace
