// Form letters: placeholders replaced from "/.System.Program.Formbriefe",
// the letter written in one step, and the RTF editor started.

#include "app/Main/FormBrief.h"

#include "app/Core/Configuration.h"
#include "DocumentFixture.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "base/WzqException.h"
#include "services/Encoding.h"
#include "testkit/RecordingOpener.h"
#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads the whole file as bytes, so NULs and high bytes survive; a missing file gives an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every test runs on a schema whose "/.System.Program.Formbriefe" holds text nodes, an integer, an
// empty text, a nested record and a text that itself looks like a placeholder.
class FormBriefTest : public doctest::DocumentFixture {
protected:
    using N = testkit::SchemaNode;

    void SetUp() override {
        DocumentFixture::SetUp();
        // "Firma" holds RTF's special characters {, } and \, and "Klammer" holds the text
        // "[Name]", which shows that an inserted value is not scanned again.
        loadProgram({N::record("Formbriefe", {N::string("Name", "\"Erika Mustermann\""),
                                              N::string("Firma", "\"A{b}\\\\c\""), N::integer("Alter", "42"),
                                              N::string("Leer"), N::record("Adresse", {N::string("Ort", "\"Bonn\"")}),
                                              N::string("Klammer", "\"[Name]\"")})});
    }

    // A schema whose "/.System.Program" holds the given nodes.
    void loadProgram(const std::vector<N>& children) {
        // Writes the schema file and an empty conversion program beside it in tmp, then
        // initialises the gateway from the schema; both files show up later in tmp's listing.
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("System", {N::record("Program", children)}));
        const std::string file = tmp.file("test.ddb");
        ASSERT_TRUE(schema.write(file));
        ASSERT_TRUE(testkit::convert::program({}).writeFile(tmp.file("adjust.cnb")));
        gateway().Init(file.c_str());
    }
    std::string appDir() const { return app.path() + "/"; }

    // The letter made from the template text.
    std::string letterFrom(const std::string& templateText) {
        const std::string letter = tmp.file("brief.rtf");
        // Each call overwrites vorlage.rtf and brief.rtf in tmp and returns the letter's bytes.
        cFormBrief(tmp.write("vorlage.rtf", templateText), letter).ProcessFormBrief();
        return readFile(letter);
    }
};

// Only a bracketed dotted path that names a text node is replaced. The integer, a missing node and
// a record stay as written, an empty text removes its placeholder, and a value's own brackets are
// left alone. An unclosed "[Name" at the end is still replaced, while "[Alter" stays like the
// closed "[Alter]".
TEST_F(FormBriefTest, PlaceholdersNamingTextNodesAreReplaced) {
    const struct {
        const char* templateText;
        const char* letter;
    } cases[] = {
        {"{\\rtf1 Ohne Platzhalter}", "{\\rtf1 Ohne Platzhalter}"},
        {"Sehr geehrte [Name],", "Sehr geehrte Erika Mustermann,"},
        {"[Adresse.Ort]/[Name]", "Bonn/Erika Mustermann"},
        {"[Alter] Jahre", "[Alter] Jahre"},
        {"[Fehlt] und [Adresse]", "[Fehlt] und [Adresse]"},
        {"[kein Pfad!] [Name]", "[kein Pfad!] Erika Mustermann"},
        {"[Klammer]", "[Name]"},
        {"[Leer].", "."},
        {"[] [Name] [[Name]]", "[] Erika Mustermann [[Name]]"},
        {"[Name] [Name", "Erika Mustermann Erika Mustermann"},
        {"]][[", "]][["},
        {"[Name", "Erika Mustermann"},
        {"[Name] [Alter", "Erika Mustermann [Alter"},
    };
    for (const auto& c : cases) EXPECT_EQ(letterFrom(c.templateText), c.letter) << c.templateText;
    // None of these cases shows a message.
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(FormBriefTest, ValuesAreEscapedForRtf) {
    // The node value A{b}\c turns into A\{b\}\\c, which keeps the surrounding RTF group intact.
    EXPECT_EQ(letterFrom("{\\b [Firma]}"), "{\\b A\\{b\\}\\\\c}");
    // Each of \r\n, \n and \r becomes "\line " with its trailing space, so "a\r\nb" gives one
    // break, not two.
    EXPECT_EQ(cFormBrief::escapeRtf("a\r\nb\nc\rd{}\\"), "a\\line b\\line c\\line d\\{\\}\\\\");
    // A NUL and a high byte pass through unchanged.
    EXPECT_EQ(cFormBrief::escapeRtf(std::string("\0\xe4", 2)), std::string("\0\xe4", 2));
}

TEST_F(FormBriefTest, LargeAndBinaryTemplatesAreWrittenWhole) {
    std::string big(10 * 1024 * 1024, 'x');
    // 10 MiB of 'x' with "[Name]" at each 4096-byte mark gives 2560 placeholders. Each grows from
    // 6 to 16 bytes, so the letter is 25600 bytes longer.
    for (std::size_t at = 0; at < big.size(); at += 4096) big.replace(at, 6, "[Name]");
    // A NUL just after the first placeholder and an unclosed '[' as the last byte must both come
    // through unchanged.
    big[7] = '\0';
    big.back() = '[';
    const std::string letter = letterFrom(big);
    EXPECT_EQ(letter.size(), big.size() + big.size() / 4096 * (16 - 6));
    EXPECT_EQ(letter.compare(0, 16, "Erika Mustermann"), 0);
    EXPECT_EQ(letter.back(), '[');
}

TEST_F(FormBriefTest, AMissingTemplateWritesNothing) {
    const std::string letter = tmp.file("brief.rtf");
    // The template does not exist: the message is thrown and no letter file is created.
    cFormBrief brief(tmp.file("fehlt.rtf"), letter);
    try {
        brief.ProcessFormBrief();
        FAIL() << "no exception";
    } catch (const xWzqMessageExc& e) {
        EXPECT_EQ(std::string(e.what()), w1252("Die Vorlage für den Formbrief wurde nicht gefunden."));
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(letter)));
}

