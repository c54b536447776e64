// The tax document: reading, writing, copies, new cases, restores and
// take-overs with their result codes, the change state, the autosave as
// the settings switch it, and the marker against a second instance.

#include "app/Main/TaxDocument.h"

#include "DocumentFixture.h"
#include "PeerProcess.h"
#include "app/Core/Configuration.h"
#include "app/Core/FilesAndPaths.h"
#include "app/Main/AutoSave.h"
#include "app/QtExtensions/JVXSystemWideInfo.h"
#include "base/ValidatedBuffer.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using doctest::DocumentFixture;

// The identity a marker holds; 0 when there is no block.
std::uint32_t markerHolder(const std::string& path) {
    // The marker's block is read into an empty buffer. Only a block exactly four bytes long is
    // copied into holder; anything else leaves it at 0.
    JVXSystemWideInfo marker(path);
    ValidatedBuffer info(0, '\0');
    std::uint32_t holder = 0;
    if (marker.readInfo(info) && info.getSize() == sizeof holder) std::memcpy(&holder, info.getConst(), sizeof holder);
    return holder;
}

// Regular files anywhere below the folder; 0 for a missing folder.
int filesBelow(const std::string& folder) {
    std::error_code error;
    int count = 0;
    // Errors are reported through error rather than as exceptions. A missing folder sets it at
    // construction so the loop never runs, and any later error ends the count.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) ++count;
    return count;
}

using TaxDocumentTest = DocumentFixture;

TEST_F(TaxDocumentTest, OpenReadsTheCaseAndSaveAsMakesTheNewPathTheDocuments) {
    const std::string file = writeCase("Fall.stf");
    auto doc = document(file);
    ASSERT_EQ(doc->open(false), TaxDocument::Success);
    EXPECT_TRUE(doc->isLoaded());
    EXPECT_EQ(personName(), "Erika Mustermann");
    EXPECT_FALSE(doc->isModified());

    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Max Mustermann")));
    EXPECT_EQ(doc->getState(), TaxDocument::DataChanged);
    const std::string copy = cases.file("Kopie.stf");
    // saveAsCopy writes the other file but leaves the document's name and change state alone.
    ASSERT_EQ(doc->saveAsCopy(copy), TaxDocument::Success);
    EXPECT_EQ(doc->getFileName().asString(), file) << "a copy keeps the document's name";
    EXPECT_TRUE(doc->isModified()) << "and its change state";

    const std::string other = cases.file("Neu.stf");
    // saveAs takes the new path, clears the change state and moves the system-wide marker to the
    // new file.
    ASSERT_EQ(doc->saveAs(FilePath(other), false), TaxDocument::Success);
    EXPECT_EQ(doc->getFileName().asString(), other);
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(markerHolder(other), TaxDocument::instanceId()) << "the marker moved to the new name";
    EXPECT_EQ(markerHolder(file), 0u);
}

TEST_F(TaxDocumentTest, NoNameGivesThreeAndWritesNothing) {
    auto doc = document();
    doc->newDocument();
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Erika")));
    // Each of the three save forms is refused without a name. filesBelow then checks both the case
    // folder and the home folder for any file at all.
    EXPECT_EQ(doc->saveAs(FilePath(""), true), TaxDocument::ReadFailed);
    EXPECT_EQ(doc->save(true), TaxDocument::ReadFailed) << "a new case has no name of its own";
    EXPECT_EQ(doc->saveAsCopy(""), TaxDocument::ReadFailed);
    EXPECT_EQ(filesBelow(cases.path()), 0);
    EXPECT_EQ(filesBelow(homeFolder()), 0) << "nothing written anywhere";
}

TEST_F(TaxDocumentTest, AFailedWriteKeepsPathMarkerAndAutosave) {
    install({1, 5});
    const std::string file = writeCase("Fall.stf");
    auto doc = document(file);
    ASSERT_EQ(doc->open(false), TaxDocument::Success);
    // The autosave name is kept so the test can check that a failed write does not replace it.
    const FilePath autosave = doc->getAutoSaveName();
    ASSERT_FALSE(autosave.empty());

    // The target folder does not exist, so the write fails. Path, marker and autosave name must
    // stay as they were, and an error text must be set.
    EXPECT_EQ(doc->saveAs(FilePath(cases.file("fehlt/Fall.stf")), true), TaxDocument::WriteFailed);
    EXPECT_EQ(doc->getFileName().asString(), file);
    EXPECT_EQ(doc->getAutoSaveName(), autosave);
    EXPECT_EQ(markerHolder(file), TaxDocument::instanceId());
    EXPECT_FALSE(doc->getErrorMsg().empty());
}

