// The dialog index "adl/DIALOGS.NDX": ids, names and file paths, duplicate
// and missing entries, and names that would reach outside the folder.

#include "DialogTestSupport.h"

#include "services/Encoding.h"

namespace {

using namespace dlgtest;

class DialogIndex : public DialogTest {};

// Each line form must resolve to the same entry. The file path is appDir() + "adl/" + the
// lower-cased name + ".adb", so "AbcDef|12" gives "adl/abcdef.adb".
TEST_F(DialogIndex, NamesIdsAndFilesOfEveryLineForm) {
    const std::string file = appDir() + "adl/abcdef.adb";
    const std::pair<const char*, std::string> forms[] = {
        {"plain line", "AbcDef|12\n"},
        {"carriage return before the line feed", "AbcDef|12\r\n"},
        {"a third field", "AbcDef|12|Kommentar\n"},
        {"last line without line feed", "Erster|3\nAbcDef|12"},
        {"id with blanks and a tail", "AbcDef| 12xyz\n"},
    };
    // The index is written before each ADBManager is built, because the manager reads the file in
    // its constructor.
    for (const auto& [what, text] : forms) {
        SCOPED_TRACE(what);
        write(ADBManager::kIndexName, text);
        const ADBManager index;
        EXPECT_EQ(index.getFileName(12), file);
        EXPECT_EQ(index.getDialogName(12), "abcdef");
        EXPECT_EQ(index.getDialogID("AbcDef"), 12u);
        // Lookup by name is case-sensitive, while the returned dialog name and file path are
        // lower-cased.
        EXPECT_EQ(index.getDialogID("abcdef"), 0u) << "names keep their letter case";
        // An unknown id gives empty strings and no message; the empty request list after the loop
        // confirms that no form produced a box.
        EXPECT_EQ(index.getFileName(13), "");
        EXPECT_EQ(index.getDialogName(13), "");
    }
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(DialogIndex, ASecondLineWithAKnownIdAddsNothingAndSaysSo) {
    // Id 12 appears twice. The first line ("Erster") keeps it, the second name is not registered,
    // and the message names the later line's name.
    write(ADBManager::kIndexName, "Erster|12\nZweiter|12\nDritter|13\n");
    const ADBManager index;
    EXPECT_EQ(index.getDialogName(12), "erster");
    EXPECT_EQ(index.getDialogID("Zweiter"), 0u);
    EXPECT_EQ(index.getDialogName(13), "dritter") << "reading goes on after the duplicate";
    EXPECT_EQ(boxTexts(m_boxes), std::vector<std::string>{"Dialog mit ID (12) schon vorhanden in Zweiter!"});
}

// One name under two ids maps both ids to the same file, but looking up the name gives only the
// first id, 20.
TEST_F(DialogIndex, OneNameUnderTwoIdsLoadsOneFileAndKeepsTheFirstId) {
    write(ADBManager::kIndexName, "Kinder|20\nKinder|21\n");
    const ADBManager index;
    EXPECT_EQ(index.getFileName(20), appDir() + "adl/kinder.adb");
    EXPECT_EQ(index.getFileName(21), index.getFileName(20));
    EXPECT_EQ(index.getDialogID("Kinder"), 20u);
    EXPECT_TRUE(m_boxes.requests().empty());
}

// Without the index file, the constructor itself shows the not-found box. A later getFileName on
// that manager still finds nothing.
TEST_F(DialogIndex, WithoutIndexEveryLoadFails) {
    ADBManager index;
    EXPECT_EQ(boxTexts(m_boxes),
              std::vector<std::string>{"Datei '" + appDir() + "adl/DIALOGS.NDX" +
                                       w1252("' nicht gefunden!\nDialoge können nicht geladen werden!")});
    EXPECT_EQ(index.getFileName(1), "");
    // The index is written only after this manager has read (and missed) it.
    writeIndex({{{"Test", 1}}});
    // Passing &index makes loadId use this manager. It does not read the new file, so the load
    // fails and adds a second box whose name part is empty.
    EXPECT_EQ(loadId(1, nullptr, &index), nullptr) << "the index is read once";
    ASSERT_EQ(m_boxes.requests().size(), 2u);
    EXPECT_EQ(m_boxes.requests()[1].text, "Der Dialog mit der ID >1< und dem Namen\n>< konnte nicht geladen werden!");
}

TEST_F(DialogIndex, AnEmptyLineEndsTheIndexSilently) {
    // Reading stops at the empty line, so "Nachher" is never registered, and this ending is not
    // reported.
    write(ADBManager::kIndexName, "Vorher|1\n\nNachher|2\n");
    const ADBManager index;
    EXPECT_EQ(index.getDialogID("Vorher"), 1u);
    EXPECT_EQ(index.getDialogID("Nachher"), 0u);
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(DialogIndex, ALineWithoutBarTakesItsIdFromTheNextLine) {
    // "Ohne" has no bar, so its id comes from the start of the next line. The rest of that line
    // ("rest|mehr") is dropped, and reading resumes with "Danach|8".
    write(ADBManager::kIndexName, "Ohne\n7|rest|mehr\nDanach|8\n");
    const ADBManager index;
    EXPECT_EQ(index.getDialogID("Ohne"), 7u);
    EXPECT_EQ(index.getDialogName(7), "ohne");
    EXPECT_EQ(index.getDialogID("Danach"), 8u) << "the rest of the next line is skipped";
}

TEST_F(DialogIndex, NamesKeepOnlyTheirBaseName) {
    // Every directory part, with '/' or '\\' separators, is cut from the name before it becomes a
    // file name. "..", "sub/.." and "sub/" leave no usable base name.
    write(ADBManager::kIndexName, "../../etc/Passwd|1\nOrdner\\Unter|2\n/abs/Pfad|3\n..|4\nsub/..|5\nsub/|6\n");
    const ADBManager index;
    EXPECT_EQ(index.getFileName(1), appDir() + "adl/passwd.adb");
    EXPECT_EQ(index.getFileName(2), appDir() + "adl/unter.adb");
    EXPECT_EQ(index.getFileName(3), appDir() + "adl/pfad.adb");
    // Ids 4 to 6 have no file, so each loadId fails and shows exactly one load-failure box: three
    // in all.
    for (unsigned id : {4u, 5u, 6u}) {
        EXPECT_EQ(index.getFileName(id), "") << id;
        EXPECT_EQ(loadId(static_cast<std::uint16_t>(id)), nullptr);
    }
    // The path is cut only for the file name; the name key keeps the raw text, slashes included.
    EXPECT_EQ(index.getDialogID("../../etc/Passwd"), 1u) << "the name itself is kept";
    EXPECT_EQ(m_boxes.requests().size(), 3u) << "one load failure each";
}

TEST(ADBManager, FullPathsAndFileBuffers) {
    // buildFullPath keeps the first argument up to and including its last '/', then appends the
    // file name. A first argument without any '/' gives "".
    EXPECT_EQ(ADBManager::buildFullPath("/opt/app/adl/", "x.adb"), "/opt/app/adl/x.adb");
    EXPECT_EQ(ADBManager::buildFullPath("/opt/app/adl/index", "x.adb"), "/opt/app/adl/x.adb");
    EXPECT_EQ(ADBManager::buildFullPath("adl", "x.adb"), "");

    testkit::TempDir folder;
    // The non-ASCII name checks that getDataBuffer opens a path given in the internal encoding
    // made by Encoding::fromQString.
    const std::string path = folder.write("Größe.bin", "abcdef");
    const std::string internal = Encoding::fromQString(QString::fromUtf8(path.c_str()));
    // A size of 0 reads the whole file. A size of 3 reads only the first three bytes, and the
    // buffer ends with a terminator, as EXPECT_STREQ needs. A missing file gives nullptr.
    const std::unique_ptr<char[]> whole = ADBManager::getDataBuffer(0, internal.c_str());
    ASSERT_NE(whole, nullptr) << "opened through the file-system encoding";
    EXPECT_STREQ(whole.get(), "abcdef");
    const std::unique_ptr<char[]> part = ADBManager::getDataBuffer(3, internal.c_str());
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(part.get(), "abc");
    EXPECT_EQ(ADBManager::getDataBuffer(0, (internal + "x").c_str()), nullptr);
}

}  // namespace
