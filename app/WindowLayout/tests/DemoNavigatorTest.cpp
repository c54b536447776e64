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
#include "app/WindowLayout/SelectMultiDlg.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/QtExtensions/MenuRunner.h"
#include "testkit/RecordingResponder.h"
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
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>

namespace {

// Each test gets a fresh demo installation in a temporary directory, the demo case read into the
// data model, a navigation manager built over it and a navigator view filled with rows; the view
// is created but not shown here.
class DemoNavigatorTest : public ::testing::Test {
protected:
    // The order of steps matters: the settings file is copied and the installation written before
    // the application directory points at it, the global settings file is chosen before the mode,
    // the schema is initialised before the case is read, and the tree is rebuilt before the view
    // builds its rows from it.
    void SetUp() override {
        // The file format settings come with the build, as in every installation.
        const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
        // Without this variable the build directory is unknown, so the test stops here instead of
        // running without the file format settings.
        ASSERT_NE(binaries, nullptr);
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(binaries) + "/Dateiformat.ini",
                                QString::fromStdString(m_install.file("Dateiformat.ini"))));
        std::string error;
        ASSERT_TRUE(democontent::writeDemoInstallation(m_install.path(), error)) << error;
        // The application info is a process-wide singleton, so the old directory is kept for
        // TearDown to put back for later tests.
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(m_install.path());
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        settings.setModus("");
        ASSERT_TRUE(settings.setGlobalIniName("JVXKonf.ini"));
        settings.setModus("normal");
        // The schema and the case file both live in the ddf subdirectory of the new installation.
        const std::string content = cApplicationInfo::theInstance().getAppDir() + "ddf/";
        cDataManagement::theInstance()->Init((content + democontent::kSchemaFile).c_str());
        DataManager& data = cDataManagement::theInstance()->GetDataManager();
        ASSERT_TRUE(data.readDataFile(DMFileName(content + democontent::kCurrentYearCase))) << data.getErrorMsg();
        // The manager is made only after the case is read, so its tree reflects the demo case.
        manager = std::make_unique<cNavMan>();
        ASSERT_TRUE(manager->hasLoader());
        ASSERT_TRUE(manager->rebuildTree(nullptr));
        view = std::make_unique<NavTree>(nullptr, manager->GetNavigation(), manager->getClipboardContainer());
        view->createItems();
    }
    // The view goes before the manager because it was built from the manager's navigation and
    // clipboard container. Both are released here, before the fixture's members (the temporary
    // installation among them) are destroyed.
    void TearDown() override {
        view.reset();
        manager.reset();
        cWzqWinIni::theInstance().setModus("");
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
    }

    // The first row of that caption; null when none shows.
    NavTreeItem* row(const QString& caption) const {
        // The iterator walks every row depth-first in view order, including rows under collapsed
        // parents. Captions carry a leading space, so the wanted caption is compared as " " +
        // caption.
        for (QTreeWidgetItemIterator it(view.get()); *it; ++it)
            if ((*it)->text(0) == " " + caption) return dynamic_cast<NavTreeItem*>(*it);
        return nullptr;
    }
    // Whether the row shows the picture of those states.
    bool shows(const QString& caption, int visit, int ready) const {
        // A missing row counts as not showing the picture.
        NavTreeItem* item = row(caption);
        if (!item) return false;
        const QSize size = view->pixmapManager().getPixmapSize();
        // The shown icon is drawn at the pixmap manager's size. Both pictures are converted to
        // ARGB32 so that a difference in image format alone cannot make equal pixels compare
        // unequal.
        const QImage shown = item->icon(0).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        // The expected picture also uses the node's own note/explain state, so only the visit and
        // ready states are under test.
        const QImage expected = view->pixmapManager()
                                    .getPixmap(visit, ready, item->getTDLNode()->getNoteExplainState(), true)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        return shown == expected;
    }
    template <class Value>
    void enter(const std::string& path, const Value& value) {
        // A failing ASSERT inside this void helper only returns from the helper and does not end
        // the test. The path is printed with the failure so it names the field.
        ASSERT_TRUE(cDataManagement::theInstance()->Set(NDX(path), value)) << path;
        // Marking all nodes clean and then running RefreshNavTree does by hand what the data
        // model's idle processing would run after a dialog writes.
        cDataManagement::theInstance()->makeAllNodesClean();
        ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("RefreshNavTree")->execute());
    }
    // Only rows under the group whose caption starts with " Kind: " are counted, so other rows
    // under the group are left out. The count is zero when the group row is missing.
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

