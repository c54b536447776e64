/*
 * Checks a container of named objects that is saved as an encrypted file: a header, a clear check
 * text and a clear key text, then an encrypted block holding the objects. ScriptedPassword and
 * Registered install a password source in DMUIManager::sm_passwordInterface for one scope, and
 * readCrypted turns to it when the given password does not open the file. The tests pin down how
 * often it asks, when a wrong answer ends the asking, and that a failed read keeps the objects
 * already held. Further tests cover the key constant in password-free files, damaged input, the
 * plain unencrypted form, and replacing, finding and exporting objects.
 */
#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/host/DMPasswordConsole.h"
#include "datamodel/model/DMStreamableObject.h"
#include "datamodel/host/DMUIManager.h"
#include "services/BinaryStream.h"
#include "services/DMCrypt.h"
#include "services/DMDate.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>

namespace {

using namespace std::string_literals;

// Answers prompts from a script (nullopt declines) and records them; as a
// person unless told otherwise.
class ScriptedPassword : public DMPasswordInterface {
public:
    // Installs itself as the global source on construction and clears the slot on destruction. If
    // a second instance were alive at the same time, whichever is destroyed first would unset the
    // other.
    explicit ScriptedPassword(std::deque<std::optional<std::string>> answers, bool person = true)
        : m_answers(std::move(answers)), m_person(person) {
        DMUIManager::sm_passwordInterface = this;
    }
    ~ScriptedPassword() override { DMUIManager::sm_passwordInterface = nullptr; }

    // Every prompt is recorded, declined ones included. An empty script or a nullopt at the front
    // declines without being consumed, so every later prompt declines as well.
    bool askForPassword(const std::string& prompt) override {
        prompts.push_back(prompt);
        if (m_answers.empty() || !m_answers.front()) return false;
        m_current = *m_answers.front();
        m_answers.pop_front();
        return true;
    }
    // Returns the last accepted answer, which stays the same across later declined prompts.
    std::string getPassword() const override { return m_current; }
    bool answeredByPerson() const override { return m_person; }

    std::vector<std::string> prompts;

private:
    std::deque<std::optional<std::string>> m_answers;
    std::string m_current;
    bool m_person;
};

// Registers a password source for one scope.
class Registered {
public:
    // Unlike ScriptedPassword, this can install nullptr or a console, so reading can be tested
    // with no source at all.
    explicit Registered(DMPasswordInterface* source) { DMUIManager::sm_passwordInterface = source; }
    ~Registered() { DMUIManager::sm_passwordInterface = nullptr; }
};

// Stores its text as one string. With failing set, write returns false, so the container can be
// seen refusing an object whose serialisation fails.
class Streamable : public DMStreamableObject {
public:
    explicit Streamable(std::string text = {}, bool failing = false) : text(std::move(text)), failing(failing) {}
    bool read(std::istream& in) override { return readString(text, in); }
    bool write(std::ostream& out) const override { return !failing && writeString(text, out); }
    std::uint32_t getBinaryStoreSize() const override { return ::getBinaryStoreSize(text); }
    std::string text;
    bool failing;
};

// The prompt text that readCrypted shows each time it asks.
const std::string kPrompt = w1252("Bitte geben Sie zum Öffnen der Datei das Passwort ein.");

class CryptedContainerTest : public ::testing::Test {
protected:
    // Three objects in a fixed order: default data of type DMSTREAMABLE, a STRING, and a BINARY
    // object created by getCryptedObject. The binary bytes contain a zero byte, so their length is
    // passed explicitly.
    void SetUp() override {
        container.writeStreamableToContainer(Streamable("Knotenwerte"), DMCryptedObjectContainer::DEFAULTDATA);
        container.writeStringToContainer(w1252("Anhänge: Beleg.pdf"), "Dateiliste");
        container.getCryptedObject("Beleg.pdf")->setBuffer("%PDF\0\x01\xff", 7);
    }

    // The EXPECT fails the calling test if writeCrypted reports an error, while the bytes are
    // returned anyway.
    std::string saved(const std::string& password) const {
        std::ostringstream out;
        EXPECT_TRUE(container.writeCrypted(out, password));
        return out.str();
    }

