// Tips over cut-off item texts, expanding and collapsing trees, and the
// insert marker.

#include "app/QtExtensions/DragDropInsertMarker.h"
#include "app/QtExtensions/ListViewHelper.h"
#include "app/QtExtensions/ListViewTruncatedItemToolTip.h"
#include "app/QtExtensions/ToolTipLabel.h"
#include "app/QtExtensions/TreeViewTruncatedItemToolTip.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Long enough to be cut off in the 200-pixel views used below.
const QString kLong = QStringLiteral("Aufwendungen für die Wege zwischen Wohnung und erster Tätigkeitsstätte");

// Asks the view's viewport for a tool tip at a viewport position and
// answers the tip window there is then.
ToolTipLabel* requestTip(QAbstractItemView& view, const QPoint& position) {
    // The event carries both positions: the viewport-local one for finding the item and the global
    // one for placing the tip. sendEvent delivers it synchronously, so any tip exists by the time
    // this returns.
    QHelpEvent event(QEvent::ToolTip, position, view.viewport()->mapToGlobal(position));
    QApplication::sendEvent(view.viewport(), &event);
    // The tip window is shared and stays up until it is deleted, so this may return a tip left
    // from an earlier request.
    return ToolTipLabel::instance;
}

QString tipText() { return ToolTipLabel::instance ? ToolTipLabel::instance->text() : QString(); }

void clickOn(QWidget* widget, QEvent::Type type) {
    const QPoint local(3, widget->height() / 2);
    // The button state is the one after the event: the left button is held on a press and nothing
    // is held on a release.
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Records the keys a widget is sent.
class KeyRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
        // Returning false lets every event go on to the tree, so recording does not change what
        // the tree does.
        return false;
    }
    std::vector<int> keys;
};

class TruncatedTipTest : public testing::Test {
protected:
    // Deletes whatever tip is left, so no test starts with the previous test's tip window still
    // up.
    void TearDown() override { delete ToolTipLabel::instance; }
};

// A shown tree with a visible header, 200 pixels wide.
class TreeTipTest : public TruncatedTipTest {
protected:
    void SetUp() override {
        tree.setColumnCount(1);
        // The one column follows the view's width, so the long texts are cut off at the view's
        // edge.
        tree.header()->setStretchLastSection(true);
        for (const QString& text : {QStringLiteral("Kurz"), kLong, kLong}) new QTreeWidgetItem(&tree, {text});
        QFont bold = tree.font();
        bold.setBold(true);
        // Row 2 is bold, so a test can tell from the tip's font which row produced it.
        tree.topLevelItem(2)->setFont(0, bold);
        tree.resize(200, 200);
        tree.show();
    }
    QPoint inText(int row) const {
        const QRect rect = tree.visualItemRect(tree.topLevelItem(row));
        // Forty pixels in is past the text start, which is 7 pixels in.
        return QPoint(rect.left() + 40, rect.center().y());
    }

    QTreeWidget tree;
};

}  // namespace

TEST_F(TreeTipTest, OnlyCutOffTextsGetATipRightOfTheirTextStart) {
    TreeViewTruncatedItemToolTip tips(&tree);
    EXPECT_FALSE(requestTip(tree, inText(0))) << "a text that fits";

    const QRect rect = tree.visualItemRect(tree.topLevelItem(1));
    // A point exactly at the text start, where the tip's left edge is later placed, still gets no
    // tip.
    EXPECT_FALSE(requestTip(tree, QPoint(rect.left() + 7, rect.center().y()))) << "left of the text start";
    // Three rows do not reach 300 pixels below row 1, so this point hits no item.
    EXPECT_FALSE(requestTip(tree, QPoint(5, rect.center().y() + 300))) << "no item";

    ToolTipLabel* tip = requestTip(tree, inText(1));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tipText(), kLong);
    const QPoint textStart = tree.viewport()->mapToGlobal(QPoint(rect.left() + 7, rect.top() + 2));
    EXPECT_EQ(tip->x(), textStart.x());
    // The tip's top-left is the text start in global coordinates, moved up by half of the
    // difference between its height and the row's. Example: a 24-pixel tip over a 20-pixel row
    // sits 2 pixels higher.
    EXPECT_EQ(tip->y(), textStart.y() - (tip->sizeHint().height() - rect.height()) / 2) << "centred on the text";
    // The shared tip is still up, so the same instance comes back; its font staying non-bold shows
    // that bold row 2 was not handled.
    EXPECT_EQ(requestTip(tree, inText(2)), tip) << "not handled while a tip is up";
    EXPECT_FALSE(tip->font().bold());
}

TEST_F(TreeTipTest, TheTipWearsTheItemsFont) {
    TreeViewTruncatedItemToolTip tips(&tree);
    ASSERT_TRUE(requestTip(tree, inText(2)));
    EXPECT_TRUE(ToolTipLabel::instance->font().bold());
    // A fresh tip is needed, because a request while one is up returns the old tip unchanged.
    delete ToolTipLabel::instance;

    QFont own = tree.font();
    own.setItalic(true);
    own.setPointSize(15);
    tree.topLevelItem(1)->setFont(0, own);
    ASSERT_TRUE(requestTip(tree, inText(1)));
    EXPECT_EQ(ToolTipLabel::instance->font(), own);
}

