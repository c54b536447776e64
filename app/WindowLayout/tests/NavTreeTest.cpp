// The navigator over small hand-built topic trees: what it shows, how it
// follows the navigation's events, where clicks go, the filter, the icon
// tooltip and the developer parameters.

#include "app/Core/Configuration.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NavigationValidation.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/Transaction.h"
#include "app/WindowLayout/NavParams.h"
#include "app/WindowLayout/NavTree.h"
#include "app/WindowLayout/NavTreeItem.h"
#include "services/Encoding.h"
#include "testkit/Environment.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A topic whose caption, visibility, filter match, note and explanation the
// test sets; it needs no tax data.
class Topic : public cTDLNode {
public:
    // Drives a NavTree over a cNavMan that is built fresh for each test. Topics are Topic nodes
    // added straight into the manager's tree, and the view learns of each change through the
    // tree's and the navigation's notifications. Helpers read the tree back as indented rows, find
    // an item by its node, and click the centre of a row. With them each test checks the rows, the
    // current and expanded items, the active node and the visibleItemsStateChanged signal after a
    // change to the tree, a navigation or a configuration value. TearDown destroys the view before
    // the manager it watches.
    Topic(const std::string& caption, cTDLTree* tree, unsigned int dialogId = 0)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", "", "", "", "", 0, 0, dialogId, "", "", 0,
                                false, caption, "", ""),
                   tree),
          m_caption(caption) {}

    std::string GetCaption() const override { return m_caption; }
    // visible decides whether the view shows the topic at all; matches decides whether the filter
    // keeps it.
    bool IsVisible() const override { return visible; }
    bool IsAvailable() const override { return true; }
    bool matchFilter() const override { return matches; }
    std::string GetNote() const override { return note; }
    std::string GetExplanation() const override { return explanation; }

    bool visible = true;
    bool matches = true;
    std::string note;
    std::string explanation;

private:
    std::string m_caption;
};

// Refuses every change of node, so a click leaves the active node where it was.
class Refuse : public cNavigationValidation {
public:
    bool SaveData(cTDLNode*) override { return true; }
    bool CanChangeNode(cTDLNode*, cTDLNode*) override { return false; }
};

class NavTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = std::make_unique<cNavMan>();
        view = std::make_unique<NavTree>(nullptr, manager->GetNavigation(), manager->getClipboardContainer());
        view->resize(400, 600);
    }
    void TearDown() override {
        view.reset();
        manager.reset();
    }

    Topic* add(const std::string& caption, cTDLNode* parent = nullptr, unsigned int dialogId = 1) {
        auto* topic = new Topic(caption, manager->GetTree().GetPtr(), dialogId);
        // New topics go under the root unless a parent is given.
        cTDLNode* above = parent ? parent : manager->GetTree()->GetRootNode().GetPtr();
        above->AddChild(cRef<cTDLNode>(topic));
        return topic;
    }
    // The row texts in tree order, children indented by two spaces.
    QStringList rows() const {
        QStringList texts;
        const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            // Item texts carry a leading space (see " Thema" below), so trimming yields the bare
            // caption.
            texts << QString(depth * 2, ' ') + item->text(0).trimmed();
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < view->topLevelItemCount(); ++i) walk(view->topLevelItem(i), 0);
        return texts;
    }
    NavTreeItem* item(cTDLNode* node) const { return view->findItemByNode(node); }
    void click(cTDLNode* node, Qt::MouseButton button = Qt::LeftButton) {
        const QRect row = view->visualItemRect(item(node));
        QTest::mouseClick(view->viewport(), button, Qt::NoModifier, row.center());
    }
    void show() {
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    testkit::IsolatedHome home;
    std::unique_ptr<cNavMan> manager;
    std::unique_ptr<NavTree> view;
};

TEST_F(NavTreeTest, AddedEventsInATransactionFillTheTreeAndSelectTheLastTargetOnce) {
    QSignalSpy visible(view.get(), &NavTree::visibleItemsStateChanged);
    Topic* steuer = nullptr;
    Topic* arbeit = nullptr;
    {
        // Events raised inside the transaction are held back; the rows are filled and the
        // selection is made when the transaction ends.
        cTransaction<cTDLTree*> transaction(manager->GetTree().GetPtr(), true);
        steuer = add("Steuerpflichtiger");
        arbeit = add("Arbeit", steuer);
        add("Kapital");
        ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(steuer), true));
        // Two gotoDialog calls in a row, but only the last target becomes current.
        ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(arbeit), true));
        EXPECT_EQ(view->currentItem(), nullptr) << "selections wait for the end of the transaction";
    }
    EXPECT_EQ(rows(), QStringList({"Steuerpflichtiger", "  Arbeit", "Kapital"})) << "the root is not shown";
    EXPECT_EQ(view->currentItem(), item(arbeit));
    EXPECT_TRUE(item(steuer)->isExpanded());
    // The first column is widened to fit the widest caption in bold, leading space included.
    EXPECT_GE(view->columnWidth(0), QFontMetrics(view->boldFont()).horizontalAdvance(" Steuerpflichtiger"))
        << "column 0 fitted at the end";
    EXPECT_TRUE(visible.isEmpty()) << "only updateTree and the filter announce visibility";
}