    // Compares count, then name, type, description and exact bytes position by position. Sizes are
    // asserted first because the buffers are built from them.
    static void expectSameObjects(const DMCryptedObjectContainer& expected, const DMCryptedObjectContainer& actual) {
        ASSERT_EQ(expected.count(), actual.count());
        for (std::size_t i = 0; i < expected.count(); ++i) {
            SCOPED_TRACE(expected.at(i)->getName());
            EXPECT_EQ(expected.at(i)->getName(), actual.at(i)->getName());
            EXPECT_EQ(expected.at(i)->getType(), actual.at(i)->getType());
            EXPECT_EQ(expected.at(i)->getDescription(), actual.at(i)->getDescription());
            ASSERT_EQ(expected.at(i)->getSize(), actual.at(i)->getSize());
            EXPECT_EQ(std::string(expected.at(i)->getBuffer(), expected.at(i)->getSize()),
                      std::string(actual.at(i)->getBuffer(), actual.at(i)->getSize()));
        }
    }

    DMCryptedObjectContainer container;
};

TEST_F(CryptedContainerTest, FileWithoutPasswordOpensWithoutPromptAndHasNoKey) {
    ScriptedPassword asker({});
    const std::string file = saved("");
    DMCryptedObjectContainer loaded;
    std::istringstream in(file);
    // For a file saved without a password, the given password is not used and no source is
    // consulted.
    ASSERT_TRUE(loaded.readCrypted(in, "ignored"));
    EXPECT_TRUE(asker.prompts.empty());
    EXPECT_EQ("", loaded.getKey());
    expectSameObjects(container, loaded);
    EXPECT_EQ("DMSTREAMABLE", loaded.at(0)->getType());
    EXPECT_EQ("STRING", loaded.at(1)->getType());
    EXPECT_EQ("BINARY", loaded.at(2)->getType());
}

TEST_F(CryptedContainerTest, ClearPartsStandBeforeTheBlock) {
    const std::string file = saved("geheim");
    std::istringstream in(file);
    DMCryptedObjectContainerHeader header;
    std::string check, storedKey;
    ASSERT_TRUE(header.read(in));
    ASSERT_TRUE(readString(check, in));
    ASSERT_TRUE(readString(storedKey, in));
    // The clear check text is the current date's string as DMDate renders it.
    EXPECT_EQ(DMDate().AsString(), check);
    // With a password, nothing of the key is stored in the clear.
    EXPECT_EQ("", storedKey);
    // The file starts with the six bytes COCNT plus a zero, and the encrypted block starts with
    // RCBC right after the clear key text.
    EXPECT_EQ("COCNT\0"s, file.substr(0, 6));
    EXPECT_EQ("RCBC", file.substr(static_cast<std::size_t>(in.tellg()), 4));

    std::istringstream plainIn(saved(""));
    ASSERT_TRUE(header.read(plainIn) && readString(check, plainIn) && readString(storedKey, plainIn));
    // Without a password, the clear key text is longer than 16 bytes and ends with the
    // six-character key constant.
    EXPECT_GT(storedKey.size(), 16u);
    EXPECT_EQ(DMCryptedObjectContainer::keyConstant(), storedKey.substr(storedKey.size() - 6));
}

TEST_F(CryptedContainerTest, PasswordFileOpensWithItsPasswordOrAfterThePrompt) {
    const std::string file = saved("geheim");
    {
        ScriptedPassword asker({});
        DMCryptedObjectContainer loaded;
        std::istringstream in(file);
        // The right given password opens the file without asking and becomes the container's key.
        ASSERT_TRUE(loaded.readCrypted(in, "geheim"));
        EXPECT_TRUE(asker.prompts.empty());
        EXPECT_EQ("geheim", loaded.getKey());
        expectSameObjects(container, loaded);
    }
    for (const std::string& given : {"falsch"s, ""s}) {
        SCOPED_TRACE(given);
        ScriptedPassword asker({"auch falsch"s, "geheim"s});
        DMCryptedObjectContainer loaded;
        std::istringstream in(file);
        // A wrong or empty given password leads to prompts. The first answer is wrong and the
        // second is right, so two identical prompts are shown.
        ASSERT_TRUE(loaded.readCrypted(in, given));
        EXPECT_EQ((std::vector<std::string>{kPrompt, kPrompt}), asker.prompts);
        EXPECT_EQ("geheim", loaded.getKey());
        expectSameObjects(container, loaded);
    }
}

TEST_F(CryptedContainerTest, DecliningOrNoInterfaceFailsAndKeepsTheObjects) {
    const std::string file = saved("geheim");
    DMPasswordConsole declining("-");
    ScriptedPassword decliningScript({std::nullopt});
    DMPasswordInterface* const sources[] = {nullptr, &declining, &decliningScript};
    for (DMPasswordInterface* source : sources) {
        Registered registered(source);
        DMCryptedObjectContainer loaded;
        loaded.writeStringToContainer("offener Fall", "Notiz");
        std::istringstream in(file);
        // Every kind of failed read leaves the key empty and keeps the one object the container
        // held before.
        EXPECT_FALSE(loaded.readCrypted(in, "falsch"));
        EXPECT_EQ("", loaded.getKey());
        ASSERT_EQ(1u, loaded.count());
        EXPECT_EQ("Notiz", loaded.at(0)->getName());
    }
    // Only the script records prompts. It was asked once, and declining ended the asking.
    EXPECT_EQ(std::vector<std::string>{kPrompt}, decliningScript.prompts);
}

TEST_F(CryptedContainerTest, APersonIsAskedUntilTheyDeclineASourceWithoutOneOnce) {
    const std::string file = saved("geheim");
    const struct {
        const char* what;
        std::deque<std::optional<std::string>> answers;
        bool person;
        bool opens;
        std::size_t prompts;
    } cases[] = {
        {"the same typing error twice, then right", {"falsch"s, "falsch"s, "geheim"s}, true, true, 3},
        {"wrong until declined", {"a"s, "b"s, "c"s, std::nullopt}, true, false, 4},
        {"no person: its wrong answer ends it", {"falsch"s, "geheim"s}, false, false, 1},
        {"no person and right", {"geheim"s}, false, true, 1},
        {"never declining: ten answers at most",
         {"1"s, "2"s, "3"s, "4"s, "5"s, "6"s, "7"s, "8"s, "9"s, "10"s, "geheim"s}, true, false, 10},
    };
    // A person is asked again after each wrong answer, up to ten prompts, even when the same
    // mistake repeats. A source that is no person gets one attempt. The eleventh, correct answer
    // is never requested.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPassword asker(c.answers, c.person);
        DMCryptedObjectContainer loaded;
        std::istringstream in(file);
        EXPECT_EQ(c.opens, loaded.readCrypted(in, ""));
        EXPECT_EQ(c.prompts, asker.prompts.size());
        // The key is set only when the read succeeds.
        EXPECT_EQ(c.opens ? "geheim" : "", loaded.getKey());
    }

