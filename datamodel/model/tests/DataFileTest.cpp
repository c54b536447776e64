/*
 * Exercises the save and load path of the data file, using a fixture that supplies a schema
 * context, a temporary case folder and helpers such as set, value, node, caseName and onDisk. Most
 * tests follow the same pattern. They write a case through file().write, then read it back, either
 * into the same context or into a fresh one from makeContext, and check the node values, the data
 * state, the new-file flag and the exact error text. Several tests change header bytes at fixed
 * offsets: base version at byte 5, major version at 7, minor version at 9 and the backup flag at
 * 11, in a 12-byte header. ScriptedPassword supplies scripted answers to the password prompt and
 * records every prompt it receives.
 */
#include "datamodel/model/tests/DataFileFixture.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/model/DMCryptedObject.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/model/DMDataFileInfo.h"
#include "datamodel/model/NodeTable.h"
#include "services/BinaryStream.h"
#include "services/DMDate.h"
#include "testkit/ScopedValue.h"
#include "testkit/TempDir.h"

#include <sys/stat.h>

#include <sstream>

using datafiletest::DataFileFixture;
using datafiletest::ScriptedPassword;
using testkit::readFile;
using namespace std::string_literals;

namespace {

// The text every password prompt must carry; PasswordsPromptsAndState compares each recorded
// prompt with it.
const std::string kPrompt = w1252("Bitte geben Sie zum Öffnen der Datei das Passwort ein.");

// Two bytes, low byte first. For example, 2011 (0x07DB) gives the bytes 0xDB then 0x07, which is
// the form of the version fields in the header.
std::string u16le(std::uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The bytes of a tax file with its 12-byte current header replaced by a
// header of the legacy layout with the given base version.
std::string withLegacyHeader(const std::string& file, std::uint16_t baseVersion) {
    // Layout built here: magic, base version, major and minor copied from bytes 7 to 10 of the
    // current header, four fields the reader skips, a flag byte and a text whose four-byte length
    // 6 covers alt01 plus its terminator. LoadErrors expects base versions 10 and 13 to be refused
    // and 14 to load; the import test expects 12 to be refused with the outdated-format text.
    std::string legacy(DataFileHeader::sm_magic, sizeof DataFileHeader::sm_magic);
    legacy += u16le(baseVersion) + file.substr(7, 4);    // major, minor
    legacy += u16le(1) + u16le(2) + u16le(3) + "\x04\0\0\0"s;  // discarded
    legacy += "\x07"s;                                      // legacy flag byte
    legacy += "\x06\0\0\0alt01\0"s;                         // legacy text
    return legacy + file.substr(12);
}

}  // namespace

// The fillCase and expectCase helpers form a pair: whatever the first puts into the fixture's
// tree, the second must find again in whichever context read the file.
class DataFileTest : public DataFileFixture {
protected:
    // Every value kind, meta data and three table rows.
    void fillCase() {
        // The list holds two elements; expectCase reads the text back at index 2, because
        // container indices start at 1.
        DMContainerType list(new DMContainerList());
        list += DataType(7);
        list += DataType(w1252("Grüße"));
        ASSERT_TRUE(set("/.Daten.Zeichen", DataType('x')));
        ASSERT_TRUE(set("/.Daten.Zahl", DataType(-42)));
        ASSERT_TRUE(set("/.Daten.Kommazahl", DataType(3.25)));
        ASSERT_TRUE(set("/.Daten.Text", DataType(w1252("Müller, Jörg €"))));
        ASSERT_TRUE(set("/.Daten.Datum", DataType(DMDate(5u, 1u, 2012u))));
        ASSERT_TRUE(set("/.Daten.Ja", DataType(true)));
        ASSERT_TRUE(set("/.Daten.Betrag", DataType(DMCurrency(1234.56))));
        ASSERT_TRUE(set("/.Daten.Liste", DataType(list)));
        // The cast fails, and the test stops, unless /.Kinder is a table node. Rows must be
        // appended before their paths can be set.
        auto* table = dynamic_cast<NodeTable*>(node("/.Kinder"));
        ASSERT_NE(table, nullptr);
        for (int row = 1; row <= 3; ++row) {
            ASSERT_NE(table->append(), nullptr);
            // Row numbers in the paths start at 1, so row 2 gets Alter 6, which expectCase checks.
            ASSERT_TRUE(set("/.Kinder." + std::to_string(row) + ".Vorname", DataType("Kind" + std::to_string(row))));
            ASSERT_TRUE(set("/.Kinder." + std::to_string(row) + ".Alter", DataType(row * 3)));
        }
        // Meta data on a node must survive the round trip as well as its value.
        ASSERT_TRUE(node("/.Daten.Text")->setMeta("Notiz", DataType(w1252("geprüft"))));
    }

