// Running take-over scripts by name, the take-over assistant's switch, and
// taking an earlier year's case over into a new one.

#include "TakeOverFixture.h"

#include "app/CommandHandler/App/DatenuebernahmeCommands.h"
#include "app/Core/FilesAndPaths.h"
#include "services/Encoding.h"
#include "testkit/ConvertScriptAssembler.h"

#include <QFile>

#include <memory>

using namespace takeovertest;

namespace {

// Adds nothing to TakeOverFixture: each test runs with the fixture's own program folder, ini
// settings, fresh data model and recording message responder.
class DatenuebernahmeCommandsTest : public TakeOverFixture {};

}  // namespace

// The base command takes a script path and makes an executable clone. Cloning that clone again
// keeps the path and takes the value as the script parameter. The second clone's base name is the
// first clone's name, not CallImportScript.
TEST_F(DatenuebernahmeCommandsTest, AScriptIsFixedByAClonesPathAndItsParameterByTheNextClone) {
    CommandCallImportScript base;
    EXPECT_FALSE(base.isExecutable());
    EXPECT_TRUE(base.isClonable());
    EXPECT_EQ(base.getDescription(), w1252("Script (.cnb) ausführen"));
    EXPECT_EQ(base.getParameters(), "STRING ScriptName (relativ zum LZ)");
    // Without a value the base refuses to take parameters.
    EXPECT_FALSE(base.parametrize(nullptr));

    DataType path("ddf/import.cnb");
    const std::unique_ptr<Command> script(base.clone("ImportEins", &path));
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->isExecutable());
    EXPECT_EQ(script->getState(), 1);
    EXPECT_EQ(script->getDescription(), w1252("Script 'ddf/import.cnb' ausführen"));
    EXPECT_EQ(script->getParameters(), "DATATYPE ScriptParameter");
    EXPECT_EQ(script->getBaseCommandName(), "CallImportScript");
    EXPECT_EQ(script->getParameterValues(), "");

    DataType number(7);
    const std::unique_ptr<Command> withParameter(script->clone("ImportZwei", &number));
    ASSERT_NE(withParameter, nullptr);
    // A reference dynamic_cast throws std::bad_cast, so the test fails loudly if the second clone
    // is of another class.
    const auto& fixed = dynamic_cast<const CommandCallImportScript&>(*withParameter);
    EXPECT_EQ(fixed.getScriptName(), "ddf/import.cnb");
    EXPECT_EQ(fixed.getScriptParameter().getLong(), 7);
    EXPECT_EQ(withParameter->getParameterValues(), number.asScriptString());
    EXPECT_EQ(withParameter->getBaseCommandName(), "ImportEins");

    DataType empty("");
    EXPECT_EQ(base.clone("Leer", &empty), nullptr) << "no script, no clone";
}

TEST_F(DatenuebernahmeCommandsTest, RunningAScriptShowsOnlyItsErrorsAndNoScriptOutsideTheProgramFolder) {
    // A script assembled from no statements: valid, but with nothing to run, so it produces no
    // error text.
    const std::string emptyScript = testkit::convert::program({}).bytes();
    app.write("ddf/gut.cnb", emptyScript);
    app.write("ddf/kaputt.cnb", "kein Script");
    CommandCallImportScript good("Gut", "ddf/gut.cnb");
    EXPECT_TRUE(good.execute());
    EXPECT_TRUE(boxes.requests().empty()) << "a script without error text shows nothing";
    EXPECT_TRUE(good.isExecutable()) << "running only inside execute";

    // Written with a backslash, the path still finds ddf/kaputt.cnb. The broken file yields one
    // message box whose text mentions the header.
    CommandCallImportScript broken("Kaputt", "ddf\\kaputt.cnb");
    EXPECT_FALSE(broken.execute());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find("Header"), std::string::npos) << boxes.requests()[0].text;

    testkit::TempDir outside;
    outside.write("fremd.cnb", emptyScript);
    // QFile::link makes a link inside ddf that points out of the program folder. The ASSERT stops
    // the test if the link cannot be made, so the loop never runs without it.
    ASSERT_TRUE(QFile::link(QString::fromStdString(outside.file("fremd.cnb")),
                            QString::fromStdString(app.file("ddf/verweis.cnb"))));
    // Four ways out of the folder: an absolute path, a parent step, a step back out of ddf, and
    // the link. Each is refused with exactly one box naming the path as given.
    for (const std::string& name : {outside.file("fremd.cnb"), std::string("../fremd.cnb"),
                                    std::string("ddf/../../fremd.cnb"), std::string("ddf/verweis.cnb")}) {
        CommandCallImportScript refused("Fremd", name);
        const std::size_t before = boxes.requests().size();
        EXPECT_FALSE(refused.execute()) << name;
        ASSERT_EQ(boxes.requests().size(), before + 1) << name;
        EXPECT_EQ(boxes.requests().back().text, "Datei >" + name + "< ist nicht lesbar.");
    }
}