    // The console's password is no person's: a wrong one is tried once.
    DMPasswordConsole console("falsch");
    EXPECT_FALSE(console.answeredByPerson());
    Registered registered(&console);
    DMCryptedObjectContainer loaded;
    std::istringstream again(file);
    // The console gives a wrong password and reports no person, so the read fails.
    EXPECT_FALSE(loaded.readCrypted(again, ""));
}

TEST(DMPasswordConsole, AnswersWithItsPasswordUnlessItIsADash) {
    DMPasswordConsole dash("-");
    // A dash means the console declines any prompt.
    EXPECT_FALSE(dash.askForPassword(kPrompt));
    DMPasswordConsole console("geheim");
    EXPECT_TRUE(console.askForPassword(kPrompt));
    EXPECT_EQ("geheim", console.getPassword());
}

TEST_F(CryptedContainerTest, LongPasswordsAreCutNotReplacedByAnEmptyKey) {
    const std::string longPassword = std::string(64, 'p') + "-und-noch-mehr";
    const std::string file = saved(longPassword);
    // Only the first 64 characters of the password count, so giving just those opens the file. No
    // source is registered here, so the empty password simply fails.
    for (const auto& [given, opens] : {std::pair{longPassword, true}, {std::string(64, 'p'), true}, {""s, false}}) {
        SCOPED_TRACE(given.size());
        DMCryptedObjectContainer loaded;
        std::istringstream in(file);
        EXPECT_EQ(opens, loaded.readCrypted(in, given));
    }
}