TEST_F(TaxDocumentTest, AWriteProtectedTargetGivesFour) {
    const std::string file = writeCase("Geschuetzt.stf");
    auto doc = document(cases.file("Offen.stf"));
    doc->newDocument();
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Neu")));
    // The folder is made writable so that only the file's read-only bits can block the write.
    ASSERT_EQ(::chmod(cases.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const std::string before = testkit::readFile(file);
    // Root ignores permission bits, so the save is tried through unprivileged. The lambda also
    // requires the unnamed new case to stay unnamed after the refusal.
    EXPECT_TRUE(doctest::unprivileged([&] {
        return doc->saveAs(FilePath(file), false) == TaxDocument::WriteFailed && doc->getFileName().empty();
    }));
    EXPECT_EQ(testkit::readFile(file), before);
}

TEST_F(TaxDocumentTest, MissingDamagedOrOtherVersionFilesGiveThree) {
    const std::string good = writeCase("Gut.stf");
    const std::string bytes = testkit::readFile(good);
    const std::string cut = cases.write("Abgeschnitten.stf", bytes.substr(0, bytes.size() / 2));
    // A byte of the enciphered block's first cipher block (after its tag
    // and two sizes): the check text it deciphers to no longer matches. (A
    // byte further on may only garble the text of a value, which nothing
    // checks.)
    std::string flipped = bytes;
    const std::size_t block = bytes.find("RCBC");
    ASSERT_NE(block, std::string::npos);
    // The offset 12 steps over the tag and both sizes, and +5 picks the sixth byte of the first
    // cipher block. XOR with the nonzero 0x5A always changes that byte.
    flipped[block + 12 + 5] = static_cast<char>(flipped[block + 12 + 5] ^ 0x5A);
    const std::string damaged = cases.write("Beschaedigt.stf", flipped);
    const std::string garbage = cases.write("Text.stf", "Das ist kein Steuerfall.\n");

    // There are five inputs: a missing file, the first half of a good one, one with a changed
    // cipher byte, plain text and the demo's previous-year case. Each must fail with an error text
    // and leave an empty case.
    for (const std::string& file : {cases.file("fehlt.stf"), cut, damaged, garbage,
                                     doctest::demoContent(democontent::kPreviousYearCase)}) {
        auto doc = document(file);
        EXPECT_EQ(doc->open(true), TaxDocument::ReadFailed) << file;
        EXPECT_FALSE(doc->isLoaded()) << file;
        EXPECT_FALSE(doc->getErrorMsg().empty()) << file;
        EXPECT_EQ(personName(), "") << "an empty case is left: " << file;
    }
}

TEST_F(TaxDocumentTest, ATakeOverProposesTheOldNameInTheWorkFolderUntilSavedUnderAName) {
    // The old case is copied under a st5 name, so the proposal can be seen to swap the suffix to
    // stf and move into the last work folder.
    const std::string older =
        cases.write("Fall2025.st5", testkit::readFile(doctest::demoContent(democontent::kPreviousYearCase)));
    auto doc = document(older);
    ASSERT_EQ(doc->convert(doctest::demoContent(democontent::kTakeOverScript)), TaxDocument::Success);
    EXPECT_EQ(personName(), w1252("Erika Müller"));
    EXPECT_TRUE(doc->isConverted());
    EXPECT_TRUE(doc->isLoaded());
    EXPECT_EQ(doc->getFileName().asString(), JVX_FilesAndPaths::getLastWorkDir() + "Fall2025.stf");
    // hasFile stays false while the name is only a proposal.
    EXPECT_FALSE(doc->hasFile());

    // The save asks no question and writes to the proposed name, after which the case is no longer
    // converted and has its file.
    ASSERT_EQ(doc->save(false), TaxDocument::Success);
    EXPECT_FALSE(doc->isConverted());
    EXPECT_TRUE(doc->hasFile());

    // A file of four bytes is not a case the script can convert, so the result is ReadFailed and
    // the converted flag stays clear.
    auto cutOld = document(cases.write("Alt.stf", "QMOR"));
    EXPECT_EQ(cutOld->convert(doctest::demoContent(democontent::kTakeOverScript)), TaxDocument::ReadFailed);
    EXPECT_FALSE(cutOld->isConverted());
}

TEST_F(TaxDocumentTest, ARestoredCaseHasNoName) {
    // A new file is started both before and after the autosave is written, so Gerettet can only
    // come back through the restore.
    dataManager().newFile();
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Gerettet")));
    const std::string copy = cases.file("Wiederhergestellt-Fall.w$$");
    ASSERT_TRUE(dataManager().autoSave(DMFileName(copy)));
    dataManager().newFile();

    auto doc = document(copy);
    ASSERT_EQ(doc->restoreAutoSave(), TaxDocument::Success);
    EXPECT_EQ(personName(), "Gerettet");
    // The restored case takes no name from the autosave file and runs no autosave of its own.
    EXPECT_TRUE(doc->getFileName().empty());
    EXPECT_FALSE(doc->hasFile());
    EXPECT_EQ(doc->getAutoSave(), nullptr);

    auto unreadable = document(cases.write("kaputt.w$$", "nichts"));
    EXPECT_EQ(unreadable->restoreAutoSave(), TaxDocument::ReadFailed);
}

TEST_F(TaxDocumentTest, ASettingsChangeAloneIsStateTwo) {
    auto doc = document(writeCase("Fall.stf"));
    ASSERT_EQ(doc->open(false), TaxDocument::Success);
    EXPECT_FALSE(doc->isPasswordActive());
    // A password alone sets state SettingsChanged, which isModified also counts.
    doc->setPassword("geheim");
    EXPECT_TRUE(doc->isPasswordActive());
    EXPECT_EQ(doc->getState(), TaxDocument::SettingsChanged);
    EXPECT_TRUE(doc->isModified());
}

TEST_F(TaxDocumentTest, TheAutoSaveSettingsStartStopAndRetimeTheAutosave) {
    auto doc = document();
    doc->newDocument();
    EXPECT_EQ(doc->getAutoSave(), nullptr) << "\"SaveOn\" is 0";
    EXPECT_TRUE(doc->getAutoSaveName().empty());

    cConfiguration& settings = *cConfiguration::theInstance();
    ASSERT_TRUE(settings.Write("AutoSave", "SaveTime", 9));
    // With SaveOn at 0, changing SaveTime does not start an autosave or reserve a name.
    EXPECT_EQ(doc->getAutoSave(), nullptr) << "a new interval starts nothing";

    ASSERT_TRUE(settings.Write("AutoSave", "SaveOn", 1));
    ASSERT_NE(doc->getAutoSave(), nullptr);
    // Turning SaveOn on starts the autosave with the current SaveTime. 9 gives an interval of 540,
    // so the setting is in minutes.
    EXPECT_EQ(doc->getAutoSave()->getInterval(), 540u);
    const FilePath file = doc->getAutoSaveName();
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Erika")));
    // Data is written to the autosave name so the later checks can see whether the file survives.
    ASSERT_TRUE(dataManager().autoSave(DMFileName(file.asString())));

    // 40000 minutes would make 2,400,000, which is above the limit, so the interval is capped at
    // 2147483 rather than refused, and the timer keeps running.
    ASSERT_TRUE(settings.Write("AutoSave", "SaveTime", 40000));
    ASSERT_NE(doc->getAutoSave(), nullptr);
    EXPECT_EQ(doc->getAutoSave()->getInterval(), 2147483u) << "the timer's limit";
    EXPECT_TRUE(doc->getAutoSave()->isRunning());
    EXPECT_TRUE(file.exists()) << "a new interval keeps the file";

    // Turning SaveOn off drops the autosave and deletes its file.
    ASSERT_TRUE(settings.Write("AutoSave", "SaveOn", 0));
    EXPECT_EQ(doc->getAutoSave(), nullptr);
    EXPECT_FALSE(file.exists());
}

TEST_F(TaxDocumentTest, AnotherInstancesMarkerStaysItsOwn) {
    const std::string file = writeCase("Fall.stf");
    doctest::PeerProcess peer(app.path(), {"hold", file});
    ASSERT_EQ(peer.nextLine(), "ready") << peer.errors();

    auto doc = document(file);
    // This instance cannot take a marker another process holds, and the block still carries the
    // peer's process id.
    EXPECT_FALSE(doc->createSystemWideTaxdocInfo());
    EXPECT_EQ(markerHolder(file), static_cast<std::uint32_t>(peer.pid())) << "the peer keeps the first id";

    auto otherCase = document(cases.file("FALL.stf"));
    // Markers follow the exact path, so a name that differs only in letter case gets its own
    // marker, held by this instance.
    EXPECT_TRUE(otherCase->createSystemWideTaxdocInfo()) << "paths that differ in case are different files";
    EXPECT_EQ(markerHolder(cases.file("FALL.stf")), TaxDocument::instanceId());

    // Once the peer has ended with status 0, its block is gone and this instance can take the
    // marker.
    EXPECT_EQ(peer.release(), 0);
    EXPECT_TRUE(doc->createSystemWideTaxdocInfo()) << "the block went with the peer";
    EXPECT_EQ(markerHolder(file), TaxDocument::instanceId());
}

TEST_F(TaxDocumentTest, TheDemoCaseOpens) {
    // The demo's current-year case must open without an error and give the expected name, income
    // and first name of child 2, with no change recorded.
    auto doc = document(doctest::demoContent(democontent::kCurrentYearCase));
    ASSERT_EQ(doc->open(false), TaxDocument::Success) << doc->getErrorMsg();
    EXPECT_EQ(personName(), w1252("Erika Müller"));
    double income = 0.0;
    EXPECT_TRUE(gateway().Get(gateway().GetNode(NDX("/.Person")), NDX("Einkommen"), income));
    EXPECT_EQ(income, 45500.0);
    std::string child;
    EXPECT_TRUE(gateway().Get(NDX("/.Kinder.2.Vorname"), child));
    EXPECT_EQ(child, "Paul");
    EXPECT_FALSE(doc->isModified());
}

}  // namespace
