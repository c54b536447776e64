// Toolbar icons: the picture names of a set by style bits, and the icon of
// the set's three pictures.

#include "app/ApplicationControl/ToolbarPixMapper.h"

#include "app/QtExtensions/PixmapLoaderStrategy.h"
#include "app/QtExtensions/PixmapManager.h"
#include "testkit/TempDir.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Answers the names it holds with a plain picture of its own colour and
// writes down every name it is asked for.
class RecordingLoader : public PixmapLoaderStrategy {
public:
    // The list of asked names is shared with the test by reference and must outlive the loader.
    RecordingLoader(std::vector<std::string>& asked, std::set<std::string> held)
        : m_asked(asked), m_held(std::move(held)) {}

    QPixmap* createPixmap(const std::string& name) override {
        // The picture is freed on a miss and handed to the caller only when loading succeeds.
        auto pixmap = std::make_unique<QPixmap>();
        return loadPixmap(name, pixmap.get()) ? pixmap.release() : nullptr;
    }
    bool loadPixmap(const std::string& name, QPixmap* target) override {
        m_asked.push_back(name);
        if (!m_held.count(name)) return false;
        QImage image(8, 8, QImage::Format_RGB32);
        // The blue part grows with the name's length, so names of different lengths give different
        // pictures.
        image.fill(QColor(200, 40, static_cast<int>(name.size() * 10)));
        *target = QPixmap::fromImage(image);
        return true;
    }

private:
    std::vector<std::string>& m_asked;
    std::set<std::string> m_held;
};

class ToolbarPixMapperTest : public testing::Test {
protected:
    // Adds a loader holding these names to the fixture's manager.
    void hold(std::set<std::string> names) { pictures.addStrategy(new RecordingLoader(asked, std::move(names)), true); }

    testkit::TempDir folder;
    // The manager reads from the temporary folder; the trailing slash lets names be appended to
    // the path.
    PixmapManager pictures{folder.path() + "/"};
    ToolbarPixMapper mapper{&pictures};
    std::vector<std::string> asked;
};

TEST_F(ToolbarPixMapperTest, TheStyleBitsNameThePictures) {
    hold({});
    const struct {
        int style;
        std::vector<std::string> names;
    } cases[] = {
        {2, {"sichern", "sichern-a", "sichern-d"}},
        {0, {"sichern", "sichern-a", "sichern-d"}},
        {4, {"sichern-small", "sichern-a-small", "sichern-d-small"}},
        {6, {"sichern-small", "sichern-a-small", "sichern-d-small"}},
        {1 | 2, {"sichern", "sichern-a", "sichern-d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        asked.clear();
        // A new manager each time: the cache keeps the misses.
        PixmapManager fresh(folder.path() + "/");
        fresh.addStrategy(new RecordingLoader(asked, {}), true);
        // The mapper asks for the set's plain, -a and -d names; bit 4 adds -small to each, while
        // 0, 2 and 1|2 keep the plain names.
        ToolbarPixMapper(&fresh).getIconSet("sichern", c.style);
        EXPECT_EQ(asked, c.names);
    }
}

TEST_F(ToolbarPixMapperTest, TextOnlyStylesHaveNoPictures) {
    hold({"drucken", "drucken-small"});
    // Bit 8 gives no picture name, so nothing is loaded although the pictures exist, with or
    // without the size bits.
    for (int style : {8, 8 | 2, 8 | 4}) {
        SCOPED_TRACE(style);
        EXPECT_EQ(ToolbarPixMapper::pictureName("drucken", style), "");
        EXPECT_TRUE(mapper.getPixmap("drucken", style).isNull());
        EXPECT_TRUE(mapper.getIconSet("drucken", style).isNull());
    }
}

TEST_F(ToolbarPixMapperTest, TheIconHoldsThePicturesOfEachMode) {
    hold({"anlage", "anlage-a", "anlage-d"});
    // Normal mode shows the plain picture, Active the -a picture and Disabled the -d picture.
    const QIcon icon = mapper.getIconSet("anlage", 2);
    ASSERT_FALSE(icon.isNull());
    const QSize size(8, 8);
    EXPECT_EQ(icon.pixmap(size, QIcon::Normal).toImage(), pictures.getPixmap("anlage")->toImage());
    EXPECT_EQ(icon.pixmap(size, QIcon::Active).toImage(), pictures.getPixmap("anlage-a")->toImage());
    EXPECT_EQ(icon.pixmap(size, QIcon::Disabled).toImage(), pictures.getPixmap("anlage-d")->toImage());
}

TEST_F(ToolbarPixMapperTest, ASetWithoutDisabledPictureStillGreys) {
    hold({"formular"});
    // Only the plain picture exists.
    const QIcon icon = mapper.getIconSet("formular", 2);
    const QImage normal = icon.pixmap(QSize(8, 8), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(8, 8), QIcon::Disabled).toImage();
    ASSERT_FALSE(disabled.isNull());
    EXPECT_NE(disabled, normal) << "Qt derives a disabled look from the normal picture";
    const QColor grey = disabled.pixelColor(4, 4);
    // Greying brings red and green close together; in the source they differ by 160.
    EXPECT_LT(std::abs(grey.red() - grey.green()), std::abs(200 - 40)) << "the derived picture is greyed";
}

}  // namespace