    // Takes a context rather than using the fixture, so that a reader built by makeContext, which
    // shares nothing with the writer but the file, can be checked.
    void expectCase(DMSchemaContext& context) {
        // A missing node yields an empty DataType, so a lost path fails the comparison instead of
        // dereferencing null.
        auto at = [&context](const std::string& path) {
            Node* found = context.m_root->getNode(NDX(path));
            return found ? found->get() : DataType();
        };
        EXPECT_EQ(at("/.Daten.Zeichen"), DataType('x'));
        EXPECT_EQ(at("/.Daten.Zahl"), DataType(-42));
        EXPECT_EQ(at("/.Daten.Kommazahl"), DataType(3.25));
        EXPECT_EQ(at("/.Daten.Text"), DataType(w1252("Müller, Jörg €")));
        EXPECT_EQ(at("/.Daten.Datum"), DataType(DMDate(5u, 1u, 2012u)));
        EXPECT_EQ(at("/.Daten.Ja"), DataType(true));
        EXPECT_EQ(at("/.Daten.Betrag"), DataType(DMCurrency(1234.56)));
        const DataType list = at("/.Daten.Liste");
        ASSERT_EQ(list.getType(), DataType::CONTAINER);
        ASSERT_EQ(list.getContainer().size(), 2u);
        EXPECT_EQ(list.getContainer().getConstRef(2), DataType(w1252("Grüße")));
        // The row count must stay 3, which shows no extra rows are created on load.
        ASSERT_EQ(context.m_root->getNode(NDX("/.Kinder"))->count(), 3u);
        EXPECT_EQ(at("/.Kinder.3.Vorname"), DataType("Kind3"));
        EXPECT_EQ(at("/.Kinder.2.Alter"), DataType(6));
        EXPECT_EQ(context.m_root->getNode(NDX("/.Daten.Text"))->getMeta("Notiz"), DataType(w1252("geprüft")));
    }
};

TEST_F(DataFileTest, RoundTripOfEveryKindWithAndWithoutPassword) {
    // The empty password writes an unencrypted file; geheim writes an encrypted one. Both must
    // give back the same values.
    for (const std::string password : {"", "geheim"}) {
        SCOPED_TRACE("password '" + password + "'");
        // Resets the tree, so the second pass does not start from the values of the first.
        file().newFile();
        fillCase();
        file().setPassword(password);
        ASSERT_TRUE(file().write(caseName())) << file().getErrorMsg();

        // A second program run: a fresh context that only knows the file.
        ScriptedPassword asker({password});
        // A separate context on the same folder and schema, so nothing cached in the writer can
        // help the read succeed.
        auto reader = makeContext("schema.ddb");
        reader->getDataFile().setPassword(password);
        ASSERT_TRUE(reader->getDataFile().read(caseName())) << reader->getDataFile().getErrorMsg();
        // The reader had the right password preset, so the asker must never have been consulted.
        EXPECT_TRUE(asker.prompts().empty());
        expectCase(*reader);
        EXPECT_EQ(reader->getDataFile().m_password, password);
        // Even though the adjust script changed a value during the load, the loaded file counts as
        // unchanged.
        EXPECT_EQ(reader->getDataFile().getDataState(), DataFile::Unchanged);
        EXPECT_FALSE(reader->getDataFile().isNewFile());
        // The adjust script ran once on the loaded values.
        EXPECT_EQ(reader->m_root->getNode(NDX("/.Daten.Angepasst"))->get(), DataType(1));
        // The System.File nodes are derived from the file name given to write: Fall.xyz gives the
        // extension .xyz and the base name Fall.
        EXPECT_EQ(reader->m_root->getNode(NDX("/.System.File.Name"))->get(), DataType(caseName().compose()));
        EXPECT_EQ(reader->m_root->getNode(NDX("/.System.File.Ext"))->get(), DataType(".xyz"));
        EXPECT_EQ(reader->m_root->getNode(NDX("/.System.File.BaseName"))->get(), DataType("Fall"));
    }
}

// A save writes Fall.xyz_Temp first. On success the previous Fall.xyz becomes Fall.xyz_Backup and
// no temporary file remains.
TEST_F(DataFileTest, SaveGoesThroughTheTemporaryFileAndKeepsTheBackup) {
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(1)));
    // A new file whose name does not exist yet has nothing to keep.
    ASSERT_TRUE(file().write(caseName())) << file().getErrorMsg();
    EXPECT_TRUE(existsOnDisk("Fall.xyz"));
    EXPECT_FALSE(existsOnDisk("Fall.xyz_Temp"));
    EXPECT_FALSE(existsOnDisk("Fall.xyz_Backup"));
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);
    EXPECT_FALSE(file().isNewFile());
    // The bytes of the first save, which the second save must move into the backup unchanged.
    const std::string first = readFile(onDisk());

    ASSERT_TRUE(set("/.Daten.Zahl", DataType(2)));
    // Changing a value after a save moves the state from Unchanged to DataChanged. The save brings
    // it back.
    EXPECT_EQ(file().getDataState(), DataFile::DataChanged);
    ASSERT_TRUE(file().write(caseName())) << file().getErrorMsg();
    EXPECT_EQ(readFile(onDisk("Fall.xyz_Backup")), first);
    EXPECT_NE(readFile(onDisk()), first);
    EXPECT_FALSE(existsOnDisk("Fall.xyz_Temp"));
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);
}