TEST_F(TreeTipTest, AClickOnTheTipChoosesTheItemBelowItAndPressesReturn) {
    TreeViewTruncatedItemToolTip tips(&tree);
    KeyRecorder keys;
    tree.installEventFilter(&keys);
    tree.setCurrentItem(tree.topLevelItem(0));
    ASSERT_TRUE(requestTip(tree, inText(1)));
    // A QPointer turns null if the tip window is destroyed, instead of dangling.
    QPointer<ToolTipLabel> tip = ToolTipLabel::instance;

    clickOn(tip, QEvent::MouseButtonRelease);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)) << "a release without a press does nothing";

    clickOn(tip, QEvent::MouseButtonPress);
    clickOn(tip, QEvent::MouseButtonRelease);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1)) << "the item under the tip, header or not";
    // The Return key is posted rather than sent, so it arrives only once posted key events for the
    // tree are delivered here.
    QCoreApplication::sendPostedEvents(&tree, QEvent::KeyPress);
    EXPECT_EQ(keys.keys, std::vector<int>{Qt::Key_Return});
}

TEST_F(TreeTipTest, AnItemScrolledToTheLeftAlwaysGetsATip) {
    tree.header()->setStretchLastSection(false);
    // A fixed column wider than the view gives the tree a horizontal scroll range.
    tree.setColumnWidth(0, 1200);
    tree.topLevelItem(0)->setText(0, QStringLiteral("Kurz"));
    TreeViewTruncatedItemToolTip tips(&tree);
    // Lets the scroll bar's range catch up with the new column width before it is set to its
    // maximum.
    QApplication::processEvents();
    tree.horizontalScrollBar()->setValue(tree.horizontalScrollBar()->maximum());
    ASSERT_LT(tree.visualItemRect(tree.topLevelItem(0)).left(), 0);
    // "Kurz" fits, but its start is scrolled out of view, so it still gets a tip.
    ASSERT_TRUE(requestTip(tree, QPoint(5, tree.visualItemRect(tree.topLevelItem(0)).center().y())));
    EXPECT_EQ(tipText(), "Kurz");
}

TEST_F(TreeTipTest, SwitchedOffThereAreNoTips) {
    TreeViewTruncatedItemToolTip tips(&tree);
    tips.setEnabled(false);
    EXPECT_FALSE(requestTip(tree, inText(1)));
    tips.setEnabled(true);
    // Enabling twice in a row must leave the tips working.
    tips.setEnabled(true);
    EXPECT_TRUE(requestTip(tree, inText(1)));
}

TEST_F(TruncatedTipTest, ListItemsGetTipsInBoldForBoldItems) {
    QListWidget list;
    list.addItems({QStringLiteral("Kurz"), kLong});
    QFont bold = list.font();
    bold.setWeight(QFont::DemiBold);
    list.item(1)->setFont(bold);
    list.resize(200, 200);
    list.show();
    ListViewTruncatedItemToolTip tips(&list);

    const QRect shortRect = list.visualItemRect(list.item(0));
    EXPECT_FALSE(requestTip(list, shortRect.center()));
    const QRect longRect = list.visualItemRect(list.item(1));
    ASSERT_TRUE(requestTip(list, longRect.center()));
    EXPECT_EQ(tipText(), kLong);
    // A DemiBold item gets a tip at full Bold weight.
    EXPECT_EQ(ToolTipLabel::instance->font().weight(), QFont::Bold);
    // In a list, the text starts 3 pixels into the item's rectangle.
    EXPECT_EQ(ToolTipLabel::instance->x(), list.viewport()->mapToGlobal(QPoint(longRect.left() + 3, 0)).x());
    delete ToolTipLabel::instance;

    list.resize(1200, 200);
    // The item keeps its place, so the old centre point still hits it.
    EXPECT_FALSE(requestTip(list, longRect.center())) << "the same item fits a wider view";
}

namespace {

// Four levels: A > B > C > D, then two more top-level items: a leaf and
// one with a child.
class TreeShapeTest : public testing::Test {
protected:
    void SetUp() override {
        a = new QTreeWidgetItem(&tree, {"A"});
        b = new QTreeWidgetItem(a, {"B"});
        c = new QTreeWidgetItem(b, {"C"});
        new QTreeWidgetItem(c, {"D"});
        leaf = new QTreeWidgetItem(&tree, {"Blatt"});
        e = new QTreeWidgetItem(&tree, {"E"});
        new QTreeWidgetItem(e, {"F"});
    }
    QTreeWidget tree;
    // Declared after tree, so the tree exists when the helper is constructed with it.
    ListViewHelper helper{&tree};
    QTreeWidgetItem* a = nullptr;
    QTreeWidgetItem* b = nullptr;
    QTreeWidgetItem* c = nullptr;
    QTreeWidgetItem* leaf = nullptr;
    QTreeWidgetItem* e = nullptr;
};

}  // namespace

