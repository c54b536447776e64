// The protection of the user's case when the program fails: autosave files
// of a crashed run offered at start, and what happens when an exception
// escapes the event loop (in the peer program, which the handlers end).

#include "app/Main/JVX_Application.h"

#include "DocumentFixture.h"
#include "PeerProcess.h"
#include "app/Main/AutoSave.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using doctest::DocumentFixture;

// Expected box texts pass through w1252 before being compared with what the responder recorded.
// This one is shown when exactly one autosave file is found and is answered with Ja or Nein.
const char* const kOneFound =
    "Es wurde eine Wiederherstellungsdatei gefunden.\n"
    "Vermutlich wurde das Programm zuvor nicht ordnungsgemäss beendet.\n\n"
    "Möchten Sie diese Wiederherstellungsdatei jetzt laden?\n\n";
// Heading of the box that lists several archived files, one path per line after it.
const char* const kSeveralFound =
    "Es wurden Wiederherstellungsdateien gefunden.\n"
    "Vermutlich wurde das Programm zuvor nicht ordnungsgemäss beendet.\n"
    "Die Wiederherstellungsdateien wurden gesichert:\n\n";
// Appended after the failure text when a copy of the case was archived. The copy's path follows
// it.
const char* const kCopyKept =
    "\n\nEs wurde eine Wiederherstellungsdatei gesichert.\n"
    "Beachten Sie aber, daß diese Datei nicht dem aktuellen Stand entspricht.\n";
// Closing paragraph, present only when a save command can still be offered.
const char* const kTrySave =
    "\n\nSie können Ihren Steuerfall vorher noch speichern.\n"
    "Bitte benutzen Sie dafür unbedingt einen ANDEREN DATEINAMEN.\n"
    "Diesen Steuerfall können Sie nach einem Neustart versuchen zu laden.";
// First line of the box for crashes and standard exceptions. The cause follows on the next line.
const char* const kUnexpected = "Ein unerwarteter Fehler ist aufgetreten.\nDas Steuerprogramm muss beendet werden.";

class RecoveryAtStartTest : public DocumentFixture {
protected:
    JVX_Application& application = maintest::application();
};

TEST_F(RecoveryAtStartTest, NothingLostNothingAsked) {
    // With no autosave files, nothing is returned for loading and no box is shown.
    EXPECT_EQ(application.processAutosaveFiles(), "");
    EXPECT_TRUE(responder.requests().empty());
}

// The autosave file is archived into the home folder with .w$$ replaced by .stf. Answering Ja
// returns that copy's path, e.g. Wiederhergestellt-Fall.w$$ gives homeFolder() +
// "Wiederhergestellt-Fall.stf".
TEST_F(RecoveryAtStartTest, OneLostFileIsArchivedAndOffered) {
    leaveAutosaveFile("Wiederhergestellt-Fall.w$$");
    responder.answerWith("Ja");
    EXPECT_EQ(application.processAutosaveFiles(), homeFolder() + "Wiederhergestellt-Fall.stf");
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text, w1252(kOneFound));
    EXPECT_EQ(responder.requests()[0].buttons, (std::vector<std::string>{"Ja", "Nein"}));

    // The first copy already takes the name, so a second file of the same name is archived as
    // Wiederhergestellt-Fall_1.stf. Nein returns an empty string but keeps the copy and leaves no
    // autosave file behind.
    leaveAutosaveFile("Wiederhergestellt-Fall.w$$");
    responder.answerWith("Nein");
    EXPECT_EQ(application.processAutosaveFiles(), "");
    EXPECT_TRUE(fs::exists(homeFolder() + "Wiederhergestellt-Fall_1.stf")) << "it stays archived";
    EXPECT_TRUE(AutoSave::findAutosaveFiles().empty());
}

// Two files give a single box with only an OK button. It starts with the heading and lists each
// archived path followed by a line break, and nothing is returned for loading.
TEST_F(RecoveryAtStartTest, SeveralLostFilesAreListedInOneBox) {
    leaveAutosaveFile("Wiederhergestellt-A.w$$");
    leaveAutosaveFile("Wiederhergestellt-B.w$$");
    EXPECT_EQ(application.processAutosaveFiles(), "");
    ASSERT_EQ(responder.requests().size(), 1u);
    const std::string& text = responder.requests()[0].text;
    EXPECT_EQ(text.rfind(w1252(kSeveralFound), 0), 0u) << text;
    for (const char* archived : {"Wiederhergestellt-A.stf", "Wiederhergestellt-B.stf"}) {
        EXPECT_NE(text.find(homeFolder() + archived + "\n"), std::string::npos) << archived;
        EXPECT_TRUE(fs::exists(homeFolder() + archived));
    }
    EXPECT_EQ(responder.requests()[0].buttons, std::vector<std::string>{"OK"});
}

// The result lists each archived path followed by a newline, and the list's entries are replaced
// by those paths. A missing file yields the failure line and is dropped from the list, and an
// empty list yields an empty string.
TEST_F(RecoveryAtStartTest, ArchivingNamesItsCopiesOrItsFailure) {
    std::list<std::string> none;
    EXPECT_EQ(application.archiveAutosaveFiles(none), "");

    std::list<std::string> gone{userFolder() + "Wiederhergestellt-Weg.w$$"};
    EXPECT_EQ(application.archiveAutosaveFiles(gone), "<Fehler beim archivieren der Autosave-Datei(en)>\n");
    EXPECT_TRUE(gone.empty());

    std::list<std::string> one{leaveAutosaveFile("Wiederhergestellt-Fall.w$$")};
    EXPECT_EQ(application.archiveAutosaveFiles(one), homeFolder() + "Wiederhergestellt-Fall.stf\n");
    EXPECT_EQ(one, std::list<std::string>{homeFolder() + "Wiederhergestellt-Fall.stf"});
}