TEST_F(NavTreeTest, NewNodesLandAfterTheirNearestShownSiblingAndBranchesComeBackWhole) {
    Topic* a = add("A");
    Topic* hidden = add("Verborgen");
    hidden->visible = false;
    // DataChanged makes the view drop the topic that is now invisible.
    manager->GetTree()->DataChanged(hidden);
    Topic* c = add("C");
    Topic* below = add("Darunter", c);
    add("Tief", below);
    EXPECT_EQ(rows(), QStringList({"A", "C", "  Darunter", "    Tief"}));

    // Inserted between A and the hidden topic: right after A.
    auto* b = new Topic("B", manager->GetTree().GetPtr(), 1);
    // B goes in before the hidden topic; the nearest shown earlier sibling is A, so B's row lands
    // right after A's.
    hidden->InsertBefore(cRef<cTDLNode>(b));
    EXPECT_EQ(rows(), QStringList({"A", "B", "C", "  Darunter", "    Tief"}));
    auto* first = new Topic("Erstes", manager->GetTree().GetPtr(), 1);
    a->InsertBefore(cRef<cTDLNode>(first));
    EXPECT_EQ(rows().front(), "Erstes") << "no shown earlier sibling: first";

    // Hiding C takes its whole branch out; showing it again brings Darunter and Tief back with it.
    c->visible = false;
    manager->GetTree()->DataChanged(c);
    EXPECT_EQ(item(below), nullptr) << "the branch leaves with its node";
    EXPECT_EQ(rows(), QStringList({"Erstes", "A", "B"}));
    c->visible = true;
    manager->GetTree()->DataChanged(c);
    EXPECT_EQ(rows(), QStringList({"Erstes", "A", "B", "C", "  Darunter", "    Tief"}));
}

TEST_F(NavTreeTest, AutoCloseFirstLevelLeavesOneTopLevelBranchOpen) {
    Topic* one = add("Eins");
    Topic* oneChild = add("Eins.1", one);
    Topic* two = add("Zwei");
    Topic* twoChild = add("Zwei.1", two);
    struct Case {
        int setting;
        bool otherStaysOpen;
    };
    // Setting 1 closes the other top-level branch when the active node moves; 0 and 2 leave it
    // open.
    for (const Case& tried : {Case{1, false}, Case{0, true}, Case{2, true}}) {
        ASSERT_TRUE(cConfiguration::theInstance()->Write("Anzeige", "AutoCloseFirstLevel", tried.setting));
        ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(oneChild), true));
        ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(twoChild), true));
        EXPECT_TRUE(item(two)->isExpanded());
        EXPECT_EQ(item(one)->isExpanded(), tried.otherStaysOpen) << "AutoCloseFirstLevel " << tried.setting;
    }
    // The loop leaves 2 in place; this writes 1 back.
    ASSERT_TRUE(cConfiguration::theInstance()->Write("Anzeige", "AutoCloseFirstLevel", 1));
}

TEST_F(NavTreeTest, ClicksGoThereCollapseOpenTopicsAndARefusalKeepsTheActiveNode) {
    Topic* steuer = add("Steuerpflichtiger");
    Topic* arbeit = add("Arbeit", steuer);
    Topic* kapital = add("Kapital");
    show();
    // A click on a topic goes there and expands it.
    click(steuer);
    EXPECT_EQ(manager->getActiveNode(), steuer);
    EXPECT_TRUE(item(steuer)->isExpanded());

    click(arbeit);
    ASSERT_EQ(manager->getActiveNode(), arbeit);
    // With Arbeit active, a click on its expanded parent goes to the parent and collapses it; a
    // further click on the row that is already active only toggles its expansion.
    click(steuer);
    EXPECT_EQ(manager->getActiveNode(), steuer) << "an expanded top-level row still goes there";
    EXPECT_FALSE(item(steuer)->isExpanded());
    click(steuer);
    EXPECT_TRUE(item(steuer)->isExpanded()) << "the active row only toggles";
    EXPECT_EQ(manager->getActiveNode(), steuer);

    cRef<cNavigationValidation> refuse(new Refuse);
    manager->registerNavValidationObserver(refuse.GetPtr(), true);
    // The refusing validator keeps Steuerpflichtiger active, and the view keeps its highlight
    // there.
    click(kapital);
    EXPECT_EQ(manager->getActiveNode(), steuer);
    EXPECT_EQ(view->activeNode(), steuer) << "the highlight stays on the active node";
    manager->unregisterNavValidationObserver(refuse.GetPtr());

    // QSignalSpy can record itemClicked's argument only once QTreeWidgetItem* is registered as a
    // meta type.
    qRegisterMetaType<QTreeWidgetItem*>("QTreeWidgetItem*");
    QSignalSpy clicked(view.get(), &QTreeWidget::itemClicked);
    // Right and middle clicks emit no itemClicked and navigate nowhere.
    click(kapital, Qt::RightButton);
    click(kapital, Qt::MiddleButton);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(manager->getActiveNode(), steuer);
}