// Names the save refuses: those ending in the reserved suffixes, even after another extension as
// in Fall.abc_Tempi, and the empty name. Each refusal gives the name between > and < in the
// message.
TEST_F(DataFileTest, SavingRefusesReservedAndReadOnlyNames) {
    struct Case {
        const char* name;
        std::string message;
    } cases[] = {
        {"Fall.xyz_Temp", w1252(">Fall.xyz_Temp< ist kein gültiger Dateiname.")},
        {"Fall.xyz_Backup", w1252(">Fall.xyz_Backup< ist kein gültiger Dateiname.")},
        {"Fall.abc_Tempi", w1252(">Fall.abc_Tempi< ist kein gültiger Dateiname.")},
        {"", w1252(">< ist kein gültiger Dateiname.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(file().write(caseName(c.name)));
        EXPECT_EQ(file().getErrorMsg(), c.message);
    }
    // No temporary file of either name is left, so the refusal happens without a leftover file on
    // disk.
    EXPECT_FALSE(existsOnDisk("Fall.xyz_Temp_Temp"));
    EXPECT_FALSE(existsOnDisk("Fall.xyz_Temp"));
}

TEST_F(DataFileTest, SavingOverAWriteProtectedFileIsRefused) {
    // Two saves, so that both Fall.xyz and Fall.xyz_Backup exist before one of them is protected.
    ASSERT_TRUE(file().write(caseName()));
    ASSERT_TRUE(file().write(caseName()));
    const std::string before = readFile(onDisk());
    const std::string backup = readFile(onDisk("Fall.xyz_Backup"));
    // The unprivileged user of a root run must reach the files and may
    // write all but the protected one.
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(m_folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(onDisk().c_str(), 0666), 0);
    ASSERT_EQ(::chmod(onDisk("Fall.xyz_Backup").c_str(), 0666), 0);
    struct Case {
        const char* protectedFile;
        std::string message;
    } cases[] = {
        {"Fall.xyz", w1252("Die Datei >") + caseName().compose() + w1252("< ist schreibgeschützt.")},
        {"Fall.xyz_Backup",
         w1252("Die Sicherungsdatei >") + caseName("Fall.xyz_Backup").compose() + w1252("< ist schreibgeschützt.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protectedFile);
        // One file per case becomes read-only. The write runs as an unprivileged user, because a
        // root process ignores file mode bits.
        ASSERT_EQ(::chmod(onDisk(c.protectedFile).c_str(), 0444), 0);
        EXPECT_TRUE(datafiletest::runUnprivileged(
            [&] { return !file().write(caseName()) && file().getErrorMsg() == c.message; }));
        // Whichever file is protected, the refused save leaves the case and its backup byte for
        // byte as before, with no temporary file.
        EXPECT_EQ(readFile(onDisk()), before);
        EXPECT_EQ(readFile(onDisk("Fall.xyz_Backup")), backup);
        EXPECT_FALSE(existsOnDisk("Fall.xyz_Temp"));
        // Makes the file writable again, so the next case protects only its own file.
        ASSERT_EQ(::chmod(onDisk(c.protectedFile).c_str(), 0666), 0);
    }
}

// Two saves first, so that a backup exists and both files can be checked after the failed third
// save.
TEST_F(DataFileTest, AFullDiskFailsTheSaveAndKeepsFileAndBackup) {
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(1)));
    ASSERT_TRUE(file().write(caseName()));
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(2)));
    ASSERT_TRUE(file().write(caseName()));
    const std::string saved = readFile(onDisk());
    const std::string backup = readFile(onDisk("Fall.xyz_Backup"));

    // Every byte written to the temporary file goes to a full device.
    std::filesystem::create_symlink("/dev/full", onDisk("Fall.xyz_Temp"));
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(3)));
    EXPECT_FALSE(file().write(caseName()));
    EXPECT_FALSE(file().getErrorMsg().empty());
    EXPECT_EQ(readFile(onDisk()), saved);
    EXPECT_EQ(readFile(onDisk("Fall.xyz_Backup")), backup);
    // The failed save does not count as saved: the change to 3 is still pending.
    EXPECT_EQ(file().getDataState(), DataFile::DataChanged);

    // A copy through the same full device leaves the previous copy as well.
    EXPECT_FALSE(file().autoSave(caseName().compose()));
    EXPECT_EQ(readFile(onDisk()), saved);
}

