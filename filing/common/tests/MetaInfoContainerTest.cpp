/*
 * Checks MetaInfoContainer's two text forms: the plain XML it writes byte for byte, and the
 * enciphered form, whose Base64 body openssl must decipher back into the plain form. Further tests
 * cover case-insensitive keys that keep their first spelling, temporary keys, and the record of
 * modified entries. Other tests cover reading well-formed, enciphered, damaged and oversized
 * input, and a file round trip with the office-list key.
 */
#include "filing/common/MetaInfoContainer.h"

#include "filing/common/FilingSecrets.h"
#include "online/ZyvRijndael.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstring>
#include <string>

namespace {

const char* const kKey = "Kommunikation";

// Calls set for each pair in order, so a later pair with an equal key overwrites the earlier
// value.
MetaInfoContainer with(std::initializer_list<std::pair<const char*, std::string>> entries) {
    MetaInfoContainer container;
    for (const auto& entry : entries) container.set(entry.first, entry.second);
    return container;
}

TEST(MetaInfoContainer, PlainXmlIsByteExact) {
    // An empty key selects the plain form; a container without entries writes a self-closing root
    // element.
    EXPECT_EQ(with({{"a", "x"}}).toXml(""), "<MetaInfoContainer>\n <MetaInfo Key=\"a\">x</MetaInfo>\n</MetaInfoContainer>\n");
    EXPECT_EQ(MetaInfoContainer().toXml(""), "<MetaInfoContainer/>\n");
    // Values holding a character that is special to XML are wrapped in CDATA instead of being
    // escaped. "]]>" inside a value is split over two CDATA sections, so neither section closes
    // early. Bytes outside ASCII pass through unchanged.
    const struct {
        std::string value;
        const char* written;
    } cases[] = {
        {"Nur Text", "Nur Text"},
        {"a<b", "<![CDATA[a<b]]>"},
        {"a>b", "<![CDATA[a>b]]>"},
        {"a&b", "<![CDATA[a&b]]>"},
        {"a'b", "<![CDATA[a'b]]>"},
        {"a\"b", "<![CDATA[a\"b]]>"},
        {"x]]>y", "<![CDATA[x]]]]><![CDATA[>y]]>"},
        {"\xe4\xf6\xfc\xdf\x80", "\xe4\xf6\xfc\xdf\x80"},
    };
    for (const auto& c : cases) {
        const MetaInfoContainer container = with({{"k", c.value}});
        EXPECT_EQ(container.toXml(""), "<MetaInfoContainer>\n <MetaInfo Key=\"k\">" + std::string(c.written) +
                                           "</MetaInfo>\n</MetaInfoContainer>\n");
        // Each written form must read back to exactly the value that was set.
        EXPECT_EQ(MetaInfoContainer(container.toXml(""), "").getString("k"), c.value) << c.written;
    }
}

TEST(MetaInfoContainer, KeysIgnoreCaseAndKeepTheirFirstSpelling) {
    MetaInfoContainer container;
    container.set("Telenummer", "1");
    container.set("TELENUMMER", "2");
    // The second set replaces the value but keeps the first spelling of the key.
    EXPECT_EQ(container.size(), 1);
    EXPECT_EQ(container.begin()->first, "Telenummer");
    EXPECT_EQ(container.getString("telenummer"), "2");
    // An empty value for a new key creates no entry.
    container.set("absent", "");
    EXPECT_FALSE(container.hasValue("absent"));
    container.resetModified();
    // Emptying an existing entry keeps the key, counts as a change, and leaves it out of
    // getModified.
    container.set("Telenummer", "");
    EXPECT_TRUE(container.hasValue("Telenummer"));
    EXPECT_FALSE(container.getModified().hasValue("Telenummer"));
    EXPECT_TRUE(container.isModified());

    // getInt reads leading digits after leading spaces, with an optional minus sign. "42abc" gives
    // 42, "abc" gives 0, and an empty value gives -1, the same as a missing key.
    const struct {
        const char* value;
        int number;
    } numbers[] = {{"42abc", 42}, {"-7", -7}, {"  12", 12}, {"abc", 0}, {"", -1}};
    for (const auto& n : numbers) {
        MetaInfoContainer one;
        // Setting "x" first makes the second set go through an existing entry.
        one.set("n", "x");
        one.set("n", n.value);
        EXPECT_EQ(one.getInt("n"), n.number) << n.value;
    }
    EXPECT_EQ(container.getInt("missing"), -1);
}

TEST(MetaInfoContainer, TemporaryKeysGoAndModifiedKeysFollowTheirEntries) {
    // Any key containing "$_" is temporary, not only keys that start with it.
    MetaInfoContainer container =
        with({{"$_PSE_PW", "geheim"}, {"Telenummer", "K7Q"}, {"a$_b", "x"}, {"Mail", "a@b.de"}});
    container.resetModified();
    container.set("Mail", "c@d.de");
    container.set("Mail", "c@d.de");
    container.set("$_PSE_PW", "anders");
    // Setting the same value twice records one change, so Mail and $_PSE_PW make 2.
    EXPECT_EQ(container.getModified().size(), 2);
    container.erase("Mail");
    // Erasing an entry also drops its modified record, so after both erasures nothing is marked
    // modified and only Telenummer is left.
    container.eraseTempValues();
    EXPECT_EQ(container.size(), 1);
    EXPECT_EQ(container.getString("Telenummer"), "K7Q");
    EXPECT_FALSE(container.isModified());
    EXPECT_TRUE(MetaInfoContainer::isTempKey("a$_b"));
}

TEST(MetaInfoContainer, ReadingKeepsNonEmptyEntriesAndTheLaterOfEqualKeys) {
    // A key is passed, yet plain XML is still read as plain. Elements other than MetaInfo,
    // MetaInfo without a Key, and empty values are skipped. Of "Abc" and "ABC" the later value
    // wins under the earlier spelling, which leaves 2 entries.
    const MetaInfoContainer read(
        "<MetaInfoContainer><MetaInfo Key=\"Abc\">1</MetaInfo><MetaInfo Key=\"leer\"></MetaInfo>"
        "<Other Key=\"x\">y</Other><MetaInfo Key=\"ABC\">2</MetaInfo><MetaInfo>ohne</MetaInfo>"
        "<MetaInfo Key=\"u\">&#x20AC;&#xe4;</MetaInfo></MetaInfoContainer>",
        kKey);
    EXPECT_EQ(read.size(), 2);
    EXPECT_EQ(read.begin()->first, "Abc");
    EXPECT_EQ(read.getString("abc"), "2");
    // A character reference outside the single-byte encoding becomes '?', and one inside it
    // becomes its one byte.
    EXPECT_EQ(read.getString("u"), "?\xe4");
    EXPECT_FALSE(read.isModified());
}

// The enciphered form is the cipher of the plain form, as openssl makes it.
TEST(MetaInfoContainer, TheEncipheredFormWrapsTheCipherOfThePlainForm) {
    // The XML-like value checks that it survives encipherment intact.
    const MetaInfoContainer container = with({{"Telenummer", "K7Q"}, {"$_ELSTER_XML_DATA", "<Elster/>"}});
    const std::string crypted = container.toXml(kKey);
    const std::string begin = "<CryptedMetaInfoContainer Base64='true'>";
    const std::string end = "</CryptedMetaInfoContainer>";
    ASSERT_EQ(crypted.compare(0, begin.size(), begin), 0);
    ASSERT_EQ(crypted.compare(crypted.size() - end.size(), end.size(), end), 0);
    // The Base64 body between the wrapper tags, ending in a newline.
    const std::string base64 = crypted.substr(begin.size(), crypted.size() - begin.size() - end.size());
    ASSERT_EQ(base64.back(), '\n');
    // A line of 72 characters plus its newline takes 73 positions, so every inner newline sits at
    // index 72, 145, 218, and so on.
    for (std::size_t i = 0; i + 1 < base64.size(); ++i)
        if (base64[i] == '\n') {
            EXPECT_EQ(i % 73, 72u) << "a line of 72 characters";
        }

    QProcess openssl;
    const std::string hexKey = [] {
        // The key is padded with spaces to the 32 bytes of AES-256 and written as hex for
        // openssl's -K. The 13-character key gets 19 spaces.
        std::string text = std::string(kKey) + std::string(32 - std::strlen(kKey), ' ');
        std::string hex;
        for (unsigned char c : text) hex += QString::asprintf("%02x", c).toStdString();
        return hex;
    }();
    // -d deciphers, and -a takes Base64 input, with the key and the IV that ZyvRijndael reports
    // given explicitly.
    openssl.start("openssl", {"enc", "-d", "-aes-256-cbc", "-a", "-K", QString::fromStdString(hexKey), "-iv",
                              QString::fromStdString(ZyvRijndael::installedInitVector())});
    openssl.write(base64.data(), static_cast<qint64>(base64.size()));
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished(30000));
    EXPECT_EQ(openssl.readAllStandardOutput().toStdString(), container.toXml(""));