// The spouse row starts not visited and unmarked. Going there makes it the current row, and
// entering a value moves it to HAS_DATA. A ready mark then makes it READY, and its parent topic
// shows CHILD_READY while keeping its own visit state.
TEST_F(DemoNavigatorTest, VisitDataAndReadyMarkShowInTheTree) {
    ASSERT_NE(row("Ehegatte"), nullptr);
    EXPECT_TRUE(shows("Ehegatte", cTDLNodeState::NOT_VISITED, cTDLNodeState::UNMARKED));
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(row("Ehegatte")->getTDLNode()), true));
    EXPECT_EQ(view->currentItem(), row("Ehegatte"));

    enter("/.Ehegatte.Name", std::string("Eva"));
    EXPECT_TRUE(shows("Ehegatte", cTDLNodeState::HAS_DATA, cTDLNodeState::UNMARKED));

    // The test relies on the first command of the returned list marking the active dialog ready.
    auto marks = createReadyMarkCommands();
    ASSERT_TRUE(marks.front()->execute());
    // The mark does not go through enter(), so the tree refresh is run here explicitly.
    ASSERT_TRUE(CommandRegistry::theInstance()->getCommand("RefreshNavTree")->execute());
    EXPECT_TRUE(shows("Ehegatte", cTDLNodeState::HAS_DATA, cTDLNodeState::READY));
    // The topic's visit state is read from its node rather than fixed, because visiting the spouse
    // dialog may have changed it.
    const cTDLNodeState& topic = row("Allgemeine Angaben")->getTDLNode()->GetDisplayState();
    EXPECT_EQ(topic.GetReadyMark(), cTDLNodeState::CHILD_READY);
    EXPECT_TRUE(shows("Allgemeine Angaben", topic.GetVisitState(), cTDLNodeState::CHILD_READY));
}

// Unmarrying removes the spouse row and marrying brings it back. Appending a record to the
// children table after the two demo children gives a third record, addressed by index 3, which
// shows as a third child row once it has a first name.
TEST_F(DemoNavigatorTest, MarriageBringsTheSpouseTopicAndANewRecordAChildBranch) {
    enter("/.Person.Verheiratet", false);
    EXPECT_EQ(row("Ehegatte"), nullptr);
    enter("/.Person.Verheiratet", true);
    EXPECT_NE(row("Ehegatte"), nullptr);

    ASSERT_EQ(childRows(), 2);
    // The cast fails, and the test stops, unless the children node is a table that can append
    // records.
    auto* children = dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX("/.Kinder")));
    ASSERT_NE(children, nullptr);
    ASSERT_NE(children->append(), nullptr);
    enter("/.Kinder.3.Vorname", std::string("Emma"));
    EXPECT_EQ(childRows(), 3);
    EXPECT_NE(row("Kind: Emma"), nullptr);
}