TEST_F(DatenuebernahmeCommandsTest, TheAssistantCommandOpensAndClosesItsAssistant) {
    // Installs itself as the assistant manager until the end of the test, so the command opens its
    // assistant there.
    RecordingAssistants assistants;
    CommandDatenuebernahmeAssi command;
    EXPECT_TRUE(command.isExecutable());
    EXPECT_FALSE(command.isClonable());
    EXPECT_EQ(command.getDescription(), w1252("Assistent zur Datenübernahme aufrufen"));
    EXPECT_EQ(command.getState(), 1);
    EXPECT_TRUE(command.execute());
    EXPECT_EQ(assistants.open.size(), 1u);
    EXPECT_EQ(command.getState(), 0);
    EXPECT_TRUE(command.execute());
    EXPECT_TRUE(assistants.open.empty());
    EXPECT_EQ(command.getState(), 1);

    // After the user closes the assistant elsewhere, the state returns to 1 without an execute.
    // The state therefore follows the manager's view, and the next execute opens the assistant
    // anew.
    command.execute();
    assistants.open.clear();  // the user closed it
    EXPECT_EQ(command.getState(), 1);
    command.execute();
    EXPECT_EQ(assistants.open.size(), 1u) << "opens again";
}

// A clone fixed to a file runs the take-over only once the current case may close. The
// unparametrized base passes an empty file name, and a failed convert empties the proposed new
// file name.
TEST_F(DatenuebernahmeCommandsTest, StartingATakeOverMakesTheNewCaseCurrentAndProposesItsName) {
    RecordingTaxCase taxCase;
    CommandIDU_Starten start(nullptr);
    EXPECT_EQ(start.getDescription(), w1252("Datenübernahme starten"));
    EXPECT_EQ(start.getParameters(), "STRING DateiName");
    DataType number(3);
    EXPECT_FALSE(start.parametrize(&number));
    EXPECT_EQ(start.clone("Falsch", &number), nullptr);
    DataType file("/daten/Vorjahresfall.stf");
    const std::unique_ptr<Command> named(start.clone("VorjahrStarten", &file));
    ASSERT_NE(named, nullptr);

    taxCase.mayClose = false;
    // Preset so that a run stopping at prepareForClose can be seen to leave the setting alone.
    cDataManagement::theInstance()->Set(NDX(cszConvertNewFileNamePath), std::string("vorher"));
    EXPECT_FALSE(named->execute());
    EXPECT_EQ(taxCase.steps, std::vector<std::string>{"prepareForClose"});
    EXPECT_EQ(text(cszConvertNewFileNamePath), "vorher") << "nothing changed";

    taxCase.mayClose = true;
    EXPECT_TRUE(named->execute());
    EXPECT_EQ(taxCase.steps.back(), "convertCase ddf/Alles.cnb /daten/Vorjahresfall.stf");
    // The proposed name is the last work directory followed by Vorjahresfall.stf.
    EXPECT_EQ(text(cszConvertNewFileNamePath), JVX_FilesAndPaths::getLastWorkDir() + "Vorjahresfall.stf");

    taxCase.succeeds = false;
    EXPECT_FALSE(start.execute());
    EXPECT_EQ(taxCase.steps.back(), "convertCase ddf/Alles.cnb ") << "the base asks for the file";
    EXPECT_EQ(text(cszConvertNewFileNamePath), "");
}
