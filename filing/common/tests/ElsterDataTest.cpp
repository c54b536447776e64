/*
 * Checks what ElsterData exposes about errors, signature and periodic-filing flags, and the
 * filled-in assessment return, as well as how XmlFileContainer round-trips files and refuses bad
 * ones. The container tests pack real files in a temporary folder and read the results back from
 * disk.
 */
#include "filing/common/ElsterData.h"
#include "filing/common/XmlFileContainer.h"

#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

namespace {

TEST(ElsterData, ErrorTextsComeNewestFirstAndACodeAloneIsAnError) {
    ElsterData data;
    EXPECT_FALSE(data.hasError());
    // Code 0 with empty text still counts as an error, even though no error text key gets stored.
    data.setError(0, "");
    EXPECT_TRUE(data.hasError());
    EXPECT_FALSE(data.hasValue("$_ERIC_ERROR_TEXT"));
    data.addErrorText("A");
    data.addErrorText("");
    data.addErrorText("B");
    // Newer texts are prepended, each followed by "<br><br>", and the empty text adds nothing.
    EXPECT_EQ(data.getString("$_ERIC_ERROR_TEXT"), "B<br><br>A<br><br>");
    data.set("$_ERIC_RETURN_BUFFER", "r");
    data.clearErrors();
    // clearErrors is expected to drop the return buffer along with the error entries, leaving
    // nothing.
    EXPECT_EQ(data.size(), 0);
}

TEST(ElsterData, SignatureAndPeriodicFlags) {
    const struct {
        const char* type;
        bool signed_;
    } cases[] = {{nullptr, true}, {"0", false}, {"3", true}, {"1", true}};
    for (const auto& c : cases) {
        ElsterData data;
        if (c.type) data.set("$_TRANSFER_TYPE", c.type);
        EXPECT_EQ(data.useSignature(), c.signed_) << (c.type ? c.type : "absent");
    }
    ElsterData periodic;
    periodic.set("ANMELDUNGSSTEUER", "1");
    EXPECT_TRUE(periodic.isAnmeldesteuer());
}

const char* const kReturnXml =
    "<Elster><DatenTeil><Rueckuebermittlung bescheid=\"nein\"><ArtRueckuebermittlung>PAPIER</ArtRueckuebermittlung>"
    "<AdresseRueckuebermittlung>alt</AdresseRueckuebermittlung><SchluesselRueckuebermittlung>x"
    "</SchluesselRueckuebermittlung></Rueckuebermittlung><Betrag>100 \xa4</Betrag></DatenTeil></Elster>";

TEST(ElsterData, TheAssessmentReturnIsFilledOnlyWithAKeyAndOneElement) {
    ElsterData without;
    without.set("$_ELSTER_XML_DATA", kReturnXml);
    // Without a public key the stored XML comes back unchanged.
    EXPECT_EQ(without.getElsterXmlData(), kReturnXml);

    ElsterData twice;
    const std::string doubled = std::string("<E>") + kReturnXml + kReturnXml + "</E>";
    twice.set("$_ELSTER_XML_DATA", doubled);
    twice.set("PubBescheidKey", "PUB");
    // Two return elements also leave the XML unchanged, even when a key is present.
    EXPECT_EQ(twice.getElsterXmlData(), doubled);

    ElsterData once;
    once.set("$_ELSTER_XML_DATA", kReturnXml);
    once.set("PubBescheidKey", "PUB");
    once.set("Mail", "erika@example.org");
    const std::string filled = once.getElsterXmlData();
    EXPECT_NE(filled.find("<Rueckuebermittlung bescheid=\"ja\">"), std::string::npos) << filled;
    EXPECT_NE(filled.find("<ArtRueckuebermittlung>INTERNET</ArtRueckuebermittlung>"), std::string::npos);
    EXPECT_NE(filled.find("<AdresseRueckuebermittlung>erika@example.org</AdresseRueckuebermittlung>"), std::string::npos);
    EXPECT_NE(filled.find("<SchluesselRueckuebermittlung>PUB</SchluesselRueckuebermittlung>"), std::string::npos);
    EXPECT_NE(filled.find("100 \xa4"), std::string::npos);
    // The filled XML is expected to be stored back under the same key.
    EXPECT_EQ(once.getString("$_ELSTER_XML_DATA"), filled);
    EXPECT_EQ(ElsterData().getElsterXmlData(), "");
}

class XmlFileContainerTest : public ::testing::Test {
protected:
    testkit::TempDir folder;
};

TEST_F(XmlFileContainerTest, EveryByteAndAnEmptyFileRoundTripUnderANameOfAnyCase) {
    std::string all;
    // Every byte value plus a long run that compresses well.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    all += std::string(5000, 'z');
    XmlFileContainer files("");
    ASSERT_TRUE(files.importFileAs(FilePath(folder.write("all.bin", all)), "Alle.bin"));
    ASSERT_TRUE(files.importFileAs(FilePath(folder.write("empty.bin", "")), "leer"));
    EXPECT_FALSE(files.importFileAs(FilePath(folder.file("missing.bin")), "nix"));

    XmlFileContainer read(files.getXml());
    ASSERT_TRUE(read.exportFile(FilePath(folder.file("out.bin")), "ALLE.BIN"));
    EXPECT_EQ(testkit::readFile(folder.file("out.bin")), all);
    // An empty name falls back to the target's file name, "leer", which matches the entry imported
    // under that name.
    ASSERT_TRUE(read.exportFile(FilePath(folder.file("leer")), ""));
    EXPECT_EQ(testkit::readFile(folder.file("leer")), "");
    EXPECT_FALSE(read.exportFile(FilePath(folder.file("x")), "nix"));

    const std::string xml = files.getXml();
    std::size_t lineStart = 0;
    for (std::size_t at = xml.find('\n'); at != std::string::npos; at = xml.find('\n', lineStart)) {
        // Besides the 72 coded characters, a line may also carry indentation and the tags of its
        // element.
        EXPECT_LE(at - lineStart, 72u + 40u);
        lineStart = at + 1;
    }
    EXPECT_EQ(XmlFileContainer("").getXml(), "<FileContainer/>\n");
}

TEST_F(XmlFileContainerTest, TheFirstOfEqualNamesWinsAndExportFilesTakesTheLastComponent) {
    XmlFileContainer files("");
    // The two names differ only in case.
    files.importFileAs(FilePath(folder.write("one", "1")), "dup");
    files.importFileAs(FilePath(folder.write("two", "2")), "DUP");
    files.importFileAs(FilePath(folder.write("three", "3")), "../../sub/dir/Drei.txt");
    EXPECT_TRUE(files.exportFile(FilePath(folder.file("d")), "dup"));
    EXPECT_EQ(testkit::readFile(folder.file("d")), "1");
    const std::string target = folder.file("new/folder/");
    ASSERT_TRUE(files.exportFiles(FilePath(target)));
    EXPECT_EQ(testkit::readFile(target + "Drei.txt"), "3");
    // The traversal path from the stored name must not receive a file.
    EXPECT_EQ(testkit::readFile(folder.file("sub/dir/Drei.txt")), "");
}

// A damaged entry writes nothing, and a huge one is refused as it inflates.
TEST_F(XmlFileContainerTest, DamagedOrOversizedEntriesAreRefused) {
    const std::string good = XmlFileContainer::serializeFile(FilePath(folder.write("f", std::string(10000, 'q'))));
    QByteArray stream = QByteArray::fromBase64(QByteArray::fromStdString(good));
    // Flipping the low bit of the last byte damages the stream's trailing checksum.
    stream[stream.size() - 1] = static_cast<char>(stream[stream.size() - 1] ^ 1);
    const std::string badChecksum = stream.toBase64().toStdString();
    // The cases are a bad checksum, a truncated stream, text without any Base64 characters, and
    // empty text.
    for (const std::string& coded : {badChecksum, good.substr(0, good.size() / 2), std::string("!!!"), std::string()}) {
        EXPECT_FALSE(XmlFileContainer::deserializeFile(coded, FilePath(folder.file("bad"))));
        EXPECT_FALSE(FilePath(folder.file("bad")).exists());
    }
    EXPECT_TRUE(XmlFileContainer::deserializeFile(good, FilePath(folder.file("good"))));

    // Under a limit of 1 MB, 2 MB of zeros (packed into 2 KB) are refused.
    const std::string packed = XmlFileContainer::serializeFile(FilePath(folder.write("huge", std::string(2u << 20, '\0'))));
    ASSERT_FALSE(packed.empty());
    EXPECT_FALSE(XmlFileContainer::deserializeFile(packed, FilePath(folder.file("huge.out")), 1u << 20));
    EXPECT_FALSE(FilePath(folder.file("huge.out")).exists());
    // The default 256 MB limit accepts the same stream.
    EXPECT_TRUE(XmlFileContainer::deserializeFile(packed, FilePath(folder.file("huge.out"))));
}

}  // namespace
