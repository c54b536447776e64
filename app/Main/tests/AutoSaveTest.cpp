// The autosave: when it writes, what its file is called, which files a
// crashed or a running instance leaves, and the archive of lost files.

#include "app/Main/AutoSave.h"

#include "DocumentFixture.h"
#include "PeerProcess.h"
#include "app/Main/TaxDocument.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <string>

namespace {

namespace fs = std::filesystem;
using doctest::DocumentFixture;

using AutoSaveTest = DocumentFixture;

// With an interval of 1, 1.5 s of events spans at least one tick on an unchanged case. Both the
// tick and save() write nothing then, and save() still reports success.
TEST_F(AutoSaveTest, OnlyAChangedCaseIsWrittenAtEachInterval) {
    auto doc = document();
    doc->newDocument();
    AutoSave autosave(doc.get(), 1);
    const FilePath file = autosave.getFilename();
    EXPECT_EQ(file.asString(), userFolder() + "Wiederhergestellt-Neuer Steuerfall.w$$");

    maintest::processEventsFor(1500);
    EXPECT_FALSE(file.exists()) << "an unchanged case is never written";
    EXPECT_TRUE(autosave.save());
    EXPECT_FALSE(file.exists());

    // After a change the timer writes the file. The case stays modified because an autosave is not
    // a real save, and stop(false) deletes the file.
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Erika")));
    EXPECT_TRUE(maintest::processEventsUntil([&] { return file.exists(); }, 3000)) << "the timer writes the change";
    EXPECT_TRUE(doc->isModified()) << "an autosave leaves the case changed";

    autosave.stop(false);
    EXPECT_FALSE(file.exists());
}

// 35791*60 = 2147460 stays as it is, 35792*60 = 2147520 is cut to 2147483, and 0 is raised to 1.
TEST_F(AutoSaveTest, TheIntervalStaysWithinTheTimersRange) {
    auto doc = document();
    EXPECT_EQ(AutoSave(doc.get(), 35791LL * 60).getInterval(), 2147460u);
    EXPECT_EQ(AutoSave(doc.get(), 35792LL * 60).getInterval(), 2147483u);
    EXPECT_EQ(AutoSave(doc.get(), 0).getInterval(), 1u);
}

// The peer's case a/Fall.stf and the local b/Fall.stf lie in different folders but share the base
// name "Fall". So once the peer's file exists, the local autosave takes "_1".
TEST_F(AutoSaveTest, ASecondInstanceWithASameNamedCaseGetsTheNextNumber) {
    const std::string first = cases.file("a/Fall.stf");
    const std::string second = cases.file("b/Fall.stf");
    fs::create_directories(cases.file("a"));
    fs::create_directories(cases.file("b"));
    auto doc = document(second);
    EXPECT_EQ(AutoSave(doc.get(), 60).getFilename().asString(), userFolder() + "Wiederhergestellt-Fall.w$$")
        << "before the other's file exists both use the name";

    install({1, 5});
    writeCase("a/Fall.stf");
    // The peer announces its file as "ready <path>". release() ends it normally, with exit code 0,
    // and it deletes its own file.
    doctest::PeerProcess peer(app.path(), {"autosave", first});
    ASSERT_EQ(peer.nextLine(), "ready " + userFolder() + "Wiederhergestellt-Fall.w$$") << peer.errors();
    EXPECT_EQ(AutoSave(doc.get(), 60).getFilename().asString(), userFolder() + "Wiederhergestellt-Fall_1.w$$");
    EXPECT_EQ(peer.release(), 0);
    EXPECT_FALSE(fs::exists(userFolder() + "Wiederhergestellt-Fall.w$$")) << "a proper end removes the file";
}

// The argument "-" gives the peer a new, unnamed case, hence "Neuer Steuerfall". rfind(..., 0) ==
// 0 checks the "ready " prefix, and substr(6) cuts off its six characters.
TEST_F(AutoSaveTest, AKilledInstanceLeavesALostFileARunningOneDoesNot) {
    install({1, 5});
    doctest::PeerProcess peer(app.path(), {"autosave", "-"});
    const std::string ready = peer.nextLine();
    ASSERT_EQ(ready.rfind("ready ", 0), 0u) << ready << peer.errors();
    const std::string file = ready.substr(6);
    EXPECT_EQ(file, userFolder() + "Wiederhergestellt-Neuer Steuerfall.w$$");
    EXPECT_EQ(AutoSave::findAutosaveFiles(), std::list<std::string>{file});
    EXPECT_TRUE(AutoSave::getLostFiles().empty()) << "the running peer owns its file";

    // After the kill the file stays on disk and now counts as lost, unlike while its owner ran.
    peer.kill();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(AutoSave::getLostFiles(), std::list<std::string>{file});
}

// Each decoy breaks the pattern once: another prefix, another or longer extension, no dot, a short
// extension, a lower-case prefix. A folder that matches the pattern is skipped too.
TEST_F(AutoSaveTest, OnlyThePrefixAndTheExtensionAreFound) {
    const std::string lost = leaveAutosaveFile("Wiederhergestellt-Fall.w$$");
    for (const char* other : {"Sicherung-Fall.w$$", "Wiederhergestellt-Fall.stf", "Wiederhergestellt-Fall.w$$.alt",
                              "Wiederhergestellt-FallXw$$", "Wiederhergestellt-Fall.w", "wiederhergestellt-Fall.w$$"})
        app.write(std::string("User/") + other, "x");
    fs::create_directories(userFolder() + "Wiederhergestellt-Ordner.w$$");

    EXPECT_EQ(AutoSave::findAutosaveFiles(), std::list<std::string>{lost});
    EXPECT_EQ(AutoSave::getAutoSaveWildcard().asString(), userFolder() + "Wiederhergestellt-*.w$$");
}

// Archiving moves the file into the home data folder with the extension .stf. On a clash the
// second copy takes "_1", and a missing source is simply absent from the returned list.
TEST_F(AutoSaveTest, ArchivingMovesIntoTheHomeDataFolderWithTheOpenExtension) {
    const std::string first = leaveAutosaveFile("Wiederhergestellt-Fall.w$$");
    const std::list<std::string> archived = AutoSave::archive({first});
    ASSERT_EQ(archived, std::list<std::string>{homeFolder() + "Wiederhergestellt-Fall.stf"});
    EXPECT_FALSE(fs::exists(first));

    const std::string second = leaveAutosaveFile("Wiederhergestellt-Fall.w$$");
    EXPECT_EQ(AutoSave::archive({second, userFolder() + "fehlt.w$$"}),
              std::list<std::string>{homeFolder() + "Wiederhergestellt-Fall_1.stf"})
        << "a clash takes the next number; a missing file is left out";

    auto doc = document(homeFolder() + "Wiederhergestellt-Fall_1.stf");
    EXPECT_EQ(doc->open(false), TaxDocument::Success) << "an archived copy opens as a tax file";
    EXPECT_EQ(personName(), "Verloren");
}

// The user folder read-only, the home data folder open to all.
class ReadOnlyUserFolderTest : public AutoSaveTest {
protected:
    // The user folder keeps read and execute but loses write for everyone, so nothing can be
    // created or removed in it, while the other two folders are fully open.
    void SetUp() override {
        AutoSaveTest::SetUp();
        fs::permissions(app.path(), fs::perms::all, fs::perm_options::replace);
        fs::permissions(homeFolder(), fs::perms::all, fs::perm_options::replace);
        fs::permissions(userFolder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::replace);
    }
};

// The move cannot remove the source, so archive() returns nothing, leaves no copy in the home
// folder, and the file is still reported as lost.
TEST_F(ReadOnlyUserFolderTest, AFailedMoveLeavesTheFileWhereItIs) {
    const std::string file = leaveAutosaveFile("Wiederhergestellt-Fall.w$$");
    EXPECT_TRUE(doctest::unprivileged([&] { return AutoSave::archive({file}).empty() && fs::exists(file); }));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(homeFolder() + "Wiederhergestellt-Fall.stf")) << "no copy stays behind";
    EXPECT_EQ(AutoSave::getLostFiles(), std::list<std::string>{file}) << "found again at the next start";
}

