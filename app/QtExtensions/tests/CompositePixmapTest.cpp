// Composite icons, state tables and the state and folder tree items.

#include "Pictures.h"

#include "app/QtExtensions/FolderListViewItem.h"
#include "app/QtExtensions/MultiCellPixmap.h"
#include "app/QtExtensions/StateListViewItem.h"
#include "app/QtExtensions/StatePixmaps.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A square of one solid colour; size sets both width and height.
QPixmap filled(const QColor& color, int size = 16) {
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return pixmap;
}

bool fullyTransparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0) return false;
    return true;
}

// Counts the stateChanged calls, so tests see when setState fires the hook.
class CountingItem : public StateListViewItem {
public:
    using StateListViewItem::StateListViewItem;
    void stateChanged() override { ++changes; }
    int changes = 0;
};

}  // namespace

TEST(MultiCellPixmap, CellsReplaceTheirPixelsWithoutBlending) {
    // Three 16 x 16 cells side by side: 48 x 16, transparent before any cell is set.
    MultiCellPixmap icon(QSize(16, 16), 3);
    EXPECT_EQ(icon.size(), QSize(48, 16));
    EXPECT_TRUE(fullyTransparent(icon.toImage()));

    icon.setCellPixmap(0, filled(Qt::blue));
    icon.setCellPixmap(1, filled(Qt::red));
    // Replaces the red cell with half-transparent green. The pixel at x 21 lies in cell 1
    // (16..31), where the red must be gone, not blended.
    icon.setCellPixmap(1, filled(QColor(0, 255, 0, 128)));
    const QImage image = icon.toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
    const QColor halfGreen = image.pixelColor(16 + 5, 5);
    EXPECT_EQ(halfGreen.alpha(), 128);
    EXPECT_EQ(halfGreen.red(), 0) << "the red below is replaced, not blended";
    EXPECT_EQ(halfGreen.green(), 255);
    // Cell 2 was never set, so it stays transparent.
    EXPECT_EQ(image.pixelColor(32 + 5, 5).alpha(), 0);
}