TEST_F(DataFileTest, LoadErrors) {
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(5)));
    ASSERT_TRUE(file().write(caseName()));
    const std::string good = readFile(onDisk());
    // Each variant changes one header field of a good file: major version 2011 at byte 7, minor
    // version 2 at byte 9, the first magic byte, and base version 9 at byte 5.
    std::string otherVersion = good;
    otherVersion.replace(7, 2, u16le(2011));
    std::string otherMinor = good;
    otherMinor.replace(9, 2, u16le(2));
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string base9 = good;
    base9.replace(5, 2, u16le(9));

    const std::string headerMessage = "Falsches Dateiformat: Dateiheader der Datei >" + caseName("Bad.xyz").compose() +
                                      "< ist fehlerhaft.";
    const std::string versionMessage =
        w1252("Die Datei hat eine andere Versionsnummer und kann daher nicht geöffnet werden.");
    const std::string incompatible = w1252("Inkompatibles Dateiformat. Laden der Datei ist nicht möglich.");
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
        std::string message;
        // Whether the failed read leaves a new file, which is then Unchanged, or an old one, which
        // is then DataChanged. In every case the tree is back at its defaults.
        bool newFileAfter;
    } cases[] = {
        {"missing", "", w1252("Die Datei >") + caseName("Bad.xyz").compose() + "< wurde nicht gefunden.", false},
        {"bad magic", badMagic, headerMessage, false},
        {"base version 9", base9, headerMessage, false},
        {"other major version", otherVersion, versionMessage, false},
        {"other minor version", otherMinor, versionMessage, false},
        {"base version 10", withLegacyHeader(good, 10), incompatible, true},
        {"base version 13", withLegacyHeader(good, 13), incompatible, true},
        {"no quick-view block", good.substr(0, 12), "QuickViewInfo nicht gefunden.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the previous case, so that the missing case really finds no file.
        // Empty bytes are not written.
        std::filesystem::remove(onDisk("Bad.xyz"));
        if (!c.bytes.empty()) m_dir.write("F\xC3\xA4lle/Bad.xyz", c.bytes);
        EXPECT_FALSE(file().read(caseName("Bad.xyz")));
        EXPECT_EQ(file().getErrorMsg(), c.message);
        // The good file held 5, so 0 shows that no value from a partly read file was kept.
        EXPECT_EQ(value("/.Daten.Zahl"), DataType(0));
        EXPECT_EQ(file().isNewFile(), c.newFileAfter);
        EXPECT_EQ(file().getDataState(), c.newFileAfter ? DataFile::Unchanged : DataFile::DataChanged);
    }

    // Base version 14 has the legacy header and loads like a current file.
    m_dir.write("F\xC3\xA4lle/Bad.xyz", withLegacyHeader(good, 14));
    ASSERT_TRUE(file().read(caseName("Bad.xyz"))) << file().getErrorMsg();
    EXPECT_EQ(value("/.Daten.Zahl"), DataType(5));
}