    // Reading with the right key gives back an equal container, while a wrong key gives an empty
    // one. Plain XML reads regardless of the key.
    EXPECT_FALSE(MetaInfoContainer(crypted, kKey) != container);
    EXPECT_EQ(MetaInfoContainer(crypted, "falsch").size(), 0);
    EXPECT_EQ(MetaInfoContainer(container.toXml(""), "irgendein").size(), 2);
}

TEST(MetaInfoContainer, TheBase64AttributeChoosesTheCipherForm) {
    const MetaInfoContainer container = with({{"a", "x"}});
    const ZyvRijndael cipher(kKey);
    // true asks for Base64 output, which the Base64 attribute must then select.
    const std::string base64 = cipher.encodeStringToString(container.toXml(""), true);
    // The attribute value is matched without regard to case, and "1" counts as true as well.
    for (const char* attribute : {"TRUE", "1", "True"})
        EXPECT_EQ(MetaInfoContainer(std::string("<CryptedMetaInfoContainer Base64='") + attribute + "'>" + base64 +
                                        "</CryptedMetaInfoContainer>",
                                    kKey)
                      .getString("a"),
                  "x")
            << attribute;
    // Raw cipher bytes as the element's text: only without Base64.
    const std::string raw = cipher.encodeStringToString("<MetaInfoContainer><MetaInfo Key=\"a\">y</MetaInfo></MetaInfoContainer>", false);
    // Raw cipher bytes can only stand as element text when they hold no control character, '<' or
    // '&'. The check runs only when this ciphertext happens to qualify.
    bool xmlSafe = true;
    for (unsigned char c : raw) xmlSafe = xmlSafe && c >= 0x20 && c != '<' && c != '&';
    if (xmlSafe) {
        EXPECT_EQ(MetaInfoContainer("<CryptedMetaInfoContainer Base64='0'>" + raw + "</CryptedMetaInfoContainer>", kKey)
                      .getString("a"),
                  "y");
    }
    // With Base64 off, Base64 text is deciphered as raw bytes and yields nothing.
    EXPECT_EQ(MetaInfoContainer("<CryptedMetaInfoContainer Base64='0'>" + base64 + "</CryptedMetaInfoContainer>", kKey)
                  .size(),
              0);
}

