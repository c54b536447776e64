// Tags in user-visible texts, replaced by the texts of the content.

#include "app/Core/DmTagReplacer.h"

#include "GatewayFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>

namespace {

class DmTagReplacerTest : public GatewayFixture {
protected:
    // Wraps the children in an AppConfig record and loads it as the program part of a schema named
    // name.
    void loadAppConfig(const std::vector<N>& children, const std::string& name = "test.ddb") {
        loadProgram({N::record("AppConfig", children)}, name);
    }
    // Goes through the program-wide replacer, which reads the texts loaded by loadAppConfig.
    std::string replaced(const std::string& text) { return AppNameTagReplacer::theInstance()->processString(text); }
};

TEST_F(DmTagReplacerTest, TagsNamingTextsAreReplacedOnce) {
    loadAppConfig({N::string("ProgramName", "\"Steuer-Demo\""), N::string("Zirkel", "\"[[ProgramName]] [[Zirkel]]\""),
                   N::string("Leer", "\"\""), N::integer("Zahl", "5"),
                   N::record("FileNames", {N::string("FileName", "\"Steuerfall\"")})});
    // Each text and what replacing its tags should leave.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Willkommen bei [[ProgramName]], viel Erfolg.", "Willkommen bei Steuer-Demo, viel Erfolg."},
        {"[[Gibtsnicht]] und [[ProgramName]]", "[[Gibtsnicht]] und Steuer-Demo"},
        {"Ende: [[ProgramName", "Ende: Steuer-Demo"},
        {"Ende: [[Gibtsnicht", "Ende: [[Gibtsnicht"},
        {"[[Zirkel]]!", "[[ProgramName]] [[Zirkel]]!"},
        {"[[]] vor [[ProgramName]]", "[[]] vor Steuer-Demo"},
        {"[[FileNames.FileName]] öffnen", "Steuerfall öffnen"},
        {"[[FileNames]] ist ein Ordner", "[[FileNames]] ist ein Ordner"},
        {"[[Zahl]] ist keine Zeichenkette", "[[Zahl]] ist keine Zeichenkette"},
        {"[[Program Name]] [[ProgramName]]", "[[Program Name]] Steuer-Demo"},
        {"[[Leer]]x[[Leer]]", "x"},
        {"[[ProgramName]][[ProgramName]]", "Steuer-DemoSteuer-Demo"},
        {"nur ]] und [ [", "nur ]] und [ ["},
        {"[[", "[["},
        {"", ""},
    };
    // A scoped trace names the failing text, since all cases share one assertion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(replaced(c.text), c.expected);
    }
    EXPECT_EQ(AppNameTagReplacer::getAppName(), "Steuer-Demo");
}

TEST_F(DmTagReplacerTest, TheProgramsReplacerFollowsEverySchemaLoad) {
    loadAppConfig({N::string("ProgramName", "\"Erster\"")}, "erster.ddb");
    EXPECT_EQ(replaced("[[ProgramName]]"), "Erster");
    // Another schema with other nodes in front, so that the old base node
    // and the old name ids would both mislead.
    loadNodes({N::record("Vorne", {N::string("ProgramName", "\"Falsch\"")}),
               N::record("System",
                         {N::record("Program", {N::record("AppConfig", {N::string("Anders", "\"x\""),
                                                                        N::string("ProgramName", "\"Zweiter\"")})})})},
              "zweiter.ddb");
    // The replacer is expected to take the AppConfig text below System.Program of the new schema
    // and not the ProgramName in the record placed in front of it.
    EXPECT_EQ(replaced("[[ProgramName]]"), "Zweiter");
    EXPECT_TRUE(AppNameTagReplacer::theInstance()->isInitilized());

    // A replacer made before its node exists finds it after the next load.
    DmTagReplacer early("/.Spaeter");
    // The first schema lacks Spaeter, so the replacer stays uninitialised and leaves its tags as
    // they are.
    loadNodes({N::string("Anfang")}, "ohne.ddb");
    EXPECT_FALSE(early.isInitilized());
    EXPECT_EQ(early.processString("[[Text]]"), "[[Text]]");
    loadNodes({N::record("Spaeter", {N::string("Text", "\"da\"")})}, "mit.ddb");
    // The next load with the node in place initialises the same replacer.
    EXPECT_TRUE(early.isInitilized());
    EXPECT_EQ(early.processString("[[Text]]"), "da");
}

TEST_F(DmTagReplacerTest, TheProgramNameWithoutTheContentsText) {
    // The application name is saved and restored at the end, so other tests see the original.
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("taxapp-test"));
    loadProgram({});
    // Without an AppConfig the program name falls back to the application name.
    EXPECT_EQ(AppNameTagReplacer::getAppName(), "taxapp-test");
    loadAppConfig({});
    // With an AppConfig but no string ProgramName, whether absent or an INT, the name is the
    // unreplaced tag itself.
    EXPECT_EQ(AppNameTagReplacer::getAppName(), "[[ProgramName]]");
    loadAppConfig({N::integer("ProgramName", "1")});
    EXPECT_EQ(AppNameTagReplacer::getAppName(), "[[ProgramName]]");
    QCoreApplication::setApplicationName(previous);
}

TEST_F(DmTagReplacerTest, ProcessTagReplacesOnlyATextsPath) {
    loadAppConfig({N::string("ProgramName", "\"Demo\"")});
    const DmTagReplacer& replacer = *AppNameTagReplacer::theInstance();
    std::string tag = "ProgramName";
    // processTag replaces the tag in place and returns true only when it names a text.
    EXPECT_TRUE(replacer.processTag(tag));
    EXPECT_EQ(tag, "Demo");
    for (std::string kept : {"Gibtsnicht", "", "a b", "^", "@1", ".."}) {
        SCOPED_TRACE(kept);
        const std::string before = kept;
        // Names that are unknown, empty or not a plain path leave the tag unchanged and return
        // false.
        EXPECT_FALSE(replacer.processTag(kept));
        EXPECT_EQ(kept, before);
    }
}

}  // namespace