TEST_F(DataFileTest, WithoutTheAdjustScriptNoFileLoads) {
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(5)));
    ASSERT_TRUE(file().write(caseName()));
    // Removes the adjust script that every load runs. The load must then fail and leave a new,
    // default tree.
    std::filesystem::remove(m_folder + "/adjust.cnb");
    EXPECT_FALSE(file().read(caseName()));
    EXPECT_FALSE(file().getErrorMsg().empty());
    EXPECT_TRUE(file().isNewFile());
    EXPECT_EQ(value("/.Daten.Zahl"), DataType(0));

    // A script that fails at run time stops the load the same way.
    ASSERT_TRUE(testkit::convert::program({testkit::script::error("\"kaputt\"")}).writeFile(m_folder + "/adjust.cnb"));
    EXPECT_FALSE(file().read(caseName()));
    EXPECT_NE(file().getErrorMsg().find("kaputt"), std::string::npos) << file().getErrorMsg();
    EXPECT_TRUE(file().isNewFile());
}

TEST_F(DataFileTest, AutoSaveMarksTheCopyAsBackupAndLoadingItTells) {
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(9)));
    ASSERT_TRUE(file().write(caseName()));
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(10)));
    const std::string saved = readFile(onDisk());

    // autoSave takes the composed path as a string, not a DMFileName.
    ASSERT_TRUE(file().autoSave(caseName("Fall.asv").compose()));
    // A copy changes nothing of the open file.
    EXPECT_EQ(file().getDataState(), DataFile::DataChanged);
    EXPECT_EQ(readFile(onDisk()), saved);
    EXPECT_FALSE(existsOnDisk("Fall.asv_Temp"));
    const std::string copy = readFile(onDisk("Fall.asv"));
    ASSERT_GE(copy.size(), 12u);
    // Byte 11 of the header is 1 for an automatic copy. A normal save and writeCopy leave it 0.
    EXPECT_EQ(copy[11], '\x01');
    DMDataFileInfo info;
    ASSERT_TRUE(info.readFile(onDisk("Fall.asv").c_str()));
    char text[16];
    ASSERT_GT(info.getStringValue("svIsBackup", text, sizeof text), 0);
    // The quick-view info holds svIsBackup as text, in the form DataType(true).asString(false, 2)
    // gives.
    EXPECT_EQ(DataType(text), DataType(true).asString(false, 2));

    // Restoring loads the copy's value 10 and sets System.File.IsBackup from the flag.
    ASSERT_TRUE(file().restoreAutoSaved(caseName("Fall.asv"))) << file().getErrorMsg();
    EXPECT_EQ(value("/.Daten.Zahl"), DataType(10));
    EXPECT_EQ(value("/.System.File.IsBackup"), DataType(true));

    // A normal save is never a backup and never restored.
    ASSERT_TRUE(set("/.System.File.Restored", DataType(true)));
    ASSERT_TRUE(file().write(caseName()));
    EXPECT_EQ(value("/.System.File.IsBackup"), DataType(false));
    EXPECT_EQ(value("/.System.File.Restored"), DataType(false));
    EXPECT_EQ(readFile(onDisk())[11], '\0');
    ASSERT_TRUE(file().read(caseName()));
    EXPECT_EQ(value("/.System.File.IsBackup"), DataType(false));
    EXPECT_EQ(value("/.System.File.Restored"), DataType(false));

    // Save-a-copy writes the flag clear; an empty name is refused.
    ASSERT_TRUE(file().writeCopy(caseName("Kopie.xyz"), false));
    EXPECT_EQ(readFile(onDisk("Kopie.xyz"))[11], '\0');
    EXPECT_FALSE(file().writeCopy(DMFileName(), false));
}