TEST_F(CryptedContainerTest, DamagedFilesFailWithoutPromptOrCrash) {
    const std::string file = saved("");
    ScriptedPassword asker({});
    // Every prefix, from empty up to one byte short of the whole file, must be refused.
    for (std::size_t length = 0; length < file.size(); ++length) {
        DMCryptedObjectContainer loaded;
        std::istringstream in(file.substr(0, length));
        ASSERT_FALSE(loaded.readCrypted(in, "")) << "cut at " << length;
    }
    std::string badTag = file;
    // Spoils the first byte of the block tag. The file has no password, yet the read must fail
    // without prompting.
    badTag[badTag.find("RCBC")] = 'X';
    DMCryptedObjectContainer loaded;
    std::istringstream in(badTag);
    EXPECT_FALSE(loaded.readCrypted(in, ""));
    EXPECT_TRUE(asker.prompts.empty());
}

TEST_F(CryptedContainerTest, EmptyContainerIsHeaderAndCountZeroInsideTheBlock) {
    container.clear();
    const std::string file = saved("pw");
    std::istringstream in(file);
    DMCryptedObjectContainerHeader header;
    std::string check, storedKey;
    ASSERT_TRUE(header.read(in) && readString(check, in) && readString(storedKey, in));
    // Decrypts the block by hand with the same password and a 128-bit key to inspect what
    // readCrypted would see.
    DMCryptRijndael crypt("pw", DMCrypt::Key128, false);
    ASSERT_TRUE(crypt.readEncrypted(in));
    crypt.decode();
    std::ostringstream expected;
    writeString(check, expected);
    // The block holds the check text again, followed by the plain form of a container: the magic
    // and the fixed bytes written for one with no objects.
    expected << "COCNT"s + '\0' << "\x01\x00\x01\x00\x00"s << "\x00\x00"s;
    EXPECT_EQ(expected.str(), std::string(crypt.getBuffer(), crypt.getBufferSize()));
}

TEST_F(CryptedContainerTest, WritingAnExistingNameReplacesTheBufferInPlace) {
    container.at(1)->setDescription("Liste");
    DMCryptedObject* object = container.writeStringToContainer("neu", "Dateiliste");
    // The object keeps its place and its description, and only its buffer changes.
    EXPECT_EQ(container.at(1), object);
    EXPECT_EQ("STRING", object->getType());
    EXPECT_EQ("Liste", object->getDescription());
    EXPECT_EQ(3u, object->getSize());  // no closing zero

    object = container.writeStreamableToContainer(Streamable("x"), "Beleg.pdf");
    EXPECT_EQ(container.at(2), object);
    // The replaced object keeps its BINARY type rather than becoming DMSTREAMABLE.
    EXPECT_EQ("BINARY", object->getType());

    std::string text;
    EXPECT_TRUE(container.readStringFromContainer(text, "Dateiliste"));
    EXPECT_EQ("neu", text);
    text = "unverändert";
    // A missing name returns false and leaves the target string untouched.
    EXPECT_FALSE(container.readStringFromContainer(text, "fehlt"));
    EXPECT_EQ("unverändert", text);
    Streamable read;
    EXPECT_TRUE(container.readStreamableFromContainer(read, DMCryptedObjectContainer::DEFAULTDATA));
    EXPECT_EQ("Knotenwerte", read.text);
    EXPECT_FALSE(container.readStreamableFromContainer(read, "fehlt"));
}

TEST_F(CryptedContainerTest, FindRemoveAndFailedStreamables) {
    // A streamable whose write fails yields nullptr and adds no object.
    EXPECT_EQ(nullptr, container.writeStreamableToContainer(Streamable("x", true), "Neu"));
    EXPECT_EQ(nullptr, container.find("Neu"));
    EXPECT_EQ(nullptr, container.find("dateiliste"));  // names are case-sensitive
    EXPECT_TRUE(container.remove("Dateiliste"));
    EXPECT_FALSE(container.remove("Dateiliste"));
    EXPECT_EQ(2u, container.count());
    // For a missing name, getCryptedObject appends an empty BINARY object at the end.
    DMCryptedObject* created = container.getCryptedObject("Neu");
    EXPECT_EQ("BINARY", created->getType());
    EXPECT_EQ(0u, created->getSize());
    EXPECT_EQ(created, container.at(2));
}