TEST(MultiCellPixmap, TheBuilderComposesTheChosenAlternatives) {
    // Cell 0 has 2 alternatives and cell 1 has 3; compose picks alternative 1 for cell 0 and
    // alternative 2 for cell 1.
    MultiCellPixmapBuilder builder(2, std::vector<int>{2, 3});
    EXPECT_TRUE(builder.getCellPixmapNr(1, 2).isNull());
    builder.setCellPixmapNr(0, 1, filled(Qt::red));
    builder.setCellPixmapNr(1, 2, filled(Qt::green));
    const MultiCellPixmap icon = builder.compose(QSize(16, 16), {1, 2});
    EXPECT_EQ(icon.size(), QSize(32, 16));
    EXPECT_EQ(icon.toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(icon.toImage().pixelColor(16, 0), QColor(Qt::green));

    const int counts[] = {1, 1, 1};
    MultiCellPixmapBuilder fromArray(3, counts);
    // Three cells are numbered 0..2, so cell 3 throws.
    EXPECT_THROW(fromArray.getCellPixmapNr(3, 0), std::out_of_range);
}

TEST(StatePixmaps, StatesOutsideTheTableAreRefused) {
    // States 0..2; the second argument comes back as rightIndent.
    StatePixmaps states(3, 4);
    EXPECT_EQ(states.width(), -1);
    EXPECT_FALSE(states.addStatePixmap(3, filled(Qt::red)));
    EXPECT_FALSE(states.addStatePixmap(-1, filled(Qt::red)));
    EXPECT_EQ(states.width(), -1) << "nothing stored";

    EXPECT_TRUE(states.addStatePixmap(0, filled(Qt::red, 16)));
    EXPECT_TRUE(states.addStatePixmap(2, filled(Qt::blue, 12)));
    // The size follows the last stored picture: 12 after the 12-pixel one.
    EXPECT_EQ(states.width(), 12);
    EXPECT_EQ(states.height(), 12);
    EXPECT_EQ(colorOf(states.getStatePixmap(0)), QColor(Qt::red));
    // The empty picture is refused, yet the width still becomes 0, as the next line expects.
    EXPECT_FALSE(states.addStatePixmap(1, QPixmap())) << "an empty picture has no size";
    EXPECT_EQ(states.width(), 0);

    // A copy keeps both the indent and the current width.
    const StatePixmaps copy = states;
    EXPECT_EQ(copy.rightIndent(), 4);
    EXPECT_EQ(copy.width(), 0);
}

TEST(StateListViewItem, StatesDriveCheckBoxAndEnabledFlag) {
    QTreeWidget tree;
    StatePixmaps states(4, 4);
    auto* item = new CountingItem(&tree, &states);
    // A new item starts disabled, not enabled and unchecked.
    EXPECT_EQ(item->getState(), StateListViewItem::StateDisabled);
    EXPECT_FALSE(item->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(item->checkState(0), Qt::Unchecked);

    item->setState(StateListViewItem::StateDisabled);
    EXPECT_EQ(item->changes, 0) << "the same state calls no hook";

    // Disabled keeps the previous check state (Checked from StateYes). The unknown state 7 counts
    // as enabled and unchecked. Each step changes the state, so each one fires the hook once.
    const struct {
        unsigned state;
        bool enabled;
        Qt::CheckState check;
    } steps[] = {
        {StateListViewItem::StateTristate, true, Qt::PartiallyChecked},
        {StateListViewItem::StateYes, true, Qt::Checked},
        {StateListViewItem::StateDisabled, false, Qt::Checked},
        {StateListViewItem::StateNo, true, Qt::Unchecked},
        {7, true, Qt::Unchecked},
    };
    int expectedChanges = 0;
    for (const auto& step : steps) {
        item->setState(step.state);
        EXPECT_EQ(item->getState(), step.state);
        EXPECT_EQ(static_cast<bool>(item->flags() & Qt::ItemIsEnabled), step.enabled) << step.state;
        EXPECT_EQ(item->checkState(0), step.check) << step.state;
        EXPECT_EQ(item->changes, ++expectedChanges) << step.state;
    }
}

TEST(StateListViewItem, WidthAddsIndentAndStatePicture) {
    QTreeWidget tree;
    StatePixmaps states(4, 4);
    states.addStatePixmap(0, filled(Qt::red, 16));
    auto* item = new StateListViewItem(&tree, &states);
    item->setText(0, "Einkünfte aus Kapitalvermögen");
    // Given a preceding item, the new one lands right after it, at index 1.
    auto* sibling = new StateListViewItem(&tree, item, &states);
    EXPECT_EQ(tree.indexOfTopLevelItem(sibling), 1);
    sibling->setText(0, item->text(0));
    sibling->setIcon(0, QIcon(filled(Qt::blue, 10)));

    const QFontMetrics metrics(tree.font());
    // The text width as width() is expected to count it: the advance less the font's widest left
    // and right bearings.
    const int text = metrics.horizontalAdvance(item->text(0)) - metrics.minLeftBearing() - metrics.minRightBearing();
    // The 16-pixel state picture plus the indent of 4.
    EXPECT_EQ(item->statePixmapWidth(&tree), 20);
    EXPECT_EQ(item->width(metrics, &tree, 0), text + 20);
    // The sibling's 10-pixel icon adds 10 to the same text.
    EXPECT_EQ(sibling->width(metrics, &tree, 0), text + 10 + 20);
}

TEST(FolderListViewItem, TheFirstColumnMakesRoomForTheFolder) {
    QTreeWidget tree;
    tree.setColumnCount(2);
    FolderPixmaps folders(filled(Qt::red, 14), filled(Qt::red, 16), filled(Qt::red, 16));
    auto* parent = new FolderListViewItem(&tree, &folders);
    auto* item = new FolderListViewItem(parent, &folders);
    item->setText(0, "Belege");
    item->setText(1, "Belege");
    const QFontMetrics metrics(tree.font());
    // Only column 0 gets the folder's room, so it is 18 wider than column 1 with the same text.
    EXPECT_EQ(item->folderWidth(&tree), 18);
    EXPECT_EQ(item->width(metrics, &tree, 0), item->width(metrics, &tree, 1) + 18);
    EXPECT_EQ(FolderPixmaps(folders).open().width(), 14);
}