TEST_F(DataFileTest, OtherObjectsSurviveLoadAndSaveButNotAnImport) {
    // Stores the text Anlage as an object named ANHANG, as the later readStringFromContainer call
    // confirms.
    file().m_container.writeStringToContainer("Anlage", "ANHANG");
    ASSERT_TRUE(file().write(caseName()));
    // A new file empties the object container, so finding ANHANG later proves it came from the
    // file.
    file().newFile();
    EXPECT_EQ(file().m_container.find("ANHANG"), nullptr);

    ASSERT_TRUE(file().read(caseName())) << file().getErrorMsg();
    std::string text;
    ASSERT_TRUE(file().m_container.readStringFromContainer(text, "ANHANG"));
    EXPECT_EQ(text, "Anlage");
    // The object must survive a second save and load under another name, not just the first.
    ASSERT_TRUE(file().write(caseName("Zwei.xyz")));
    ASSERT_TRUE(file().read(caseName("Zwei.xyz")));
    EXPECT_NE(file().m_container.find("ANHANG"), nullptr);

    // Import takes values only. The container's objects are dropped, and the imported case counts
    // as unchanged.
    ASSERT_TRUE(file().import(caseName("Zwei.xyz"), DMFileName())) << file().getErrorMsg();
    EXPECT_EQ(file().m_container.find("ANHANG"), nullptr);
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);
}

TEST_F(DataFileTest, ImportTakesOverAnEarlierYearThroughItsConvertScript) {
    // Last year's schema and case.
    ASSERT_TRUE(datafiletest::taxSchema(2011, 3).write(m_folder + "/alt.ddb"));
    auto lastYear = makeContext("alt.ddb");
    ASSERT_TRUE(lastYear->m_root->getNode(NDX("/.Daten.Zahl"))->set(DataType(77), NDX(), 0));
    ASSERT_TRUE(lastYear->getDataFile().write(caseName("Vorjahr.xyz"))) << lastYear->getDataFile().getErrorMsg();

    EXPECT_FALSE(file().read(caseName("Vorjahr.xyz")));

    // A convert script that does not exist makes the import fail with a non-empty message.
    EXPECT_FALSE(file().import(caseName("Vorjahr.xyz"), caseName("fehlt.cnb")));
    EXPECT_FALSE(file().getErrorMsg().empty());

    ASSERT_TRUE(testkit::convert::program({testkit::script::assign(w1252("[/.Daten.Text] = \"übernommen\""))})
                    .writeFile(m_folder + "/convert.cnb"));
    // Sets the data file's own convert file. Passing an empty DMFileName to import then uses it.
    file().setConvertFile(caseName("Convert.cnb").compose());
    ASSERT_TRUE(file().import(caseName("Vorjahr.xyz"), DMFileName())) << file().getErrorMsg();
    EXPECT_EQ(value("/.Daten.Zahl"), DataType(77));
    EXPECT_EQ(value("/.Daten.Text"), DataType(w1252("übernommen")));
    // The convert script replaces the adjust script.
    EXPECT_EQ(value("/.Daten.Angepasst"), DataType(0));
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);

    // Refusals of an import: a file of the incompatible layouts, and one
    // that cannot be deciphered, which leaves the tree at its defaults
    // without making a new file.
    m_dir.write("F\xC3\xA4lle/Alt.xyz", withLegacyHeader(readFile(onDisk("Vorjahr.xyz")), 12));
    EXPECT_FALSE(file().import(caseName("Alt.xyz"), DMFileName()));
    EXPECT_EQ(file().getErrorMsg(), w1252("Fehler: Diese Datei hat ein veraltetes Format. Bitte verwenden Sie zum "
                                          "Öffnen der Datei eine ältere Programmversion."));
    EXPECT_TRUE(file().isNewFile());

    // Last year's case is saved again, now encrypted. The import gets no preset password, and the
    // asker has no answer, so it declines at the first prompt.
    lastYear->getDataFile().setPassword("geheim");
    ASSERT_TRUE(lastYear->getDataFile().write(caseName("Vorjahr.xyz"))) << lastYear->getDataFile().getErrorMsg();
    ScriptedPassword declines;
    file().setPassword("");
    // Set to 5, so that the value 0 after the failed import shows the tree was reset.
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(5)));
    EXPECT_FALSE(file().import(caseName("Vorjahr.xyz"), DMFileName()));
    EXPECT_EQ(declines.prompts().size(), 1u);
    EXPECT_EQ(file().getErrorMsg(), "Fehler beim Einlesen von Daten.");
    EXPECT_EQ(value("/.Daten.Zahl"), DataType(0));
    EXPECT_FALSE(file().isNewFile());
    EXPECT_EQ(file().getDataState(), DataFile::DataChanged);
}

