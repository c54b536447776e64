// The document operations: the events around each, the questions they
// ask, the refusal of a file another instance holds, and what stays of the
// current case when a read fails.

#include "app/Main/TaxDocOperations.h"

#include "DocumentFixture.h"
#include "PeerProcess.h"
#include "app/Core/Configuration.h"
#include "app/Core/Datenuebernahme.h"
#include "app/Core/FilesAndPaths.h"
#include "app/Core/SystemEvents.h"
#include "app/Main/TaxDocument.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using doctest::DocumentFixture;

// Every file event of the bus, with the document it carried.
class EventLog : public SystemEventObserver {
public:
    // The log is on the process-wide bus for as long as it lives. As a fixture member it exists
    // before SetUp runs, and the expected lists show that SetUp's direct TaxDocument::open raises
    // no event.
    EventLog() { SystemEvents::theInstance()->registerObserver(this); }
    ~EventLog() override { SystemEvents::theInstance()->unregisterObserver(this); }

    // The return value is this observer's vote on closing; prepareForClose is expected to give
    // false when it is false, before any question appears.
    bool canCloseFile(TaxDocument* document) override {
        add("canCloseFile", document);
        return mayClose;
    }
    void notifyCloseFile(TaxDocument* document) override { add("CloseFile", document); }
    void notifyBeginLoadFile(TaxDocument* document) override { add("BeginLoadFile", document); }
    void notifyNewFileSuccess(TaxDocument* document) override { add("NewFileSuccess", document); }
    void notifyLoadFileSuccess(TaxDocument* document) override { add("LoadFileSuccess", document); }
    void notifyLoadFileFail(TaxDocument* document) override { add("LoadFileFail", document); }
    void notifyBeginSaveFile(TaxDocument* document) override { add("BeginSaveFile", document); }
    void notifySaveFileSuccess(TaxDocument* document) override { add("SaveFileSuccess", document); }
    void notifySaveFileFail(TaxDocument* document) override { add("SaveFileFail", document); }

    using Entry = std::pair<std::string, const TaxDocument*>;
    std::vector<Entry> entries;
    // Documents that were being loaded; the failing ones are gone afterwards.
    const TaxDocument* loading = nullptr;
    bool mayClose = true;

private:
    // Only the pointer is stored and compared, never followed, so an entry may name a document
    // that has already been destroyed.
    void add(const char* event, TaxDocument* document) {
        if (std::string(event) == "BeginLoadFile") loading = document;
        entries.emplace_back(event, document);
    }
};

class TaxDocOperationsTest : public DocumentFixture {
protected:
    // Every test starts with a saved case named Vorher, opened as current; previousFile lets tests
    // check that this file is not overwritten.
    void SetUp() override {
        DocumentFixture::SetUp();
        previousFile = writeCase("Vorher.stf", "Vorher");
        current = document(previousFile);
        ASSERT_EQ(current->open(false), TaxDocument::Success);
    }
    // A new TaxDocOperations is built on current for each call, with no parent widget.
    TaxDocOperations operations() { return TaxDocOperations(current.get(), nullptr); }
    // A UTF-8 literal is passed through w1252 so that expected captions and messages compare byte
    // for byte.
    std::string text(const char* utf8) const { return w1252(utf8); }

    std::string previousFile;
    std::unique_ptr<TaxDocument> current;
    // Declared after current, log is destroyed first, so events raised while current is destroyed
    // are not recorded.
    EventLog log;
};

TEST_F(TaxDocOperationsTest, OpeningClosesTheCurrentCaseAndRaisesTheLoadEvents) {
    const std::string file = writeCase("Fall.stf", "Erika");
    ASSERT_EQ(current->open(false), TaxDocument::Success);
    // Passing the path skips the file question. The old document is closed first, then begin and
    // success are raised on the returned one.
    std::unique_ptr<TaxDocument> opened = operations().taxDocOpen(file, true);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(personName(), "Erika");
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"CloseFile", current.get()},
                                                          {"BeginLoadFile", opened.get()},
                                                          {"LoadFileSuccess", opened.get()}}));
    EXPECT_TRUE(current->getAutoSaveName().empty()) << "the closed case keeps no autosave";
}

