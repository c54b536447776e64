// The pictures and fonts the build installs beside the programs, read as
// the program reads them.

#include "Pictures.h"

#include "app/QtExtensions/JVXFonts.h"
#include "app/QtExtensions/PictureContainer.h"
#include "app/QtExtensions/PixmapManager.h"
#include "base/FilePath.h"
#include "testkit/democontent/installation/DemoMedia.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// The installed programs' folder with a trailing slash. When JVX_TEST_BIN_DIR is unset it is
// empty, so paths are relative to the working directory.
std::string programFolder() {
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    return binaries ? std::string(binaries) + "/" : std::string();
}

}  // namespace

TEST(DemoMedia, EveryPictureAskedForByNameIsThereAndLooksItsOwn) {
    // From the picture container: no picture lies in the folder.
    ASSERT_TRUE(FilePath(programFolder() + "media/" + democontent::kDemoPictureContainer).exists());
    EXPECT_FALSE(FilePath(programFolder() + "media/neu.png").exists());
    // Pictures are read through PictureContainer::open, the way the program reads them.
    PixmapManager pictures(programFolder(), &PictureContainer::open);
    std::set<QRgb> looks;
    for (const std::string& name : democontent::demoPictureNames()) {
        const QPixmap* picture = pictures.getPixmap(name);
        ASSERT_FALSE(picture->isNull()) << name;
        // The pixel at (8, 8) stands for each picture's look. One set entry per name means no two
        // pictures share it.
        looks.insert(picture->toImage().pixel(8, 8));
    }
    EXPECT_EQ(looks.size(), democontent::demoPictureNames().size());
    // The alias must resolve to its target name.
    EXPECT_EQ(pictures.resolvePixName(democontent::kDemoPictureAlias, ""), democontent::kDemoPictureAliasTarget);
}

TEST(DemoMedia, TheNavigatorsFontComesFromTheFontFile) {
    JVXFonts fonts(programFolder());
    const QFont navTree = fonts.getFont("NavTree");
    EXPECT_EQ(navTree.family(), "DejaVu Sans");
    // QFontInfo reports the font actually matched, so this also checks that the family is
    // available.
    EXPECT_EQ(QFontInfo(navTree).family(), "DejaVu Sans") << "installed by install-deps.sh";
    EXPECT_EQ(fonts.getFontName("Toolbar"), "Arial");
}