TEST_F(DataFileTest, PasswordsPromptsAndState) {
    // Saved without password: no prompt, no key.
    ASSERT_TRUE(file().write(caseName("Offen.xyz")));
    file().setPassword("geheim");
    ASSERT_TRUE(file().write(caseName("Geheim.xyz")));
    {
        ScriptedPassword asker;
        ASSERT_TRUE(file().read(caseName("Offen.xyz")));
        EXPECT_TRUE(asker.prompts().empty());
        // A file saved without a password leaves no key in the container and no active password.
        EXPECT_TRUE(file().m_container.getKey().empty());
        EXPECT_FALSE(file().activePassword());
    }
    {
        // The password of the open file is tried first; a wrong one prompts.
        ScriptedPassword asker({"falsch", "geheim"});
        file().setPassword("auch falsch");
        ASSERT_TRUE(file().read(caseName("Geheim.xyz"))) << file().getErrorMsg();
        // Two prompts: the preset wrong password is tried without asking, then falsch is prompted
        // and rejected, then geheim is prompted and accepted.
        EXPECT_EQ(asker.prompts(), std::vector<std::string>(2, kPrompt));
        // The password accepted at the prompt becomes the file's password.
        EXPECT_TRUE(file().checkPassword("geheim"));
    }
    {
        ScriptedPassword declines;
        file().setPassword("");
        EXPECT_FALSE(file().read(caseName("Geheim.xyz")));
        EXPECT_EQ(declines.prompts().size(), 1u);
        EXPECT_EQ(file().getErrorMsg(), "Fehler beim Einlesen von Daten.");
        // A declined read leaves a new file. A declined import instead leaves the old file, marked
        // DataChanged.
        EXPECT_TRUE(file().isNewFile());
    }

    // A loaded, unchanged file: a new password is a settings change.
    ASSERT_TRUE(file().read(caseName("Offen.xyz")));
    ASSERT_EQ(file().getDataState(), DataFile::Unchanged);
    file().setPassword("neu");
    // Only a loaded, unchanged file turns a password change into SettingsChanged.
    EXPECT_EQ(file().getDataState(), DataFile::SettingsChanged);
    // A new file stays unchanged.
    file().newFile();
    file().setPassword("neu");
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);
}