// Saving fails in the read-only folder, yet the case stays modified and no autosave file appears.
TEST_F(ReadOnlyUserFolderTest, AnUnwritableFolderOnlyFailsTheSave) {
    auto doc = document(cases.file("Fall.stf"));
    doc->newDocument();
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Erika")));
    EXPECT_TRUE(doctest::unprivileged([&] {
        AutoSave autosave(doc.get(), 60);
        return !autosave.save() && doc->isModified();
    }));
    EXPECT_TRUE(AutoSave::findAutosaveFiles().empty());
}

// The base name plus _1 to _31999 fill 32000 names. The autosave of a second document on the same
// path gets an empty name and does not save, and the count shows no file was added.
TEST_F(AutoSaveTest, WithoutAFreeNameNothingIsSaved) {
    auto doc = document(cases.file("Voll.stf"));
    doc->newDocument();
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Erika")));
    auto taken = document(cases.file("Voll.stf"));
    app.write("User/Wiederhergestellt-Voll.w$$", "");
    for (int n = 1; n <= 31999; ++n)
        app.write("User/Wiederhergestellt-Voll_" + std::to_string(n) + ".w$$", "");
    AutoSave full(taken.get(), 60);
    EXPECT_TRUE(full.getFilename().empty());
    EXPECT_FALSE(full.save());
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(AutoSave::findAutosaveFiles().size(), 32000u);
}

}  // namespace