// The loop's own result is passed through, and with the handling setting 0 or 4 an exception
// escapes runEventLoop unchanged.
TEST_F(RecoveryAtStartTest, TheLoopRunsWithoutHandlersWhenTheSettingSaysSo) {
    EXPECT_EQ(application.runEventLoop([] { return 7; }), 7);
    for (int handling : {0, 4}) {
        install({0, 5, "User", "Home/", handling});
        EXPECT_THROW(application.runEventLoop([]() -> int { throw std::runtime_error("durch"); }), std::runtime_error)
            << handling;
    }
}

// The peer program fails inside the handlers; its boxes come back as lines.
class LoopGuardTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        install({1, 5});
    }

    // The peer's output sorted by line kind, plus its exit code.
    struct Outcome {
        std::vector<std::string> boxes;  // "title|text", line breaks as they are
        std::vector<std::string> stack;
        std::vector<std::string> other;
        int exitCode;
    };
    // Reads every remaining output line before finish collects the exit code. Lines with the box|
    // or stack| prefix are stored without it, and all others are kept whole.
    Outcome run(const std::vector<std::string>& arguments) {
        doctest::PeerProcess peer(app.path(), arguments);
        Outcome outcome;
        for (const std::string& line : peer.remainingLines()) {
            if (line.rfind("box|", 0) == 0)
                outcome.boxes.push_back(unescaped(line.substr(4)));
            else if (line.rfind("stack|", 0) == 0)
                outcome.stack.push_back(line.substr(6));
            else
                outcome.other.push_back(line);
        }
        outcome.exitCode = peer.finish();
        return outcome;
    }
    // Undoes the peer's escaping: backslash-n becomes a line break, and a backslash before any
    // other character keeps that character. For example, a, backslash, backslash, b gives a,
    // backslash, b, and a lone trailing backslash stays as it is.
    static std::string unescaped(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) {
                out += text[i + 1] == 'n' ? '\n' : text[i + 1];
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    // Where the unsaved new case is archived when the peer fails.
    std::string archivedCopy() const { return homeFolder() + "Wiederhergestellt-Neuer Steuerfall.stf"; }
    // Prepends the title that the peer's boxes carry, joined by the bar that run leaves in place.
    static std::string box(const std::string& text) { return "Steuer-Demo 2026|" + text; }
};

// A fatal error shows one box that begins with the closing line and names the missing
// configuration. It offers no save despite saveas, archives no copy and ends with exit code 0.
TEST_F(LoopGuardTest, AFatalErrorOnlyWarnsAndEnds) {
    const Outcome outcome = run({"guard", "fatal", "saveas"});
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].rfind(box("Das Steuerprogramm muss beendet werden.\n"), 0), 0u) << outcome.boxes[0];
    EXPECT_NE(outcome.boxes[0].find("Konfiguration fehlt"), std::string::npos);
    EXPECT_TRUE(outcome.other.empty()) << "no save offer";
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(fs::exists(archivedCopy()));
}

// Without saveas the box holds the message, the kept-copy note and the archived path, but no save
// offer.
TEST_F(LoopGuardTest, AMessageIsShownWithTheKeptCopyAndNoOfferWithoutASaveCommand) {
    const Outcome outcome = run({"guard", "message"});
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], box("Datei defekt" + w1252(kCopyKept) + archivedCopy() + "\n"));
    EXPECT_TRUE(fs::exists(archivedCopy()));
    EXPECT_EQ(outcome.exitCode, 0);
}

// The peer prints at least twelve stack lines, but the box lists only the first seven, each
// indented by four spaces. FileSaveAs runs, and its failure leaves the exit code at 0.
TEST_F(LoopGuardTest, ACrashListsSevenStackLinesOffersTheSaveAndDropsItsFailure) {
    const Outcome outcome = run({"guard", "crash", "saveas"});
    ASSERT_GE(outcome.stack.size(), 12u);
    std::string expected = w1252(kUnexpected) + "\nSpeicherzugriffsfehler\n";
    for (std::size_t line = 0; line < 7; ++line) expected += "    " + outcome.stack[line] + "\n";
    expected += w1252(kCopyKept) + archivedCopy() + "\n" + w1252(kTrySave);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], box(expected));
    EXPECT_EQ(outcome.other, std::vector<std::string>{"ran FileSaveAs"});
    EXPECT_EQ(outcome.exitCode, 0) << "the save's own failure is dropped";
}

// A standard exception's text follows the unexpected-error line, directly before the kept-copy
// note.
TEST_F(LoopGuardTest, AStandardExceptionNamesItsText) {
    const Outcome outcome = run({"guard", "std", "saveas"});
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].rfind(box(w1252(kUnexpected) + "\nBereichsfehler" + w1252(kCopyKept)), 0), 0u)
        << outcome.boxes[0];
    EXPECT_EQ(outcome.other, std::vector<std::string>{"ran FileSaveAs"});
    EXPECT_EQ(outcome.exitCode, 0);
}

}  // namespace
