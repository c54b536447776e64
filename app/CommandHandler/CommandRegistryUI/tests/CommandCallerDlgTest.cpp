// The developers' command caller window: listing and filtering the
// commands, picking one by typing, calling it, and the commands that open
// the window.

#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandRegistryUI/CommandCallerDlg.h"
#include "app/CommandHandler/CommandRegistryUI/CommandListItem.h"
#include "app/CommandHandler/CommandRegistryUI/CommandShowCallerDlg.h"
#include "app/Core/Configuration.h"
#include "app/QtExtensions/WidgetLayoutSaver.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/values/DataType.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test command, clones included, gets this group, so TearDown removes them all with one
// removeCommands call.
const char* const kGroup = "Test";

// Counts its runs and those of its clones; clonable on request.
class CountingCommand : public Command {
public:
    // The log is shared and not owned; the fixture's vector outlives the commands, which stay
    // registered only until TearDown.
    CountingCommand(const std::string& name, bool clonable, std::vector<std::string>* log)
        : Command(name, kGroup), m_clonable(clonable), m_log(log) {}
    bool isExecutable() const override { return true; }
    bool isClonable() const override { return m_clonable; }
    std::string getDescription() const override { return "Beschreibung von " + getName(); }
    // Only the clonable command shows a parameter signature, which the window displays for
    // OpenUrl.
    std::string getParameters() const override { return m_clonable ? "STRING Adresse" : NO_PARAM_VALUES; }
    Command* clone(std::string newName, DataType* parameters) override {
        // The clone writes to the same log, so runs of temporary and registered clones show up
        // beside the originals.
        return m_clonable ? completeClone(new CountingCommand(newName, true, m_log), parameters) : nullptr;
    }
    bool parametrize(DataType* parameters) override {
        // Null or invalid parameters are refused; otherwise the values are kept so that execute
        // logs them.
        if (!parameters || !parameters->valid()) return false;
        setParameterValues(*parameters);
        return true;
    }
    bool execute() override {
        // Each run logs "Name(values)", e.g. "OpenUrl_temp(1)" for a temporary clone called with
        // the values 1.
        m_log->push_back(getName() + "(" + getParameterValues() + ")");
        return true;
    }

private:
    bool m_clonable;
    std::vector<std::string>* m_log;
};

// Installs itself as the command host for its lifetime and only records the delays it is asked to
// trigger with. On destruction it puts the previous host back.
class QueueHost : public CommandHost {
public:
    QueueHost() : m_previous(CommandHost::install(this)) {}
    ~QueueHost() override { CommandHost::install(m_previous); }
    void triggerCommandQueue(int delayMs) override { triggers.push_back(delayMs); }
    std::vector<int> triggers;

private:
    CommandHost* m_previous;
};

}  // namespace

// Registers five plain commands, one clonable command and the command queue before making the
// window, so the window's list starts with them.
class CommandCallerDlgTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"FileSave", "FileSaveAs", "NavNext", "navPrev", "Leer"})
            registry()->addCommand(new CountingCommand(name, false, &log));
        registry()->addCommand(new CountingCommand("OpenUrl", true, &log));
        registry()->addCommand(new CommandCommandQueue);
        window = new CommandCallerDlg(nullptr);
    }
    void TearDown() override {
        // The QPointer is null when the window has already deleted itself on closing, and deleting
        // null does nothing.
        delete window.data();
        registry()->removeCommands(kGroup);
        registry()->removeCommand("CommandQueue");
    }

    static CommandRegistry* registry() { return CommandRegistry::theInstance(); }
    template <class T>
    T* child(const char* name) const {
        // Widgets are found by object name, so the window must give its widgets these names. A
        // missing one fails the test with its name.
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QTreeWidget* list() const { return child<QTreeWidget>("m_lvCommands"); }
    QStringList listedNames() const {
        QStringList names;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            names << list()->topLevelItem(i)->text(CommandListItem::NameColumn);
        return names;
    }
    void select(const char* name) {
        // An exact match in the name column; the ASSERT leaves the helper at once when the row is
        // missing or doubled.
        const auto found = list()->findItems(name, Qt::MatchExactly, CommandListItem::NameColumn);
        ASSERT_EQ(found.size(), 1) << name;
        list()->setCurrentItem(found.first());
    }
    static int registeredCount() { return static_cast<int>(registry()->getCommandList().size()); }

    QueueHost host;
    std::vector<std::string> log;
    QPointer<CommandCallerDlg> window;
};