TEST_F(TaxDocOperationsTest, TheOpenQuestionTakesItsSettingsFromTheFileTypes) {
    // An empty scripted answer counts as a cancel, so taxDocOpen returns null before closing
    // anything, as the empty log shows.
    files.answers = {""};
    EXPECT_EQ(operations().taxDocOpen(), nullptr);
    EXPECT_TRUE(log.entries.empty()) << "a cancelled question changes nothing";
    ASSERT_EQ(files.requests.size(), 1u);
    // The request takes the Open filter, the last work folder and the stf suffix from
    // JVX_FilesAndPaths.
    const FileDialogRequest& request = files.requests[0];
    EXPECT_EQ(request.operation, JVX_FilesAndPaths::Open);
    EXPECT_EQ(request.caption, text("Steuerfall öffnen"));
    EXPECT_EQ(request.filter, JVX_FilesAndPaths::getFileFilter(JVX_FilesAndPaths::Open));
    EXPECT_EQ(request.defaultSuffix, "stf");
    EXPECT_EQ(request.initialDir, JVX_FilesAndPaths::getLastWorkDir());
    EXPECT_EQ(request.dialogType, JVX_FileDialog::Document);

    const std::string file = writeCase("Gewaehlt.stf", "Gewaehlt");
    ASSERT_EQ(current->open(false), TaxDocument::Success);
    files.answers = {file};
    std::unique_ptr<TaxDocument> opened = operations().taxDocOpen();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getFileName().asString(), file);
    EXPECT_EQ(personName(), "Gewaehlt");
}

TEST_F(TaxDocOperationsTest, AFailedOpenLeavesANewCaseThatCannotOverwriteThePreviousFile) {
    const std::string before = testkit::readFile(previousFile);
    // A missing file still closes current first. The document that failed is gone by now, so the
    // log's loading pointer stands for it.
    EXPECT_EQ(operations().taxDocOpen(cases.file("fehlt.stf"), true), nullptr);
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0], EventLog::Entry("CloseFile", current.get()));
    EXPECT_EQ(log.entries[1], EventLog::Entry("BeginLoadFile", log.loading));
    EXPECT_EQ(log.entries[2], EventLog::Entry("LoadFileFail", log.loading));

    // current is left as an emptied, loaded, unmodified case with no name, so a later save cannot
    // target previousFile.
    EXPECT_TRUE(current->getFileName().empty());
    EXPECT_FALSE(current->isModified());
    EXPECT_TRUE(current->isLoaded());
    files.answers = {""};
    EXPECT_FALSE(operations().taxDocSave()) << "a save asks for a name, and the user cancels";
    // A single request proves that the save went to the question rather than writing anywhere; the
    // unchanged bytes confirm it.
    EXPECT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(testkit::readFile(previousFile), before);
}

TEST_F(TaxDocOperationsTest, AFailedTakeOverLeavesANewCaseToo) {
    const std::string before = testkit::readFile(previousFile);
    // The second file holds plain text rather than an old case, so the take-over fails after
    // current is closed, just like a failed open.
    EXPECT_EQ(operations().taxDocConvert(doctest::demoContent(democontent::kTakeOverScript),
                                         cases.write("Alt.st5", "kein Fall")),
              nullptr);
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[2].first, "LoadFileFail");
    EXPECT_TRUE(current->getFileName().empty());
    EXPECT_FALSE(current->isConverted());
    // With an explicit target the copy does write into previousFile, so its bytes change.
    EXPECT_EQ(operations().taxDocSaveAsCopy(previousFile), true) << "only an explicit name writes there";
    EXPECT_NE(testkit::readFile(previousFile), before);
}

TEST_F(TaxDocOperationsTest, AFileAnotherInstanceHoldsIsRefusedAndTheCaseStays) {
    const std::string file = writeCase("Fall.stf", "Erika");
    // current is opened again after writeCase, so the later check for the Vorher data starts from
    // its own case.
    ASSERT_EQ(current->open(false), TaxDocument::Success);
    // A second process takes the file's marker and prints ready once it holds it; its error output
    // is shown if it does not.
    doctest::PeerProcess peer(app.path(), {"hold", file});
    ASSERT_EQ(peer.nextLine(), "ready") << peer.errors();

    // The refusal comes before any closing: there is one message, no bus event, and current keeps
    // its name and data.
    EXPECT_EQ(operations().taxDocOpen(file, true), nullptr);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text,
              text("Dieser Steuerfall wurde bereits in einem anderen Programm geöffnet!\n"
                   "Wechseln Sie bitte zu diesem Programm oder wählen Sie einen anderen Steuerfall aus."));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(current->getFileName().asString(), previousFile);
    EXPECT_EQ(personName(), "Vorher");

    // Both a file this process holds and a free one pass without a further message, so the count
    // stays at one.
    EXPECT_TRUE(operations().handleSingleDocInstance(previousFile)) << "this process holds it itself";
    EXPECT_TRUE(operations().handleSingleDocInstance(cases.file("frei.stf")));
    EXPECT_EQ(responder.requests().size(), 1u);
}