// Remembers the menu shown and picks the entry of a text, if any.
class PickEntry : public MenuRunner {
public:
    // The object installs itself as the menu runner for its lifetime and puts the previous runner
    // back when destroyed. Every menu run through MenuRun meanwhile comes to run(), and nested
    // instances restore in reverse order.
    explicit PickEntry(QString text = QString()) : m_text(std::move(text)) { m_previous = MenuRun::setRunner(this); }
    ~PickEntry() override { MenuRun::setRunner(m_previous); }
    // The method records the menu and returns the first action whose text equals the wanted text,
    // submenus included. With an empty text or no match it returns null, as if the menu were
    // dismissed without a choice.
    QAction* run(QMenu& menu, const QPoint&) override {
        shown = &menu;
        for (QAction* action : allActions(menu))
            if (!m_text.isEmpty() && action->text() == m_text) return action;
        return nullptr;
    }
    // Separators are skipped at every level, and each action is listed just before the actions of
    // its own submenu, so the result is a depth-first flattening.
    static QList<QAction*> allActions(const QMenu& menu) {
        QList<QAction*> found;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) continue;
            found << action;
            if (action->menu()) found << allActions(*action->menu());
        }
        return found;
    }
    // This holds the last menu handed to run(), or null if no menu ran.
    QMenu* shown = nullptr;

private:
    QString m_text;
    MenuRunner* m_previous;
};

// The view is shown at 500 by 700 and the test waits until it is exposed, so visualItemRect gives
// real positions for mouse events. Every test starts with the first child record as the active
// dialog.
class DemoRecordTest : public DemoNavigatorTest {
protected:
    void SetUp() override {
        DemoNavigatorTest::SetUp();
        view->resize(500, 700);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        kinder = row("Kinder");
        ASSERT_NE(kinder, nullptr);
        ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(row("Kind: Lena")->getTDLNode()), true));
    }
    // Opens the context menu over the row, on its icon or its text.
    QMenu* menuAt(NavTreeItem* item, bool onIcon, const QString& pick = QString()) {
        view->setCurrentItem(item);
        const QRect rect = view->visualItemRect(item);
        const QPoint at(onIcon ? rect.left() + 4 : rect.left() + 60, rect.center().y());
        PickEntry runner(pick);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &event);
        return runner.shown;
    }
    // These are the trimmed captions of every row under the group, in order, including the
    // new-record row last.
    QStringList records() const {
        QStringList texts;
        for (int i = 0; i < kinder->childCount(); ++i) texts << kinder->child(i)->text(0).trimmed();
        return texts;
    }
    NavTreeItem* kinder = nullptr;
};