TEST_F(NavTreeTest, AFilterThatHidesTheCurrentRowMovesOnAndAnEmptyTreeIsAnnouncedOnce) {
    Topic* eins = add("Eins");
    Topic* zwei = add("Zwei");
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(eins), true));
    QSignalSpy visible(view.get(), &NavTree::visibleItemsStateChanged);

    eins->matches = false;
    // Setting NavFilter makes the view filter again; Eins no longer matches, so its row hides and
    // the active node moves on to Zwei.
    cConfiguration::theInstance()->Set("Navigation", "NavFilter", 7);
    EXPECT_TRUE(item(eins)->isHidden());
    EXPECT_EQ(manager->getActiveNode(), zwei) << "moved on from the hidden row";
    // While any row stays visible, visibleItemsStateChanged is not emitted.
    EXPECT_TRUE(visible.isEmpty());

    zwei->matches = false;
    // Once both rows are hidden the signal comes once, carrying false, and the view reports itself
    // empty.
    cConfiguration::theInstance()->Set("Navigation", "NavFilter", 3);
    ASSERT_EQ(visible.size(), 1);
    EXPECT_FALSE(visible.front().front().toBool());
    EXPECT_TRUE(view->isEmpty());
    // Writes 0 back to the filter setting.
    cConfiguration::theInstance()->Set("Navigation", "NavFilter", 0);
}

TEST_F(NavTreeTest, TheIconTooltipShowsTheNoteWithoutItsStampAndEscapesTheTexts) {
    Topic* topic = add("Topic");
    // Each section of the tooltip ends with a line of 49 underscores.
    const QString separator(49, '_');
    // The note's $$DATE$$ stamp is dropped, its angle brackets are escaped and its line break
    // becomes <br>.
    topic->note = "Belege $$DATE$$0112202612ab<nachreichen>\nbald";
    EXPECT_EQ(NavTree::noteTooltip(*topic),
              "<b><u>Notiz:</u></b><br>Belege &lt;nachreichen&gt;<br>bald<br>" + separator);

    topic->note.clear();
    // The explanation is passed through w1252; the tooltip keeps its non-ASCII letters and escapes
    // the ampersand.
    topic->explanation = w1252("Größe & Gewicht");
    EXPECT_EQ(NavTree::noteTooltip(*topic),
              QString::fromUtf8("<b><u>Erläuterung:</u></b><br>Größe &amp; Gewicht<br>") + separator);

    // With both texts, the note section comes first and the explanation section follows after a
    // <br>.
    topic->note = "Kurz";
    EXPECT_TRUE(NavTree::noteTooltip(*topic).startsWith("<b><u>Notiz:</u></b><br>Kurz<br>" + separator +
                                                        QString::fromUtf8("<br><b><u>Erläuterung:")));
}

TEST_F(NavTreeTest, TheIconIsHitOnlyWithinItsWidthPlusEight) {
    Topic* topic = add("Topic");
    const int left = view->visualItemRect(item(topic)).left();
    const int width = view->pixmapManager().getPixmapSize().width();
    const int y = view->visualItemRect(item(topic)).center().y();
    // For an icon w pixels wide, x offsets 1 through w+7 from the row's left edge are hits; the
    // edge itself and w+8 are not, and a null item never hits.
    EXPECT_FALSE(view->isIconHit(QPoint(left, y), item(topic)));
    EXPECT_TRUE(view->isIconHit(QPoint(left + 1, y), item(topic)));
    EXPECT_TRUE(view->isIconHit(QPoint(left + width + 7, y), item(topic)));
    EXPECT_FALSE(view->isIconHit(QPoint(left + width + 8, y), item(topic)));
    EXPECT_FALSE(view->isIconHit(QPoint(left + 1, y), nullptr));
}

