// The developers' XML view of the navigation tree: escaping and encoding of
// texts, the shape of the file over the test tree, repeat runs and a place
// that cannot be written.

#include "NavManFixture.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Navigation/NavtreeXmlExport.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <sstream>

namespace {

// navtreeXmlText escapes the five XML special characters and turns w1252 input into the
// ISO-8859-15 bytes the file declares. A character with no place in that code page becomes a hex
// character reference. For example, € becomes byte 0xA4, Š and š become 0xA6 and 0xA8, and ¼
// becomes &#xBC; because 0xBC holds Œ in ISO-8859-15.
TEST(NavtreeXmlTextTest, SpecialCharactersAreEscapedAndTextIsEncodedAsDeclared) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Kinder & Enkel", "Kinder &amp; Enkel"},
        {"/.T1.Wert < 3 && x == \"a'b\"", "/.T1.Wert &lt; 3 &amp;&amp; x == &quot;a&apos;b&quot;"},
        {"a > b", "a &gt; b"},
        {w1252("Ärger"), "\xC4rger"},
        {w1252("5 €"), "5 \xA4"},                       // the euro sign has its own place
        {w1252("„Zitat“"), "&#x201E;Zitat&#x201C;"},    // the code page lacks them
        {w1252("¼ Anteil"), "&#xBC; Anteil"},            // its Latin-1 place holds "Œ"
        {w1252("Šešelj"), "\xA6" "e\xA8" "elj"},
    };
    // The input is streamed with each failure so the failing case can be identified.
    for (const auto& c : cases) EXPECT_EQ(navtreeXmlText(c.in), c.out) << c.in;
}

class NavtreeXmlExportTest : public NavManFixture {
protected:
    // BASEDIR is pointed at a fresh temp directory so the export lands there. The old value is
    // saved and then restored in TearDown, so later tests see the original symbol.
    void SetUp() override {
        NavManFixture::SetUp();
        m_previousBaseDir = DMFileName::GlobalFileEnvironment.getSymbol("BASEDIR");
        DMFileName::GlobalFileEnvironment.m_symbols["BASEDIR"] = m_base.path();
    }
    void TearDown() override {
        DMFileName::GlobalFileEnvironment.m_symbols["BASEDIR"] = m_previousBaseDir;
        NavManFixture::TearDown();
    }
    // The path is where the command is expected to write under BASEDIR. exported returns an empty
    // string when the file cannot be opened, so a missing file shows up as a failed comparison.
    std::string exportPath() const { return m_base.path() + "/Screenshots/Navigation/Navtree.xml"; }
    std::string exported() const {
        QFile file(QString::fromStdString(exportPath()));
        if (!file.open(QIODevice::ReadOnly)) return std::string();
        return file.readAll().toStdString();
    }
    // The command is looked up by its registered name, so this also checks that the manager
    // registered it.
    static bool run() { return CommandRegistry::theInstance()->getCommand("GenerateNavtreeXML")->execute(); }

    testkit::TempDir m_base;
    std::string m_previousBaseDir;
};

// The prolog declares ISO-8859-15 and opens the root node. The file ends with "</node>" and a
// blank line, and the hidden topic is absent. The "Arbeit" node is followed by exactly twenty
// property lines in the listed order, with Available and Visible appearing twice. Finally xmllint
// must accept the file as well-formed within ten seconds.
TEST_F(NavtreeXmlExportTest, TheFileHoldsEveryVisibleAvailableNodeWithItsTwentyProperties) {
    startManager();
    ASSERT_TRUE(run());
    const std::string xml = exported();
    ASSERT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<node>\n", 0), 0u) << xml.substr(0, 80);
    // At least ten bytes are required before taking the last nine, so a short file fails here
    // rather than inside substr.
    ASSERT_GE(xml.size(), 10u);
    EXPECT_EQ(xml.substr(xml.size() - 9), "</node>\n\n");
    EXPECT_EQ(xml.find("Versteckt"), std::string::npos) << "an invisible topic is left out";
    EXPECT_NE(xml.find("<node caption=\"Arbeitgeber\">"), std::string::npos);

    const std::size_t start = xml.find("<node caption=\"Arbeit\">\n");
    ASSERT_NE(start, std::string::npos);
    std::istringstream lines(xml.substr(start));
    std::string line;
    // This first getline consumes the node line itself, so the loop reads only the property lines
    // that follow.
    std::getline(lines, line);
    const char* names[] = {"Knotentyp",   "Geschlecht",   "Dialog-ID",    "DataExist",  "Available",
                           "Visible",     "AnzKinder",    "OriginState",  "DisplayState", "InheritState",
                           "SelectPath",  "SelectNode",   "StatusPath",   "StatusNode", "ExplainNode",
                           "NodeNum",     "NodeNumSpouse", "Available",   "Visible",    "Nospouse"};
    for (const char* name : names) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.rfind(std::string("<property name=\"") + name + "\" value=\"", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.size() - 3), " />") << line;
    }
    EXPECT_NE(xml.find("<property name=\"Dialog-ID\" value=\"20\" />"), std::string::npos);
    EXPECT_NE(xml.find("<property name=\"NodeNum\" value=\"7\" />"), std::string::npos);

    QProcess lint;
    lint.start("xmllint", {"--noout", QString::fromStdString(exportPath())});
    ASSERT_TRUE(lint.waitForFinished(10000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

// Two runs over the same tree must give identical bytes and report no message. On a first-run
// failure, the composed target path and the last message are printed to help locate it.
TEST_F(NavtreeXmlExportTest, ASecondRunWritesTheSameBytes) {
    startManager();
    ASSERT_TRUE(run()) << DMFileName(cszNavtreeXmlFile).compose() << " " << (messages().empty() ? "" : messages().back());
    const std::string first = exported();
    ASSERT_TRUE(run());
    EXPECT_EQ(exported(), first);
    EXPECT_TRUE(messages().empty());
}

// A plain file named "Screenshots" occupies the folder path, so writing fails. The command then
// returns false and reports exactly one message containing the composed path.
TEST_F(NavtreeXmlExportTest, APlaceThatCannotBeWrittenIsReportedAndAnswersFalse) {
    startManager();
    // A file where the folder should be.
    m_base.write("Screenshots", "kein Ordner");
    EXPECT_FALSE(run());
    const std::string path = DMFileName(cszNavtreeXmlFile).compose();
    EXPECT_EQ(messages(), std::vector<std::string>{w1252("Die Datei »") + path + w1252("« konnte nicht gespeichert werden.")});
}

}  // namespace