TEST_F(TaxDocOperationsTest, ANewCaseRaisesItsEvents) {
    // A new case also closes current first, but it ends with NewFileSuccess rather than
    // LoadFileSuccess.
    std::unique_ptr<TaxDocument> fresh = operations().taxDocNew();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"CloseFile", current.get()},
                                                          {"BeginLoadFile", fresh.get()},
                                                          {"NewFileSuccess", fresh.get()}}));
    EXPECT_TRUE(fresh->getFileName().empty());
    EXPECT_EQ(personName(), "");
}

TEST_F(TaxDocOperationsTest, SavingANamedCaseWritesItANewOneAsksForAName) {
    // current has a name, so once it is changed the save writes directly and asks no question.
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Geaendert")));
    EXPECT_TRUE(operations().taxDocSave());
    EXPECT_TRUE(files.requests.empty());
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"BeginSaveFile", current.get()},
                                                          {"SaveFileSuccess", current.get()}}));

    std::unique_ptr<TaxDocument> fresh = operations().taxDocNew();
    // The log is cleared so the checks below see only the fresh case's events.
    log.entries.clear();
    TaxDocOperations onFresh(fresh.get(), nullptr);
    // A cancelled question raises no BeginSaveFile, so the question comes before the save begins.
    files.answers = {""};
    EXPECT_FALSE(onFresh.taxDocSave());
    EXPECT_TRUE(log.entries.empty()) << "a cancelled dialog raises nothing";
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].operation, JVX_FilesAndPaths::Save);
    EXPECT_EQ(files.requests[0].caption, "Steuerfall speichern");
    // An unnamed case proposes no file name. The caption is plain ASCII, so it needs no
    // conversion.
    EXPECT_EQ(files.requests[0].selection, "");

    files.answers = {cases.file("Neu.stf")};
    EXPECT_TRUE(onFresh.taxDocSave());
    EXPECT_EQ(fresh->getFileName().asString(), cases.file("Neu.stf"));
    EXPECT_EQ(log.entries.back(), EventLog::Entry("SaveFileSuccess", fresh.get()));

    // Saving into a folder that does not exist raises SaveFileFail, and the case keeps the name of
    // its last successful save.
    files.answers = {cases.file("fehlt/Neu.stf")};
    EXPECT_FALSE(onFresh.taxDocSaveAs());
    EXPECT_EQ(log.entries.back(), EventLog::Entry("SaveFileFail", fresh.get()));
    EXPECT_EQ(fresh->getFileName().asString(), cases.file("Neu.stf"));
}

TEST_F(TaxDocOperationsTest, ATakenOverCaseIsSavedUnderItsProposedNameInTheWorkFolder) {
    files.answers = {""};
    // An empty path makes the take-over ask for the old file itself, using the take-over folder
    // and its own dialog type.
    EXPECT_EQ(operations().taxDocConvert(operations().getConvertSettings(), ""), nullptr);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].operation, JVX_FilesAndPaths::Convert);
    EXPECT_EQ(files.requests[0].caption, text("Datenübernahme: Datei auswählen"));
    EXPECT_EQ(files.requests[0].initialDir, JVX_FilesAndPaths::getConvertPath());
    EXPECT_EQ(files.requests[0].dialogType, JVX_FileDialog::ConvertFile);
    EXPECT_TRUE(log.entries.empty()) << "a cancelled choice changes nothing";
    EXPECT_EQ(current->getFileName().asString(), previousFile);

    // When both the script and the old file are given, no question is asked, and the take-over
    // ends with LoadFileSuccess.
    std::unique_ptr<TaxDocument> taken = operations().taxDocConvert(
        doctest::demoContent(democontent::kTakeOverScript), doctest::demoContent(democontent::kPreviousYearCase));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(log.entries.back(), EventLog::Entry("LoadFileSuccess", taken.get()));
    TaxDocOperations onTaken(taken.get(), nullptr);
    // Saving the taken-over case asks for a name and offers a selection: the last work folder plus
    // the old file's base name with stf.
    files.answers = {cases.file("Uebernommen.stf")};
    EXPECT_TRUE(onTaken.taxDocSave());
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[1].caption, text("Übernommenen Steuerfall speichern"));
    EXPECT_EQ(files.requests[1].selection, JVX_FilesAndPaths::getLastWorkDir() + "Vorjahresfall.stf");
    EXPECT_FALSE(taken->isConverted());
}

TEST_F(TaxDocOperationsTest, TheDefaultTakeOverScriptComesFromTheSettings) {
    EXPECT_EQ(operations().getConvertSettings().getScript(), "ddf/Alles.cnb");
    EXPECT_EQ(operations().getConvertSettings().getCaption(), text("Datenübernahme: Datei auswählen"));
    // The next call already returns the new script, so the setting is read again on each call.
    ASSERT_TRUE(cConfiguration::theInstance()->Write("DataImport", "BaseImportScript", "ddf/Eigenes.cnb"));
    EXPECT_EQ(operations().getConvertSettings().getScript(), "ddf/Eigenes.cnb");
}

