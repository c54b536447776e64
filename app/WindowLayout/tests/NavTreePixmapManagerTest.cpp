// The state icons: which picture fills the first cell, the note cell, the
// greyed pictures of unavailable rows and the one-per-state cache. Pictures
// come from the demo installation, each a different colour.

#include "app/Navigation/TDLNodeState.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/WindowLayout/NavTreePixmapManager.h"
#include "base/ApplicationInfo.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/installation/DemoInstallation.h"

#include <QFile>
#include <QImage>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Checks NavTreePixmapManager against pictures from a demo installation. SetUp copies the build's
// Dateiformat.ini into a temporary install directory, writes the demo content there and points
// cApplicationInfo's app directory at it; TearDown puts the old directory back. A composed icon is
// a row of 14 by 14 cells: the first shows the visit and ready state, and when notes are on a
// second shows the note state. cell() cuts one cell out and picture() loads the expected picture
// from PixmapManager; both are converted to ARGB32, so a QImage comparison depends on the pixels
// alone.
class NavTreePixmapManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file format settings come with the build, as in every installation.
        const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
        // The test cannot run unless JVX_TEST_BIN_DIR is set.
        ASSERT_NE(binaries, nullptr);
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(binaries) + "/Dateiformat.ini",
                                QString::fromStdString(m_install.file("Dateiformat.ini"))));
        std::string error;
        ASSERT_TRUE(democontent::writeDemoInstallation(m_install.path(), error)) << error;
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(m_install.path());
    }
    void TearDown() override { cApplicationInfo::theInstance().setAppDir(m_oldAppDir); }

    static QImage cell(const QPixmap& icon, int index) {
        // Cell index 1, for example, covers x from 14 to 27.
        return icon.toImage().convertToFormat(QImage::Format_ARGB32).copy(index * 14, 0, 14, 14);
    }
    static QImage picture(const std::string& name) {
        return PixmapManager::theInstance()->getPixmap(name)->toImage().convertToFormat(QImage::Format_ARGB32);
    }

private:
    testkit::IsolatedHome m_home;
    testkit::TempDir m_install;
    // The app directory as it was before SetUp changed it.
    std::string m_oldAppDir;
};

TEST_F(NavTreePixmapManagerTest, TheFirstCellFollowsTheMarkBeforeTakenOverDataBeforeTheVisit) {
    using S = cTDLNodeState;
    struct Case {
        int visit;
        int ready;
        const char* shown;
    };
    // The rows show the order: READY, NOT_READY and CHILD_NOT_READY pick their mark pictures
    // whatever the visit state; HAS_OLD_DATA wins over CHILD_READY, and CHILD_READY wins over
    // HAS_DATA.
    const Case cases[] = {
        {S::HAS_OLD_DATA, S::READY, "ReadyMarkFertig"},
        {S::HAS_DATA, S::NOT_READY, "ReadyMarkUnfertig"},
        {S::VISITED, S::CHILD_NOT_READY, "ReadyMarkKinderUnfertig"},
        {S::HAS_OLD_DATA, S::CHILD_READY, "NavStateHatUebernommeneDaten"},
        {S::CHILD_HAS_OLD_DATA, S::UNMARKED, "NavStateKinderHabenUebernommeneDaten"},
        {S::HAS_DATA, S::CHILD_READY, "ReadyMarkKinderFertig"},
        {S::VISITED, S::UNMARKED, "NavStateNichtBesucht"},
        {S::NOT_VISITED, S::UNMARKED, "NavStateNichtBesucht"},
        {S::CHILD_VISITED, S::UNMARKED, "NavStateNichtBesucht"},
        {S::CHILD_HAS_DATA, S::UNMARKED, "NavStateKinderHabenDaten"},
        // Outside the tables: state 0's picture.
        {9, 17, "NavStateNichtBesucht"},
        {-1, S::UNMARKED, "NavStateNichtBesucht"},
    };
    // Built without the note cell, so each icon is one 14 pixel cell.
    NavTreePixmapManager icons(false);
    for (const Case& tried : cases) {
        EXPECT_EQ(cell(icons.getPixmap(tried.visit, tried.ready, 0, true), 0), picture(tried.shown))
            << tried.visit << "/" << tried.ready;
        // The last argument false asks for the unavailable variant, whose picture name carries the
        // suffix _d.
        EXPECT_EQ(cell(icons.getPixmap(tried.visit, tried.ready, 0, false), 0),
                  picture(std::string(tried.shown) + "_d"))
            << "unavailable rows use the greyed picture";
    }
}

TEST_F(NavTreePixmapManagerTest, NotesWidenTheIconByTheNoteCell) {
    NavTreePixmapManager plain(false);
    EXPECT_EQ(plain.getPixmapSize(), QSize(14, 14));
    // Without notes the note state is ignored and the icon stays one cell wide.
    EXPECT_EQ(plain.getPixmap(0, 0, 1, true).width(), 14);

    NavTreePixmapManager withNotes(true);
    EXPECT_EQ(withNotes.getPixmapSize(), QSize(28, 14));
    const char* notes[] = {"NoteMarkNix", "NoteMarkErfasst", "NoteMarkKinderErfasst"};
    for (int state = 0; state < 3; ++state)
        EXPECT_EQ(cell(withNotes.getPixmap(0, 0, state, true), 1), picture(notes[state]));
    // A note state past the three known ones falls back to state 0's picture.
    EXPECT_EQ(cell(withNotes.getPixmap(0, 0, 5, true), 1), picture("NoteMarkNix"));
}

TEST_F(NavTreePixmapManagerTest, EachStateIsComposedOnce) {
    NavTreePixmapManager icons(true);
    // Asking twice for the same state returns the very same pixmap object, composed once.
    const QPixmap* first = &icons.getPixmap(3, 0, 1, true);
    EXPECT_EQ(&icons.getPixmap(3, 0, 1, true), first);
    EXPECT_EQ(icons.composedCount(), 1);
    // The unavailable variant of the same state is a separate entry.
    icons.getPixmap(3, 0, 1, false);
    // These two calls together add only one more entry, making three in all.
    icons.getPixmap(99, 99, 99, true);
    icons.getPixmap(0, 0, 0, true);
    EXPECT_EQ(icons.composedCount(), 3) << "out-of-range values share state 0's entry";
}

}  // namespace