TEST_F(CommandCallerDlgTest, TheFilterAppliesOnlyWhileSwitchedOn) {
    auto* filterButton = child<QToolButton>("m_btnFilter");
    auto* filter = child<QLineEdit>("m_edFilter");
    auto* byName = child<QCheckBox>("m_chkFilterName");
    auto* byDescription = child<QCheckBox>("m_chkFilterDescription");
    EXPECT_EQ(list()->topLevelItemCount(), registeredCount());
    // The filter is off at first, so its text field and boxes are disabled.
    EXPECT_FALSE(filter->isEnabled());
    EXPECT_FALSE(byName->isEnabled());

    filter->setText("save");
    // Text typed while the filter is off leaves the list whole.
    EXPECT_EQ(list()->topLevelItemCount(), registeredCount()) << "typed while off";
    byDescription->setChecked(false);
    filterButton->click();
    EXPECT_TRUE(filter->isEnabled());
    EXPECT_TRUE(byName->isEnabled());
    QStringList expected;
    // The expected names are built in the registry's order, which the list follows. Any other
    // registered command whose name contains "save" counts too.
    for (const std::string& name : registry()->getCommandList())
        if (QString::fromStdString(name).contains("save", Qt::CaseInsensitive)) expected << QString::fromStdString(name);
    EXPECT_EQ(listedNames(), expected);
    EXPECT_TRUE(expected.contains("FileSave"));

    byName->click();  // no box checked: everything
    EXPECT_EQ(list()->topLevelItemCount(), registeredCount());
}

TEST_F(CommandCallerDlgTest, TypingAPrefixPicksTheFirstNameStartingWithIt) {
    auto* name = child<QLineEdit>("m_edCommandName");
    // Matching ignores case: "Nav" picks NavNext, while "navp" passes NavNext over and picks
    // navPrev.
    name->setText("Nav");
    ASSERT_NE(list()->currentItem(), nullptr);
    EXPECT_EQ(list()->currentItem()->text(CommandListItem::NameColumn), "NavNext");
    EXPECT_EQ(name->text(), "Nav") << "the typed text stays";
    name->setText("navp");
    EXPECT_EQ(list()->currentItem()->text(CommandListItem::NameColumn), "navPrev");

    name->clear();
    // An empty name leaves no row selected.
    EXPECT_TRUE(list()->selectedItems().isEmpty());
}

TEST_F(CommandCallerDlgTest, SelectingARowShowsTheCommand) {
    auto* values = child<QLineEdit>("m_edValues");
    auto* getValues = child<QToolButton>("m_btnGetValues");
    values->setText("alt");
    select("FileSave");
    EXPECT_EQ(child<QLineEdit>("m_edCommandName")->text(), "FileSave");
    // Making a row current clears the values typed before.
    EXPECT_EQ(values->text(), "");
    // A command that is not clonable takes no values, so the field and its button are disabled.
    EXPECT_FALSE(values->isEnabled());
    EXPECT_FALSE(getValues->isEnabled());

    select("OpenUrl");
    EXPECT_TRUE(values->isEnabled());
    // The values field opens for the clonable command, but its current values are NO_PARAM_VALUES,
    // so there is nothing to take over.
    EXPECT_FALSE(getValues->isEnabled()) << "values are <none>";
    EXPECT_EQ(child<QLabel>("m_lblParamDisplay")->text(), "STRING Adresse");

    // A clone with values, registered: its values can be taken over.
    DataType address("x");
    registry()->addCommand(registry()->getCommand("OpenUrl")->clone("OpenUrlX", &address));
    // Switching the filter on and off again refills the list, so the newly registered clone gets a
    // row.
    child<QToolButton>("m_btnFilter")->click();
    child<QToolButton>("m_btnFilter")->click();
    select("OpenUrlX");
    // The clone's base command is the command it was cloned from.
    EXPECT_EQ(child<QLabel>("m_lblBaseNameCaption")->text(), "OpenUrl");
    EXPECT_TRUE(getValues->isEnabled());
    getValues->click();
    // Taking over copies the displayed current values into the field.
    EXPECT_EQ(values->text(), child<QTextEdit>("m_edValueDisplay")->toPlainText());
    EXPECT_FALSE(values->text().isEmpty());
}

