// The navigator over the demo installation and its case (a
// married person with two children), following what the user does to the
// case: visiting topics, entering data, marking, marrying and adding a
// child. Values are written as the dialogs write them, followed by the tree
// refresh that the data model's idle processing runs.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/ReadyMarkCommands.h"
#include "app/WindowLayout/NavTree.h"
#include "app/WindowLayout/NavTreeItem.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeTable.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/installation/DemoInstallation.h"

#include <QFile>
#include <QIcon>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>

namespace {

class DemoNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file format settings come with the build, as in every installation.
        const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
        ASSERT_NE(binaries, nullptr);
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(binaries) + "/Dateiformat.ini",
                                QString::fromStdString(m_install.file("Dateiformat.ini"))));
        std::string error;
        ASSERT_TRUE(democontent::writeDemoInstallation(m_install.path(), error)) << error;
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(m_install.path());
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        settings.setModus("");
        ASSERT_TRUE(settings.setGlobalIniName("JVXKonf.ini"));
        settings.setModus("normal");
        const std::string content = cApplicationInfo::theInstance().getAppDir() + "ddf/";
        cDataManagement::theInstance()->Init((content + democontent::kSchemaFile).c_str());
        DataManager& data = cDataManagement::theInstance()->GetDataManager();
        ASSERT_TRUE(data.readDataFile(DMFileName(content + democontent::kCurrentYearCase))) << data.getErrorMsg();
        manager = std::make_unique<cNavMan>();
        ASSERT_TRUE(manager->hasLoader());
        ASSERT_TRUE(manager->rebuildTree(nullptr));
        view = std::make_unique<NavTree>(nullptr, manager->GetNavigation(), manager->getClipboardContainer());
        view->createItems();
    }
    void TearDown() override {
        view.reset();
        manager.reset();
        cWzqWinIni::theInstance().setModus("");
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
    }

    // The first row of that caption; null when none shows.
    NavTreeItem* row(const QString& caption) const {
        for (QTreeWidgetItemIterator it(view.get()); *it; ++it)
            if ((*it)->text(0) == " " + caption) return dynamic_cast<NavTreeItem*>(*it);
        return nullptr;
    }
    // Whether the row shows the picture of those states.
    bool shows(const QString& caption, int visit, int ready) const {
        NavTreeItem* item = row(caption);
        if (!item) return false;
        const QSize size = view->pixmapManager().getPixmapSize();
        const QImage shown = item->icon(0).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = view->pixmapManager()
                                    .getPixmap(visit, ready, item->getTDLNode()->getNoteExplainState(), true)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        return shown == expected;
    }
    template <class Value>
    void enter(const std::string& path, const Value& value) {
        ASSERT_TRUE(cDataManagement::theInstance()->Set(NDX(path), value)) << path;
        cDataManagement::theInstance()->makeAllNodesClean();
        ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("RefreshNavTree")->execute());
    }
    int childRows() const {
        int count = 0;
        NavTreeItem* kinder = row("Kinder");
        for (int i = 0; kinder && i < kinder->childCount(); ++i)
            if (kinder->child(i)->text(0).startsWith(" Kind: ")) ++count;
        return count;
    }

    std::unique_ptr<cNavMan> manager;
    std::unique_ptr<NavTree> view;

private:
    testkit::IsolatedHome m_home;
    testkit::TempDir m_install;
    std::string m_oldAppDir;
};

TEST_F(DemoNavigatorTest, VisitDataAndReadyMarkShowInTheTree) {
    ASSERT_NE(row("Ehegatte"), nullptr);
    EXPECT_TRUE(shows("Ehegatte", cTDLNodeState::NOT_VISITED, cTDLNodeState::UNMARKED));
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(row("Ehegatte")->getTDLNode()), true));
    EXPECT_EQ(view->currentItem(), row("Ehegatte"));

    enter("/.Ehegatte.Name", std::string("Eva"));
    EXPECT_TRUE(shows("Ehegatte", cTDLNodeState::HAS_DATA, cTDLNodeState::UNMARKED));

    auto marks = createReadyMarkCommands();
    ASSERT_TRUE(marks.front()->execute());
    ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("RefreshNavTree")->execute());
    EXPECT_TRUE(shows("Ehegatte", cTDLNodeState::HAS_DATA, cTDLNodeState::READY));
    const cTDLNodeState& topic = row("Allgemeine Angaben")->getTDLNode()->GetDisplayState();
    EXPECT_EQ(topic.GetReadyMark(), cTDLNodeState::CHILD_READY);
    EXPECT_TRUE(shows("Allgemeine Angaben", topic.GetVisitState(), cTDLNodeState::CHILD_READY));
}

TEST_F(DemoNavigatorTest, MarriageBringsTheSpouseTopicAndANewRecordAChildBranch) {
    enter("/.Person.Verheiratet", false);
    EXPECT_EQ(row("Ehegatte"), nullptr);
    enter("/.Person.Verheiratet", true);
    EXPECT_NE(row("Ehegatte"), nullptr);

    ASSERT_EQ(childRows(), 2);
    auto* children = dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX("/.Kinder")));
    ASSERT_NE(children, nullptr);
    ASSERT_NE(children->append(), nullptr);
    enter("/.Kinder.3.Vorname", std::string("Emma"));
    EXPECT_EQ(childRows(), 3);
    EXPECT_NE(row("Kind: Emma"), nullptr);
}

}  // namespace