// A click on the text opens the main menu, whose entries, submenus flattened, must match this list
// exactly and in order. The ampersands are mnemonic markers that belong to the action texts. A
// click on the icon opens the marks menu.
TEST_F(DemoRecordTest, TheIconOpensTheMarksMenuAndTheRestTheMainMenu) {
    QStringList texts;
    QMenu* menu = menuAt(row("Kind: Lena"), false);
    ASSERT_EQ(menu, view->mainMenu());
    for (QAction* action : PickEntry::allActions(*menu)) texts << action->text();
    const QStringList expected = {QString::fromUtf8("&Dialog öffnen"), "Dialog/Datensatz bearbeiten",
                                  "Hier neu erzeugen/anlegen", "&Kopieren", "&Ausschneiden",
                                  QString::fromUtf8("&Löschen"), QString::fromUtf8("Hier über&nehmen"),
                                  QString::fromUtf8("Hier &einfügen"), "Dialog als &fertig markieren",
                                  "Zweig als &fertig markieren", "&Markierung entfernen",
                                  "&Markierung im Zweig entfernen", "Dialog als &unfertig markieren",
                                  "Zweig als &unfertig markieren",
                                  QString::fromUtf8("Markierung Datenübernahme entfernen: aktuellen Dialog"),
                                  QString::fromUtf8("Markierung Datenübernahme entfernen: aktuellen Zweig"),
                                  QString::fromUtf8("Markierung Datenübernahme entfernen: alle Dialoge"),
                                  "Baum k&omplett zuklappen"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(menuAt(row("Kind: Lena"), true), view->marksMenu());
}

TEST_F(DemoRecordTest, EntriesFollowTheRowUnderTheMouse) {
    // The main menu is searched after menuAt has updated its entries for the row under the mouse.
    // The helper gives null when no entry has the text.
    const auto entry = [&](const char* utf8) {
        for (QAction* action : PickEntry::allActions(*view->mainMenu()))
            if (action->text() == QString::fromUtf8(utf8)) return action;
        return static_cast<QAction*>(nullptr);
    };
    menuAt(row("Kind: Lena"), false);
    EXPECT_FALSE(entry("&Dialog öffnen")->isEnabled()) << "the active node";
    EXPECT_TRUE(entry("&Kopieren")->isEnabled());
    EXPECT_TRUE(entry("Hier neu erzeugen/anlegen")->isEnabled());
    EXPECT_TRUE(entry("&Markierung entfernen")->isVisible() == false) << "unmarked";

    // The group's last child is the new-record row, which the next line confirms by its virtual
    // multi node type.
    NavTreeItem* placeholder = dynamic_cast<NavTreeItem*>(kinder->child(kinder->childCount() - 1));
    ASSERT_NE(dynamic_cast<cTDLNodeMultiVirtual*>(placeholder->getTDLNode()), nullptr);
    menuAt(placeholder, false);
    EXPECT_FALSE(entry("Dialog als &fertig markieren")->isVisible()) << "never on the new-record row";
    EXPECT_TRUE(entry("Zweig als &fertig markieren")->isVisible());
    EXPECT_FALSE(entry("&Kopieren")->isEnabled());
}

// The new record takes the index of the row the menu was opened on, so it lands second and pushes
// the later record down. It shows as "Kind:" because it has no name yet, and the navigation makes
// it current.
TEST_F(DemoRecordTest, NewRecordsTakeTheIndexOfTheRowTheMenuWasOpenedOn) {
    ASSERT_EQ(records().mid(0, 2), QStringList({"Kind: Lena", "Kind: Paul"}));
    menuAt(row("Kind: Paul"), false, "Hier neu erzeugen/anlegen");
    EXPECT_EQ(records().mid(0, 3), QStringList({"Kind: Lena", "Kind:", "Kind: Paul"}));
    EXPECT_EQ(view->currentItem(), kinder->child(1)) << "the navigation went to it";
}

TEST_F(DemoRecordTest, DeletingAsksAndNoKeepsTheRecord) {
    // The responder answers the confirmation question. With "Nein" exactly one question is asked
    // and the record stays; with "Ja" it is deleted.
    testkit::RecordingResponder responder;
    responder.answerWith("Nein");
    menuAt(row("Kind: Paul"), false, QString::fromUtf8("&Löschen"));
    ASSERT_EQ(responder.requests().size(), 1u);
    // The question text is compared in its w1252 form.
    EXPECT_EQ(responder.requests().front().text, w1252("Soll der Datensatz wirklich gelöscht werden ?"));
    EXPECT_NE(row("Kind: Paul"), nullptr);

    responder.answerWith("Ja");
    menuAt(row("Kind: Paul"), false, QString::fromUtf8("&Löschen"));
    EXPECT_EQ(row("Kind: Paul"), nullptr);
}

TEST_F(DemoRecordTest, CopiedRecordsPasteOnTheNewRecordRowAsANewRecord) {
    // The copied record taken over on the new-record row is appended as a new record, so the
    // copied caption then appears twice.
    menuAt(row("Kind: Paul"), false, "&Kopieren");
    NavTreeItem* placeholder = dynamic_cast<NavTreeItem*>(kinder->child(kinder->childCount() - 1));
    menuAt(placeholder, false, QString::fromUtf8("Hier über&nehmen"));
    EXPECT_EQ(records().count("Kind: Paul"), 2);
}

// The third argument chooses copy (true) or move. The copy of the first record lands before the
// target, so the first record then shows twice. Moving the later record onto the new-record row
// puts it at the end, just before that row, so the first three captions stay unchanged and only
// one copy remains.
TEST_F(DemoRecordTest, ADroppedRecordLandsBeforeTheTargetMovedOrCopied) {
    cTDLNode* lena = row("Kind: Lena")->getTDLNode();
    ASSERT_NE(view->dropRecord(lena, row("Kind: Paul")->getTDLNode(), true), nullptr);
    EXPECT_EQ(records().mid(0, 3), QStringList({"Kind: Lena", "Kind: Lena", "Kind: Paul"}));

    NavTreeItem* placeholder = dynamic_cast<NavTreeItem*>(kinder->child(kinder->childCount() - 1));
    ASSERT_NE(view->dropRecord(row("Kind: Paul")->getTDLNode(), placeholder->getTDLNode(), false), nullptr);
    EXPECT_EQ(records().mid(0, 3), QStringList({"Kind: Lena", "Kind: Lena", "Kind: Paul"}))
        << "moved to the end: the source left after its copy went in";
    EXPECT_EQ(records().count("Kind: Paul"), 1);
    EXPECT_EQ(view->currentItem(), row("Kind: Paul")) << "the navigation went to the moved record";
}

// The stream holds a live node's address as a 64-bit integer inside a QVariant. It is filed under
// a five-character format name that includes the string's terminating zero. Neither lookup may
// turn this data into a node, and delivering the drop must move nothing.
TEST_F(DemoRecordTest, ForgedOrForeignDragDataCarriesNoRecord) {
    QMimeData forged;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QVariant(static_cast<qlonglong>(reinterpret_cast<quintptr>(row("Kind: Lena")->getTDLNode())));
    forged.setData(QString::fromLatin1("NLDT", 5), bytes);
    const QPoint at = view->visualItemRect(row("Kind: Paul")).center();
    QDropEvent drop(at, Qt::MoveAction, &forged, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(view->getDraggedNode(&drop), nullptr);
    EXPECT_EQ(view->getValidDropNode(&drop), nullptr);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(records().mid(0, 2), QStringList({"Kind: Lena", "Kind: Paul"})) << "nothing moved";
}

// The pass runs with NavigateOnDblClk 0 and then 1, each written before the dialog is built. The
// dialog's tree holds only the group, and a single click navigates in both passes. The dialog
// stays open only when the setting is not 0. Each pass ends back on the first record, and the
// setting is left at 0 for later tests.
TEST_F(DemoRecordTest, TheSelectionWindowShowsTheGroupAndClosesOnAChoice) {
    for (int onDoubleClick : {0, 1}) {
        ASSERT_TRUE(cConfiguration::theInstance()->Write("Navigation", "NavigateOnDblClk", onDoubleClick));
        SelectMultiDlg dialog(nullptr, manager.get(), kinder->getTDLNode());
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Bitte wählen Sie aus..."));
        NavTree& tree = *dialog.tree();
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        EXPECT_EQ(tree.topLevelItem(0)->text(0), " Kinder");
        EXPECT_TRUE(dialog.findChild<QPushButton*>("buttonClose")->isDefault());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidgetItem* paul = tree.findItemByNode(row("Kind: Paul")->getTDLNode());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(paul).center());
        EXPECT_EQ(manager->getActiveNode(), row("Kind: Paul")->getTDLNode()) << "the click goes there";
        EXPECT_EQ(dialog.isVisible(), onDoubleClick != 0) << "NavigateOnDblClk " << onDoubleClick;
        ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(row("Kind: Lena")->getTDLNode()), true));
    }
    ASSERT_TRUE(cConfiguration::theInstance()->Write("Navigation", "NavigateOnDblClk", 0));
}

TEST_F(DemoRecordTest, NewInTheSelectionWindowClosesItAlsoWithoutTheCommand) {
    // Clicking the New button closes the dialog with Accepted.
    SelectMultiDlg dialog(nullptr, manager.get(), kinder->getTDLNode());
    dialog.show();
    dialog.findChild<QPushButton*>("buttonNew")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