TEST_F(CommandCallerDlgTest, CallRunsTheCommandOrATemporaryCloneAtOnce) {
    auto* name = child<QLineEdit>("m_edCommandName");
    auto* values = child<QLineEdit>("m_edValues");
    auto* callButton = child<QPushButton>("m_btnCall");

    name->setText("FileSave");
    // The plain command ignores typed values and runs with NO_PARAM_VALUES.
    values->setText("\"ignoriert\"");
    callButton->click();
    name->setText("OpenUrl");
    values->setText("\"https://example.org\"");
    // The clonable command runs as the temporary clone "OpenUrl_temp" with the typed values, and
    // the clone is gone afterwards. The original keeps its values.
    callButton->click();
    name->setText("Gibtsnicht");
    // An unknown name runs nothing and leaves no log entry.
    callButton->click();
    EXPECT_EQ(log, (std::vector<std::string>{"FileSave(<none>)", "OpenUrl_temp(\"https://example.org\")"}));
    EXPECT_EQ(registry()->getCommand("OpenUrl")->getParameterValues(), Command::NO_PARAM_VALUES);
    EXPECT_EQ(registry()->getCommand("OpenUrl_temp"), nullptr);
}

TEST_F(CommandCallerDlgTest, RowsOfRemovedCommandsShowAndRunNothing) {
    select("Leer");
    registry()->removeCommand("Leer");
    // Clearing the current row lets the next call pass the stale row explicitly.
    list()->setCurrentItem(nullptr);
    const auto found = list()->findItems("Leer", Qt::MatchExactly, CommandListItem::NameColumn);
    // The row of the removed command is still listed.
    ASSERT_EQ(found.size(), 1);
    window->changeCommand(found.first());  // would read the deleted command
    child<QPushButton>("m_btnCall")->click();
    EXPECT_TRUE(log.empty());
}

TEST_F(CommandCallerDlgTest, CallAndCloseQueuesThroughTheCallerAndCloses) {
    child<QLineEdit>("m_edCommandName")->setText("OpenUrl");
    child<QLineEdit>("m_edValues")->setText("1");
    window->show();
    child<QPushButton>("m_btnCallNClose")->click();
    // Call and close only puts the call in the queue. The host records one trigger with a 10 ms
    // delay.
    EXPECT_TRUE(log.empty()) << "nothing runs before the queue";
    EXPECT_EQ(host.triggers, std::vector<int>{10});
    // Runs the pending deleteLater, after which the QPointer becomes null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "deleted on closing";
    // Running the queue command is what finally runs the temporary clone.
    registry()->getCommand("CommandQueue")->execute();
    EXPECT_EQ(log, std::vector<std::string>{"OpenUrl_temp(1)"});
}