TEST_F(TaxDocOperationsTest, ACopyRaisesOnlyTheBeginningAndKeepsTheCasesName) {
    // An empty target is refused before any event is raised.
    EXPECT_FALSE(operations().taxDocSaveAsCopy(""));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(operations().taxDocSaveAsCopy(cases.file("Kopie.stf")));
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"BeginSaveFile", current.get()}}));
    EXPECT_EQ(current->getFileName().asString(), previousFile);
}

TEST_F(TaxDocOperationsTest, ARestoreRaisesOnlyItsOutcome) {
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Gerettet")));
    const std::string copy = cases.file("Wiederhergestellt-Fall.stf");
    // The changed data is written as an autosave file that the restores below read back.
    ASSERT_TRUE(dataManager().autoSave(DMFileName(copy)));

    // An empty path returns null and raises nothing, as the later list confirms.
    EXPECT_EQ(operations().taxDocRestoreAutosave(""), nullptr);
    std::unique_ptr<TaxDocument> restored = operations().taxDocRestoreAutosave(copy);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"LoadFileSuccess", restored.get()}}));
    EXPECT_EQ(personName(), "Gerettet");
    EXPECT_EQ(current->getFileName().asString(), previousFile) << "the current case is not closed here";

    log.entries.clear();
    // A file that is not a case raises a single LoadFileFail, and current's name is cleared even
    // though nothing closed it.
    EXPECT_EQ(operations().taxDocRestoreAutosave(cases.write("kaputt.w$$", "kein Fall")), nullptr);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].first, "LoadFileFail");
    EXPECT_TRUE(current->getFileName().empty()) << "the emptied case no longer stands for its file";
}

TEST_F(TaxDocOperationsTest, PrepareForCloseAsksOnlyAboutChanges) {
    EXPECT_TRUE(operations().prepareForClose());
    EXPECT_TRUE(responder.requests().empty());

    // An observer's veto yields false even though the case was changed, and no question is shown.
    log.mayClose = false;
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Geaendert")));
    EXPECT_FALSE(operations().prepareForClose());
    EXPECT_TRUE(responder.requests().empty()) << "a veto comes before any question";
    log.mayClose = true;

    const std::string dataQuestion = text("Der Steuerfall wurde geändert.\nMöchten Sie speichern?");
    // Each answerWith picks a button. Discarding lets the close go on, cancelling stops it, and
    // index -1, a box closed without a button, stops it too.
    responder.answerWith("Verwerfen");
    EXPECT_TRUE(operations().prepareForClose());
    responder.answerWith("Abbrechen");
    EXPECT_FALSE(operations().prepareForClose());
    responder.answerWithIndex(-1);
    EXPECT_FALSE(operations().prepareForClose()) << "closing the box cancels";
    ASSERT_EQ(responder.requests().size(), 3u);
    for (const MessageBoxRequest& request : responder.requests()) EXPECT_EQ(request.text, dataQuestion);

    responder.answerWith("Speichern");
    // Choosing to save a named case writes it directly and clears the change state.
    EXPECT_TRUE(operations().prepareForClose()) << "the named case is saved";
    EXPECT_FALSE(current->isModified());

    // A password changes only the settings, so the question uses the settings text. The converted
    // flag makes the save ask for a name, and the cancelled dialog turns the close into false.
    current->setPassword("geheim");
    responder.answerWith("Speichern");
    current->setConverted(true);
    files.answers = {""};
    EXPECT_FALSE(operations().prepareForClose()) << "yes, then a cancelled save dialog";
    EXPECT_EQ(responder.requests().back().text, text("Die Einstellungen wurden geändert.\nMöchten Sie speichern?"));
}

TEST_F(TaxDocOperationsTest, ThePasswordQuestionAsksAgainInTheSecondForm) {
    std::string password = "alt";
    // Answers are used in order. The empty third answer makes the chooser decline without using it
    // up, so password keeps its value.
    passwords.answers = {"geheim", "nochmal", ""};
    EXPECT_TRUE(operations().getOpenPassword(password, 1));
    EXPECT_EQ(password, "geheim");
    // Passing 3 asks in request mode 2, while passing 1 asks in mode 1.
    EXPECT_TRUE(operations().getOpenPassword(password, 3));
    EXPECT_FALSE(operations().getOpenPassword(password, 1));
    EXPECT_EQ(password, "nochmal") << "a declined question leaves the value";
    ASSERT_EQ(passwords.requests.size(), 3u);
    EXPECT_EQ(passwords.requests[0].mode, 1);
    EXPECT_EQ(passwords.requests[1].mode, 2);
}

}  // namespace