TEST_F(DataFileTest, QuickViewShowsPublicOrProtectedItems) {
    ASSERT_TRUE(set("/.QuickViewInfo.Public.Person", DataType("Erika Muster")));
    ASSERT_TRUE(set("/.QuickViewInfo.Protected.Kennung", DataType("ID-4711")));
    ASSERT_TRUE(set("/.QuickViewInfo.Kommentar", DataType("Entwurf")));
    struct Case {
        const char* password;
        int crypted;
        const char* shown;
        const char* hidden;
    } cases[] = {{"", 0, "Person", "Kennung"}, {"geheim", 1, "Kennung", "Person"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        file().setPassword(c.password);
        ASSERT_TRUE(file().write(caseName()));
        DMDataFileInfo info;
        ASSERT_TRUE(info.readFile(onDisk().c_str()));
        int number = -1;
        EXPECT_TRUE(info.getIntValue("svCrypted", number));
        EXPECT_EQ(number, c.crypted);
        EXPECT_TRUE(info.getIntValue("svMajorVersion", number));
        EXPECT_EQ(number, 2012);
        EXPECT_TRUE(info.getIntValue("svCurrency", number));
        char text[32];
        EXPECT_GT(info.getStringValue(c.shown, text, sizeof text), 0);
        EXPECT_EQ(info.getStringValue(c.hidden, text, sizeof text), 0);
        // An item directly under QuickViewInfo appears in both cases. svIsBackup is absent from a
        // normal save.
        EXPECT_GT(info.getStringValue("Kommentar", text, sizeof text), 0);
        EXPECT_EQ(info.getStringValue("svIsBackup", text, sizeof text), 0);
        ASSERT_GT(info.getStringValue("svLastSaved", text, sizeof text), 0);
        // A default DMDate is today's date. svLastSaved must be it in the form day.month.year,
        // with two, two and four digits.
        const DMDate today;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02u.%02u.%04u", today.DayOfMonth(), today.Month(), today.Year());
        EXPECT_STREQ(text, expected);
    }
}

TEST_F(DataFileTest, ObjectNamesFromAFileStayInsideTheTargetFolder) {
    const DMFileName folder(m_internalFolder + "/export/");
    struct Case {
        std::string name;
        std::string expected;  // empty: refused
    } cases[] = {
        {"Beleg.pdf", m_internalFolder + "/export/Beleg.pdf"},
        {"../../etc/passwd", m_internalFolder + "/export/passwd"},
        {"/abs/path/Beleg.pdf", m_internalFolder + "/export/Beleg.pdf"},
        {"..\\..\\win.ini", m_internalFolder + "/export/win.ini"},
        {"<HOME>Beleg", m_internalFolder + "/export/<HOME>Beleg"},
        {"C:Beleg.txt", m_internalFolder + "/export/C:Beleg.txt"},
        {"..", ""},
        {"a/.", ""},
        {"dir/", ""},
        {"", ""},
        {"Be\0leg"s, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Symbols such as <HOME> and drive-style prefixes such as C: are kept as part of the name,
        // not resolved.
        EXPECT_EQ(DataFile::objectFileName(folder, c.name).compose(), c.expected);
    }
    // Without the closing separator the folder is still the folder.
    EXPECT_EQ(DataFile::objectFileName(DMFileName(m_internalFolder + "/export"), "x.txt").compose(),
              m_internalFolder + "/export/x.txt");

    std::filesystem::create_directories(m_folder + "/export");
    // The object's name begins with ../, so writing it must drop that part and stay inside export.
    file().m_container.writeStringToContainer("Inhalt", "../" + w1252("Bescheid-Ä.txt"));
    DMFileName written;
    ASSERT_TRUE(file().writeObjectToFolder("../" + w1252("Bescheid-Ä.txt"), folder, &written));
    EXPECT_EQ(readFile(m_folder + "/export/Bescheid-\xC3\x84.txt"), "Inhalt");
    // Nothing may be written beside the export folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/Bescheid-\xC3\x84.txt"));
    // An object the container does not hold cannot be written.
    EXPECT_FALSE(file().writeObjectToFolder("fehlt", folder));
    file().m_container.writeStringToContainer("x", "..");
    // Refused even though an object named .. exists, because the name itself gives no file name.
    EXPECT_FALSE(file().writeObjectToFolder("..", folder));
}

TEST_F(DataFileTest, PrintObjectsListsEveryObject) {
    // Four bytes: A, space, b and byte 1. The listing prints visible characters as they are and
    // others as a decimal code in brackets, so the space shows as [32] and byte 1 as [1], indented
    // by the 2 passed to printObjects.
    file().m_container.writeStringToContainer("A b\x01", "NOTIZ");
    std::ostringstream out;
    file().printObjects(out, 2);
    EXPECT_EQ(out.str(), "  STRING NOTIZ\n   Beschreibung: \n   Size: 4\n   Buffer: A[32]b[1]\n");
}

TEST_F(DataFileTest, ReadOnlyStaysOffWhileTheSwitchIsOff) {
    ASSERT_TRUE(file().autoSave(caseName("Fall.asv").compose()));
    ASSERT_TRUE(file().read(caseName("Fall.asv")));
    EXPECT_FALSE(file().isReadOnly());

    // Turns the process-wide switch on for this scope only and restores the old value when the
    // scope ends.
    const testkit::ScopedValue<bool> enabled(DataFile::sm_isReadOnlyEnabled, true);
    ASSERT_TRUE(file().read(caseName("Fall.asv")));
    // With the switch on, a read of the automatic copy makes the file read-only, so set fails. A
    // new file clears the state.
    EXPECT_TRUE(file().isReadOnly());
    EXPECT_FALSE(set("/.Daten.Zahl", DataType(3)));
    file().newFile();
    EXPECT_FALSE(file().isReadOnly());
}

TEST_F(DataFileTest, ErrorTextAppends) {
    // Passing false replaces the text. Passing true appends the text followed by CRLF, so eins
    // then zwei gives einszwei with CRLF.
    file().setErrorMsg("eins", false);
    file().setErrorMsg("zwei", true);
    EXPECT_EQ(file().getErrorMsg(), "einszwei\r\n");
    file().setErrorMsg("drei", false);
    EXPECT_EQ(file().getErrorMsg(), "drei");
}