TEST_F(CommandCallerDlgTest, ShowAllCommandsCountsAndListsThem) {
    // Pads the registry up to exactly 250 commands, whatever the count was before.
    for (int i = registeredCount(); i < 250; ++i)
        registry()->addCommand(new CountingCommand("Zusatz" + std::to_string(i), false, &log));
    ASSERT_EQ(registeredCount(), 250);
    QString details;
    // The runner takes the message box instead of showing it and records its text. The handler
    // keeps its detailed text and answers 0.
    testkit::RecordingRunner runner;
    runner.then([&details](QDialog& dialog) {
        details = static_cast<QMessageBox&>(dialog).detailedText();
        return 0;
    });
    child<QPushButton>("m_btnShowList")->click();
    ASSERT_EQ(runner.seen.size(), 1u);
    // The main text starts with the count line, ending in CR LF, and names the file
    // KnownCommands.txt.
    EXPECT_TRUE(runner.seen[0].text.startsWith("In den Details steht eine Liste mit 250 Commands.\r\n"));
    EXPECT_TRUE(runner.seen[0].text.contains("KnownCommands.txt"));
    // The box's detail view shows the CR LF lines as lines.
    const QStringList lines = details.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 250);
    // The details hold one line per command in the registry's order, here starting with
    // CommandQueue.
    EXPECT_EQ(lines.value(0), "CommandQueue");
}

// Needs no fixture: the commands are made on the stack and are not registered.
TEST(CommandCallerCommands, OpenAWindowEachOrDoNothing) {
    CommandShowCallerDlg show;
    CommandShowTestCallerDlg test;
    EXPECT_EQ(show.getName(), "ShowCommandCallerDlg");
    EXPECT_EQ(test.getDescription(), "CommandCaller starten");
    EXPECT_TRUE(test.isExecutable());
    EXPECT_FALSE(test.execute());

    auto openWindows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<CommandCallerDlg*>(widget) && widget->isVisible()) ++count;
        return count;
    };
    // Each run opens another window, so two runs leave two visible windows.
    EXPECT_TRUE(show.execute());
    EXPECT_TRUE(show.execute());
    EXPECT_EQ(openWindows(), 2);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<CommandCallerDlg*>(widget)) {
            EXPECT_FALSE(window->isModal());
            // Closing each window and then running the deferred deletes leaves no caller window
            // visible.
            window->close();
        }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openWindows(), 0);
}

// The settings bound to a global ini in a folder of the test's own.
class CommandCallerDlgLayoutTest : public CommandCallerDlgTest {
protected:
    // Points the application folder at the test's folder and writes a global ini there, with the
    // user settings in a subfolder. The base SetUp runs afterwards, so the window reads its layout
    // from these settings.
    void SetUp() override {
        cApplicationInfo::theInstance().setAppDir(folder.path());
        folder.write(cszWzqWinIniName, "[Settings]\r\nUserSettings=" + folder.path() + "/User\r\n");
        ASSERT_TRUE(cWzqWinIni::theInstance().setGlobalIniName(cszWzqWinIniName));
        CommandCallerDlgTest::SetUp();
    }
    void TearDown() override {
        CommandCallerDlgTest::TearDown();
        // Restores the application folder recorded at construction, before SetUp changed it.
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
    }

    testkit::IsolatedHome home;
    testkit::TempDir folder;

private:
    // Initialised when the fixture is made, so it holds the folder from before SetUp.
    std::string m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
};

TEST_F(CommandCallerDlgLayoutTest, ClosingKeepsThePlaceAndSizeForTheNextWindow) {
    window->show();
    window->move(30, 40);
    const QSize size = window->size();
    const QPoint place = window->pos();
    // Closing stores the window's size and place under "CommandCallerPos", which WidgetLayoutSaver
    // reads back here.
    child<QPushButton>("m_btnClose")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.isNull());
    EXPECT_EQ(WidgetLayoutSaver().getSize("CommandCallerPos"), size);
    EXPECT_EQ(WidgetLayoutSaver().getPos("CommandCallerPos"), place);

    // The next window asks for the saved size.
    cConfiguration::theInstance()->Write("CommandCallerPos", "H", size.height() + 30);
    window = new CommandCallerDlg(nullptr);
    EXPECT_EQ(window->sizeHint(), size + QSize(0, 30));
}