TEST_F(FormBriefTest, AFailedWriteKeepsTheEarlierLetter) {
    const std::string letter = tmp.file("brief.rtf");
    EXPECT_EQ(letterFrom("alt [Name]"), "alt Erika Mustermann");
    tmp.write("vorlage.rtf", "neu und viel laenger [Name]");
    // A child whose files may not grow beyond a few bytes fails the write.
    const pid_t child = fork();
    if (child == 0) {
        // With SIGXFSZ ignored, the oversized write fails with an error instead of killing the
        // child. The child exits 0 only for the expected message, 2 for another message and 1 if
        // nothing was thrown.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            cFormBrief(tmp.file("vorlage.rtf"), letter).ProcessFormBrief();
        } catch (const xWzqMessageExc& e) {
            _exit(std::string(e.what()) == "Der Formbrief konnte nicht gespeichert werden." ? 0 : 2);
        }
        _exit(1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The earlier letter survives the failed write intact.
    EXPECT_EQ(readFile(letter), "alt Erika Mustermann");
    QStringList left = QDir(QString::fromStdString(tmp.path())).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("test.ddb");
    left.removeAll("adjust.cnb");
    // Apart from the schema files, only the letter and the template remain, so the failed write
    // left no other file in tmp.
    EXPECT_EQ(left, QStringList({"brief.rtf", "vorlage.rtf"})) << "no temporary file left";
    // A cFormBrief given only a template and no letter throws when processing.
    EXPECT_THROW(cFormBrief(tmp.file("vorlage.rtf")).ProcessFormBrief(), xWzqMessageExc) << "no document named";
}

TEST_F(FormBriefTest, WithoutTheLettersNodeEachPlaceholderWarnsAndStays) {
    // Reloaded without the "Formbriefe" node, the letter has three placeholders but there are only
    // two messages: "[kein Pfad!]" is no path and is passed over silently. All three stay in the
    // letter.
    loadProgram({});
    EXPECT_EQ(letterFrom("[Name] [kein Pfad!] [Adresse.Ort]"), "[Name] [kein Pfad!] [Adresse.Ort]");
    ASSERT_EQ(responder.requests().size(), 2u);
    for (const MessageBoxRequest& request : responder.requests())
        EXPECT_EQ(request.text, "Fehler beim Ersetzen eines Platzhalters im Formbrief.");
}

TEST_F(FormBriefTest, TheTemplateFolderIsInTheProgramFolder) {
    // The templates live in "vorlagen/" below the program folder set by the fixture.
    EXPECT_EQ(cFormBrief::getTemplateBasePath(), appDir() + "vorlagen/");
}

class FormBriefEditorTest : public FormBriefTest {
protected:
    // Writes both editor settings to "ExterneProgramme"; TearDown resets them to off and empty so
    // later tests open files with the desktop.
    void configure(int useSpecified, const std::string& editor) {
        cConfiguration& settings = *cConfiguration::theInstance();
        ASSERT_TRUE(settings.Write("ExterneProgramme", "UseSpecifiedRtf", useSpecified));
        ASSERT_TRUE(settings.Write("ExterneProgramme", "RtfEditorPath", editor.c_str()));
    }
    void TearDown() override {
        configure(0, "");
        FormBriefTest::TearDown();
    }
    // Collects the URLs handed to the desktop opener; setResult sets what opening reports.
    testkit::RecordingOpener opener;
};

TEST_F(FormBriefEditorTest, ShortOrUnusedEditorSettingsOpenWithTheDesktop) {
    const std::string file = tmp.write("brief.rtf", "x");
    // A one-character editor path with the setting on, and a real program with the setting off,
    // both end at the desktop opener with the file's local URL.
    for (const auto& setting : {std::make_pair(1, std::string("x")), std::make_pair(0, std::string("/bin/true"))}) {
        configure(setting.first, setting.second);
        cFormBrief::launchRtfEditor(file);
        ASSERT_FALSE(opener.urls().empty());
        EXPECT_EQ(opener.urls().back().toLocalFile().toStdString(), file);
    }
    EXPECT_EQ(opener.urls().size(), 2u);

    // With the desktop opener failing and an empty editor path, editDocument throws a message that
    // starts with the file's name.
    opener.setResult(false);
    configure(1, "");
    try {
        cFormBrief(tmp.file("vorlage.rtf"), file).editDocument();
        FAIL() << "no exception";
    } catch (const xWzqMessageExc& e) {
        EXPECT_EQ(std::string(e.what()).rfind(w1252("Die Datei ") + file + w1252(" konnte nicht geöffnet"), 0), 0u)
            << e.what();
    }
}

TEST_F(FormBriefEditorTest, TheConfiguredEditorGetsTheFileNameAsItsOneArgument) {
    const std::string record = tmp.file("argumente.txt");
    // The script writes the argument count and its first argument to a temporary file and then
    // moves it into place, so the record appears complete at once.
    const std::string editor = tmp.write("editor.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + record +
                                                          ".tmp\"\nmv \"" + record + ".tmp\" \"" + record + "\"\n");
    ASSERT_EQ(chmod(editor.c_str(), 0700), 0);
    // Quotes, a semicolon, "$HOME", "&" and spaces in the name must reach the editor as one
    // unchanged argument, giving "1|" followed by the path.
    const std::string file = tmp.write("Brief \"Meier\"; $HOME & Co.rtf", "x");
    configure(1, editor);
    cFormBrief(file).editTemplate();
    // The editor is started without being waited for, so the test polls for the record for up to
    // ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!QFile::exists(QString::fromStdString(record)) && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(10);
    EXPECT_EQ(readFile(record), "1|" + file);
    EXPECT_TRUE(opener.urls().empty());

    // A configured editor that does not exist throws a message that names its path.
    configure(1, tmp.file("kein-editor"));
    try {
        cFormBrief::launchRtfEditor(file);
        FAIL() << "no exception";
    } catch (const xWzqMessageExc& e) {
        EXPECT_EQ(std::string(e.what()), "Die Rtf-Anwendung " + tmp.file("kein-editor") +
                                             " die in den Optionen angegeben ist, konnte nicht gestartet werden.");
    }
}

class DemoFormLetterTest : public doctest::DocumentFixture {};

// Uses the demo template installed under JVX_TEST_BIN_DIR. The person's braces come out escaped
// and are followed by a line break, "[Einkommen]" stays in the letter, "[Name]" is gone and no
// message appears.
TEST_F(DemoFormLetterTest, TheSampleLetterNamesThePersonAndKeepsTheNumbers) {
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    ASSERT_NE(binaries, nullptr);
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Erika {Muster}")));
    const std::string letter = tmp.file("Brief.rtf");
    cFormBrief(std::string(binaries) + "/vorlagen/Musterbrief.rtf", letter).ProcessFormBrief();
    const std::string text = readFile(letter);
    EXPECT_NE(text.find("Erika \\{Muster\\}\\line Einzelveranlagung"), std::string::npos) << text;
    EXPECT_NE(text.find("[Einkommen]"), std::string::npos);
    EXPECT_EQ(text.find("[Name]"), std::string::npos);
    EXPECT_TRUE(responder.requests().empty());
}

}  // namespace