TEST_F(CryptedContainerTest, PlainFormRoundTripsAndRefusesDamage) {
    std::ostringstream out;
    ASSERT_TRUE(container.write(out));
    const std::string bytes = out.str();
    // getBinaryStoreSize must match the bytes write produces exactly.
    EXPECT_EQ(container.getBinaryStoreSize(), bytes.size());

    DMCryptedObjectContainer loaded;
    std::istringstream in(bytes);
    ASSERT_TRUE(loaded.read(in));
    expectSameObjects(container, loaded);

    // The last object's size field claims more than the stream holds.
    std::string oversized = bytes;
    // The last object is the 7-byte buffer at the very end, so its 4-byte size field starts 7 + 4
    // = 11 bytes before the end.
    const std::size_t sizeField = bytes.size() - 7 - 4;
    oversized.replace(sizeField, 4, "\xf0\xff\xff\x7f"s);
    std::istringstream bad(oversized);
    EXPECT_FALSE(loaded.read(bad));
    // Unlike a failed readCrypted, a failed plain read empties the container.
    EXPECT_EQ(0u, loaded.count());

    std::string wrongMagic = bytes;
    wrongMagic[0] = 'X';
    std::istringstream wrong(wrongMagic);
    EXPECT_FALSE(loaded.read(wrong));
}

// Sets the key constant for one scope, then puts the shipped one back.
class KeyConstant {
public:
    explicit KeyConstant(const std::string& constant) {
        EXPECT_TRUE(DMCryptedObjectContainer::setKeyConstant(constant));
    }
    // Restores the default constant so later tests write as usual.
    ~KeyConstant() { DMCryptedObjectContainer::setKeyConstant(DMCryptedObjectContainer::defaultKeyConstant()); }
};

// A file without password carries the writer's constant at the end of its
// clear key text, which is never shorter than the 16 bytes the 128-bit key
// is taken from: a reader with another constant opens the file just the
// same. The constant decides how files are written, not which can be read.
TEST_F(CryptedContainerTest, TheWritersKeyConstantTravelsInTheClearKeyText) {
    // A four-character constant is refused, and the current constant stays the default one.
    EXPECT_FALSE(DMCryptedObjectContainer::setKeyConstant("kurz"));
    EXPECT_EQ(DMCryptedObjectContainer::defaultKeyConstant(), DMCryptedObjectContainer::keyConstant());
    std::string file;
    {
        const KeyConstant other("ABCDEF");
        // Written with the constant ABCDEF in force, and read back while it still is.
        file = saved("");
        DMCryptedObjectContainer loaded;
        std::istringstream in(file);
        EXPECT_TRUE(loaded.readCrypted(in, ""));
        expectSameObjects(container, loaded);
    }
    std::istringstream clear(file);
    DMCryptedObjectContainerHeader header;
    std::string check, storedKey;
    ASSERT_TRUE(header.read(clear) && readString(check, clear) && readString(storedKey, clear));
    // The clear key text is at least 16 bytes long and ends with the writer's constant.
    EXPECT_GE(storedKey.size(), 16u);
    EXPECT_EQ("ABCDEF", storedKey.substr(storedKey.size() - 6));

    // After the scope the default constant is back, and the same file still opens.
    ASSERT_NE("ABCDEF", DMCryptedObjectContainer::keyConstant());
    DMCryptedObjectContainer loaded;
    std::istringstream in(file);
    EXPECT_TRUE(loaded.readCrypted(in, ""));
    expectSameObjects(container, loaded);
}

TEST(DMCryptedObject, BuffersGoToAndFromFilesWithUmlautNames) {
    testkit::TempDir dir;
    // The name is given in its w1252 form, while the check reads the file through the path as
    // spelt in the source. DMFileName has to bridge the two.
    const DMFileName name(w1252(dir.path() + "/Beleg Müller.bin"));
    DMCryptedObject object("Beleg", "BINARY");
    object.setBuffer("\x00\x01zwei"s.data(), 6);
    ASSERT_TRUE(object.writeBufferToFile(name));
    EXPECT_EQ("\x00\x01zwei"s, testkit::readFile(dir.path() + "/Beleg Müller.bin"));

    DMCryptedObject back("Beleg", "BINARY");
    ASSERT_TRUE(back.readBufferFromFile(name));
    EXPECT_EQ("\x00\x01zwei"s, std::string(back.getBuffer(), back.getSize()));
    EXPECT_FALSE(back.readBufferFromFile(DMFileName(w1252(dir.path() + "/fehlt.bin"))));
    // The failed read also cleared the six bytes that back held before.
    EXPECT_EQ(0u, back.getSize());
}

}  // namespace
