// The navigator stand-in over the demo installation and its case (a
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
#include "app/WindowLayout/NavigatorStandIn.h"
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
        view = std::make_unique<NavigatorStandIn>(*manager);
    }
    void TearDown() override {
        view.reset();
        manager.reset();
        cWzqWinIni::theInstance().setModus("");
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
    }

    // The first row of that caption, depth first; invalid when none shows.
    QModelIndex row(const QString& caption, const QModelIndex& parent = QModelIndex()) const {
        const QAbstractItemModel& model = view->treeModel();
        for (int i = 0; i < model.rowCount(parent); ++i) {
            const QModelIndex index = model.index(i, 0, parent);
            if (index.data().toString() == caption) return index;
            if (const QModelIndex below = row(caption, index); below.isValid()) return below;
        }
        return QModelIndex();
    }
    QString column(const QString& caption, int which) const {
        const QModelIndex found = row(caption);
        return found.sibling(found.row(), which).data().toString();
    }
    template <class Value>
    void enter(const std::string& path, const Value& value) {
        ASSERT_TRUE(cDataManagement::theInstance()->Set(NDX(path), value)) << path;
        cDataManagement::theInstance()->makeAllNodesClean();
        ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("RefreshNavTree")->execute());
    }
    int childRows() const {
        int count = 0;
        const QModelIndex kinder = row("Kinder");
        for (int i = 0; i < view->treeModel().rowCount(kinder); ++i)
            if (kinder.model()->index(i, 0, kinder).data().toString().startsWith("Kind: ")) ++count;
        return count;
    }

    std::unique_ptr<cNavMan> manager;
    std::unique_ptr<NavigatorStandIn> view;

private:
    testkit::IsolatedHome m_home;
    testkit::TempDir m_install;
    std::string m_oldAppDir;
};

TEST_F(DemoNavigatorTest, VisitDataAndReadyMarkShowInTheTree) {
    ASSERT_TRUE(row("Ehegatte").isValid());
    EXPECT_EQ(column("Ehegatte", NavigatorTreeModel::VisitStateColumn), "Nicht besucht");
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(view->treeModel().nodeAt(row("Ehegatte"))), true));
    EXPECT_EQ(column("Ehegatte", NavigatorTreeModel::VisitStateColumn), "Besucht");
    EXPECT_EQ(view->treeModel().nodeAt(view->currentIndex()), view->treeModel().nodeAt(row("Ehegatte")));

    enter("/.Ehegatte.Name", std::string("Eva"));
    EXPECT_EQ(column("Ehegatte", NavigatorTreeModel::VisitStateColumn), "Hat Daten");

    auto marks = createReadyMarkCommands();
    ASSERT_TRUE(marks.front()->execute());
    ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("RefreshNavTree")->execute());
    EXPECT_EQ(column("Ehegatte", NavigatorTreeModel::ReadyMarkColumn), "Fertig");
    EXPECT_EQ(column("Allgemeine Angaben", NavigatorTreeModel::ReadyMarkColumn), "Kinder fertig");
}

TEST_F(DemoNavigatorTest, MarriageBringsTheSpouseTopicAndANewRecordAChildBranch) {
    enter("/.Person.Verheiratet", false);
    EXPECT_FALSE(row("Ehegatte").isValid());
    enter("/.Person.Verheiratet", true);
    EXPECT_TRUE(row("Ehegatte").isValid());

    ASSERT_EQ(childRows(), 2);
    auto* children = dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX("/.Kinder")));
    ASSERT_NE(children, nullptr);
    ASSERT_NE(children->append(), nullptr);
    enter("/.Kinder.3.Vorname", std::string("Emma"));
    EXPECT_EQ(childRows(), 3);
    EXPECT_TRUE(row("Kind: Emma").isValid());
}

}  // namespace