TEST_F(NavTreeTest, DebugParametersDescribeTheCurrentNode) {
    Topic* topic = add("Topic", nullptr, 42);
    NavParams params;
    view->fillDebugParams(&params);
    EXPECT_TRUE(params.caption.empty()) << "nothing without a current row";

    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(topic), true));
    view->fillDebugParams(&params);
    EXPECT_EQ(params.caption, "Topic");
    // The state field holds the origin state in its integer form.
    EXPECT_EQ(params.state, std::to_string(topic->GetOriginState().ToInt()));
    EXPECT_EQ(params.available, "True");
    EXPECT_EQ(params.visible, "True");
    // For a fresh Topic, hasData reads INVALID and sex reads Mann; after gotoDialog the visit
    // state reads besucht.
    EXPECT_EQ(params.hasData, "INVALID");
    EXPECT_EQ(params.dialogId, "42");
    EXPECT_EQ(params.sex, "Mann");
    EXPECT_EQ(params.noSpouse, "False");
    EXPECT_EQ(params.reserved, "");
    EXPECT_EQ(params.visitState, "besucht");
    EXPECT_EQ(params.readyMark, "unmarkiert");

    struct Name {
        int value;
        const char* visit;
        const char* ready;
    };
    // Value 6 has a visit name but no ready name, and 7 has neither, so both give ?.
    for (const Name& name : {Name{0, "start", "unmarkiert"}, Name{1, "über. daten", "unfertig"},
                             Name{2, "grau über. daten", "grau unfertig"}, Name{4, "grau besucht", "grau fertig"},
                             Name{6, "grau daten", "?"}, Name{7, "?", "?"}}) {
        // The visit names contain non-ASCII letters, so the expected text is passed through w1252
        // as well.
        EXPECT_EQ(debugVisitStateName(name.value), w1252(name.visit));
        EXPECT_EQ(debugReadyMarkName(name.value), name.ready);
    }
}

TEST_F(NavTreeTest, RowsShowKindByFontColourAndHeight) {
    Topic* topic = add("Thema");
    Topic* dialog = add("Dialog", topic);
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(dialog), true));
    EXPECT_EQ(item(topic)->text(0), " Thema");
    // Weight 75 is Qt's bold: the parent row is bold and navy (0, 0, 128), the child row uses the
    // view's normal font and is black.
    EXPECT_EQ(item(topic)->font(0).weight(), 75);
    EXPECT_EQ(item(topic)->foreground(0).color(), QColor(0, 0, 128));
    EXPECT_EQ(item(dialog)->font(0).weight(), view->normalFont().weight());
    EXPECT_EQ(item(dialog)->foreground(0).color(), QColor(Qt::black));
    const QStyleOptionViewItem option;
    const QModelIndex topicIndex = view->model()->index(0, 0);
    // The delegate gives the top-level parent row 32 pixels of height and its child 20.
    EXPECT_EQ(view->itemDelegate()->sizeHint(option, topicIndex).height(), 32);
    EXPECT_EQ(view->itemDelegate()->sizeHint(option, view->model()->index(0, 0, topicIndex)).height(), 20);
}

TEST_F(NavTreeTest, OnlyTheActiveRowIsPaintedHighlighted) {
    Topic* one = add("Eins");
    Topic* two = add("Zwei");
    ASSERT_TRUE(manager->gotoDialog(cRef<cTDLNode>(one), true));
    show();
    const auto rowPixel = [&](cTDLNode* node) {
        const QImage shot = view->viewport()->grab().toImage();
        const QRect row = view->visualItemRect(item(node));
        // Samples the pixel 4 in from the row's right edge, at the row's vertical centre.
        return shot.pixelColor(row.right() - 4, row.center().y());
    };
    // A row that is not active gives the plain background colour.
    const QColor background = rowPixel(two);
    EXPECT_NE(rowPixel(one), background) << "the active row carries the gradient";

    cRef<cNavigationValidation> refuse(new Refuse);
    manager->registerNavValidationObserver(refuse.GetPtr(), true);
    click(two);
    EXPECT_EQ(view->currentItem(), item(two)) << "the view's own click handling";
    // Moves the pointer to the viewport's bottom-left corner, away from row two, before sampling.
    QTest::mouseMove(view->viewport(), QPoint(2, view->viewport()->height() - 2));
    EXPECT_EQ(rowPixel(two), background) << "a clicked row that did not become active is not highlighted";
    manager->unregisterNavValidationObserver(refuse.GetPtr());
}

TEST_F(NavTreeTest, ClearingAndShutDownEmptyTheTree) {
    add("Eins");
    ASSERT_EQ(view->topLevelItemCount(), 1);
    // Clearing the tree empties the view, which still follows topics added afterwards.
    manager->GetTree()->Clear();
    EXPECT_EQ(view->topLevelItemCount(), 0);
    add("Wieder");
    EXPECT_EQ(rows(), QStringList({"Wieder"}));
    // Shutting down the navigation's observers empties the view as well.
    manager->GetNavigation()->GetObservers()->ShutDown();
    EXPECT_EQ(view->topLevelItemCount(), 0);
}

}  // namespace
