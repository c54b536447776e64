// A case's password stays in memory only while the case is open.

#include "datamodel/model/tests/DataFileFixture.h"

#include "datamodel/model/DMCryptedObjectContainer.h"

#include <functional>
#include <sstream>

using datafiletest::DataFileFixture;

class SecretsTest : public DataFileFixture {};

TEST_F(SecretsTest, ThePasswordGoesWhenTheCaseIsClosedOrANewOneStarts) {
    file().setPassword("geheim");
    ASSERT_TRUE(file().write(caseName()));
    const std::string saved = testkit::readFile(onDisk());

    const struct {
        const char* what;
        std::function<void(DataFile&)> close;
        bool fileForgetsIt;
    } endings[] = {
        {"a new case", [](DataFile& f) { f.newFile(); }, true},
        {"the objects cleared", [](DataFile& f) { f.m_container.clear(); }, false},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        file().setPassword("geheim");
        ASSERT_TRUE(file().read(caseName())) << file().getErrorMsg();
        ASSERT_EQ(file().m_container.getKey(), "geheim");
        ending.close(file());
        EXPECT_EQ(file().m_container.getKey(), "");
        EXPECT_EQ(file().m_container.count(), 0u);
        EXPECT_EQ(file().activePassword(), !ending.fileForgetsIt);
    }
    // The case itself is unchanged and opens with its password again.
    EXPECT_EQ(testkit::readFile(onDisk()), saved);
    file().setPassword("geheim");
    EXPECT_TRUE(file().read(caseName())) << file().getErrorMsg();
}

TEST(SecretsContainerTest, ThePlainFormReadInsideTheBlockKeepsTheKey) {
    // Reading the plain form empties the objects only: the enciphered read
    // ends with it and must keep the key that opened the block.
    DMCryptedObjectContainer written;
    written.writeStringToContainer("Inhalt", "TEXT");
    std::stringstream file;
    ASSERT_TRUE(written.writeCrypted(file, "geheim"));
    DMCryptedObjectContainer read;
    ASSERT_TRUE(read.readCrypted(file, "geheim"));
    EXPECT_EQ(read.getKey(), "geheim");
    std::string text;
    EXPECT_TRUE(read.readStringFromContainer(text, "TEXT"));
    EXPECT_EQ(text, "Inhalt");
}
