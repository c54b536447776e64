// Violated preconditions stop the program with the assertion line.

#include "app/QtExtensions/BlockUpdatesWidget.h"
#include "app/QtExtensions/ClickEmitter.h"
#include "app/QtExtensions/MultiCellPixmap.h"
#include "app/QtExtensions/PixmapLoaderStrategy.h"
#include "app/QtExtensions/ResizeFrameHandle.h"

#include <gtest/gtest.h>

namespace {

class PreconditionDeathTest : public testing::Test {
protected:
    // The test program runs a QApplication with threads of its own: the
    // child starts afresh instead of forking them.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Builds the regular expression that EXPECT_DEATH matches against the child's standard error: the
// file name under QtExtensions, any line number, then the condition text. Callers must escape
// regex characters themselves, as the size\\(\\) case does.
std::string assertion(const char* file, const char* condition) {
    return std::string("QtExtensions/") + file + ":[0-9]+: failed assertion `" + condition + "'";
}

}  // namespace

TEST_F(PreconditionDeathTest, ArgumentsOutsideTheirRangeStop) {
    // A pixmap with 3 cells accepts cell indices 0 to 2, so index 3 trips the range check.
    EXPECT_DEATH(
        {
            MultiCellPixmap icon(QSize(16, 16), 3);
            icon.setCellPixmap(3, QPixmap());
        },
        assertion("MultiCellPixmap.cpp", "cell < m_cells"));
    // Three cells but only two per-cell counts: the builder requires exactly one count per cell.
    EXPECT_DEATH(MultiCellPixmapBuilder(3, std::vector<int>{1, 2}),
                 assertion("MultiCellPixmap.cpp", "nrOfCells == pixmapsPerCell.size\\(\\)"));
    // The value 4 lies outside the Left to Bottom range that the check allows.
    EXPECT_DEATH(ResizeFrameHandle(nullptr, nullptr, static_cast<ResizeFrameHandle::Edge>(4)),
                 assertion("ResizeFrameHandle.cpp", "edge >= Left && edge <= Bottom"));
}

TEST_F(PreconditionDeathTest, MissingObjectsStop) {
    EXPECT_DEATH(ClickEmitter(nullptr, Qt::LeftButton), assertion("ClickEmitter.cpp", "pTarget"));
    EXPECT_DEATH(BlockUpdatesWidget(nullptr), assertion("BlockUpdatesWidget.cpp", "parent"));
    EXPECT_DEATH(PixmapLoaderFile("/tmp/").loadPixmap("x", nullptr), assertion("PixmapLoaderStrategy.cpp", "target"));
}