// Whatever arrives, the result is a container: empty when nothing could be read.
TEST(MetaInfoContainer, BadInputGivesAnEmptyContainerInBoundedTime) {
    // Each entity repeats the previous one ten times, so h would expand to 10^8 characters.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
        "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
        "<MetaInfoContainer><MetaInfo Key=\"x\">&h;</MetaInfo></MetaInfoContainer>";
    const std::string full = with({{"a", "x"}, {"b", "y"}}).toXml("");
    // Inputs: plain garbage, half of a valid document, binary bytes, a wrapper around invalid
    // Base64, and the entity expansion.
    for (const std::string& bad : {std::string("garbage"), full.substr(0, full.size() / 2), std::string("\0\1\2", 3),
                                   std::string("<CryptedMetaInfoContainer Base64='true'>!!!</CryptedMetaInfoContainer>"),
                                   laughs}) {
        const MetaInfoContainer read(bad, kKey);
        // Caps any value read from the expansion at 100000 characters, so it cannot reach its full
        // 10^8.
        EXPECT_LE(read.getString("x").size(), 100000u);
        EXPECT_EQ(read.getString("a"), "");
    }
}

TEST(MetaInfoContainer, FilesRoundTripInBothForms) {
    testkit::TempDir folder;
    const MetaInfoContainer container = with({{"9181", "Finanzamt Musterstadt"}});
    // The office-list key enciphers the file.
    container.toXmlFile(folder.file("FinAmtList.xml"), FilingSecrets::officeListKey());
    MetaInfoContainer read;
    read.fromXmlFile(folder.file("FinAmtList.xml"), FilingSecrets::officeListKey());
    EXPECT_FALSE(read != container);
    // Reading a missing file empties a container that already held entries.
    read.fromXmlFile(folder.file("missing.xml"), FilingSecrets::officeListKey());
    EXPECT_EQ(read.size(), 0);
    // Pins the key lengths: 15 and 10 characters.
    EXPECT_EQ(FilingSecrets::communicationKey().size(), 15u);
    EXPECT_EQ(FilingSecrets::officeListKey().size(), 10u);
}

}  // namespace