TEST_F(TreeShapeTest, ExpandToLevelOpensThatManyLevels) {
    // Level 2 opens the items at depths 0 and 1 (A, B and E) but not C.
    helper.expandToLevel(nullptr, 2);
    EXPECT_TRUE(a->isExpanded());
    EXPECT_TRUE(b->isExpanded());
    EXPECT_FALSE(c->isExpanded());
    EXPECT_TRUE(e->isExpanded());

    helper.collapseTree();
    helper.expandToLevel(b, 0);
    EXPECT_FALSE(a->isExpanded());
    // Level 0 with an item opens that item's whole subtree and leaves its parent A shut.
    EXPECT_TRUE(b->isExpanded() && c->isExpanded()) << "level 0 with an item: its whole subtree";

    QTreeWidget empty;
    // An empty tree with a null item only has to be handled without any effect to check.
    ListViewHelper(&empty).expandToLevel(nullptr, 3);
}

TEST_F(TreeShapeTest, ExpandFirstItemsCountsOnlyItemsWithChildren) {
    auto* g = new QTreeWidgetItem(&tree, {"G"});
    new QTreeWidgetItem(g, {"H"});
    tree.insertTopLevelItem(0, tree.takeTopLevelItem(tree.indexOfTopLevelItem(leaf)));
    // Blatt, A, E, G
    helper.expandFirstItems(nullptr, 2);
    EXPECT_TRUE(a->isExpanded());
    EXPECT_TRUE(e->isExpanded());
    EXPECT_FALSE(g->isExpanded());
    helper.expandFirstItems(g, 0);
    EXPECT_FALSE(g->isExpanded());
    // B has no siblings, so a count of 5 opens B alone.
    helper.expandFirstItems(b, 5);
    EXPECT_TRUE(b->isExpanded());
    EXPECT_FALSE(c->isExpanded()) << "siblings only, not children";
}

TEST_F(TreeShapeTest, WhatIsLeftToExpandOrCollapse) {
    EXPECT_FALSE(helper.isCollapseTreeAvailable());
    EXPECT_TRUE(helper.isExpandTreeAvailable());
    helper.expandTree();
    EXPECT_TRUE(helper.isCollapseTreeAvailable());
    // D, Blatt and F have no children and never count as expanded, so expanding the tree stays on
    // offer.
    EXPECT_TRUE(helper.isExpandTreeAvailable()) << "leaves are never expanded";

    QTreeWidget empty;
    ListViewHelper none(&empty);
    EXPECT_FALSE(none.isExpandTreeAvailable());
    EXPECT_FALSE(none.isCollapseTreeAvailable());
}

TEST_F(TreeShapeTest, TogglingAndWholeSubtrees) {
    helper.toggleExpandCollapse(a);
    EXPECT_TRUE(a->isExpanded());
    helper.toggleExpandCollapse(a);
    EXPECT_FALSE(a->isExpanded());
    helper.toggleExpandCollapse(nullptr);
    QTreeWidgetItem loose({"lose"});
    // A null item and an item in no tree only have to be handled without a crash.
    helper.toggleExpandCollapse(&loose);

    helper.expandCollapseDeep(a, true);
    EXPECT_TRUE(a->isExpanded() && b->isExpanded() && c->isExpanded());
    helper.expandCollapseDeep(b, false);
    EXPECT_TRUE(a->isExpanded());
    // A deep collapse of B leaves its parent A open.
    EXPECT_FALSE(b->isExpanded() || c->isExpanded());
    helper.expandCollapseDeep(nullptr, true);
}

TEST(DragDropInsertMarker, MarksTheTargetsTopAcrossTheWholeTree) {
    QTreeWidget tree;
    for (const char* text : {"Eins", "Zwei", "Drei"}) new QTreeWidgetItem(&tree, {text});
    tree.resize(180, 150);
    tree.show();
    DragDropInsertMarker marker(&tree);
    EXPECT_FALSE(marker.isVisible());
    // The marker spans the tree's whole width and stays hidden until it has a target.
    EXPECT_EQ(marker.width(), 180);

    QTreeWidgetItem* target = tree.topLevelItem(1);
    marker.setCurrentTarget(target);
    EXPECT_TRUE(marker.isVisible());
    // The marker lives in the tree's coordinates, so the item's top is mapped out of the viewport,
    // which includes the header's height.
    EXPECT_EQ(marker.y(), tree.viewport()->mapTo(&tree, tree.visualItemRect(target).topLeft()).y());

    tree.resize(300, 150);
    // The width follows the tree when it is resized; the height stays 2 pixels.
    EXPECT_EQ(marker.geometry().width(), 300);
    EXPECT_EQ(marker.height(), 2);

    marker.setCurrentTarget(nullptr);
    EXPECT_FALSE(marker.isVisible());
}
