// Pictures by name: the loader order, the cache with its remembered misses,
// names that would leave the picture folder, the info file and the HTML
// picture source.

#include "AppFolder.h"
#include "Pictures.h"

#include "app/QtExtensions/PixmapLoaderStrategy.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/QtExtensions/PixmapManagerMimeSourceFactory.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The image container as the archive reader hands it out: entries by
// lower-cased name.
class FakeArchive : public PictureArchive {
public:
    // Entries are keyed in lower case. getFile lower-cases the asked name, so lookups ignore case,
    // and a miss gives an empty QByteArray. readAllCalls counts how often the loader asks for the
    // whole container.
    explicit FakeArchive(std::map<std::string, std::string> entries) : m_entries(std::move(entries)) {}
    void readAll() override { ++readAllCalls; }
    QByteArray getFile(const std::string& name) override {
        std::string lower = name;
        // Going through unsigned char keeps std::tolower away from negative char values.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto found = m_entries.find(lower);
        return found == m_entries.end() ? QByteArray() : QByteArray::fromStdString(found->second);
    }
    int readAllCalls = 0;

private:
    std::map<std::string, std::string> m_entries;
};

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

class PixmapManagerTest : public testing::Test {
protected:
    // Writes a 4x4 PNG of one colour under media/ in the test folder.
    void picture(const std::string& name, const QColor& color) const { app.write("media/" + name, pngBytes(color)); }

    // A manager whose container holds the entries (the container file
    // exists, its content comes from the fake).
    std::unique_ptr<PixmapManager> withContainer(std::map<std::string, std::string> entries) {
        // The container file must exist for the reader to be called, as the test without a
        // container shows. The file's content is never read, because the fake supplies it.
        app.write("media/images_mac.cnt", "container");
        // Records the path the manager asks the reader to open. The captured entries are copied
        // into each new fake.
        return std::make_unique<PixmapManager>(app.path(), [this, entries](const std::string& path) {
            openedPath = path;
            return std::make_unique<FakeArchive>(entries);
        });
    }

    AppFolder app;
    std::string openedPath;
};

}  // namespace

// Picture names are asked for without a suffix and found as ".png" entries. "beides" exists in
// both places and the folder's red wins. "nurArchiv" matches the lower-case entry. The folder's
// "kaputt" is not a PNG, so the container's green is used.
TEST_F(PixmapManagerTest, TheFolderComesBeforeTheContainer) {
    picture("beides.png", kRed);
    app.write("media/kaputt.png", "kein PNG");
    auto manager = withContainer({{"beides.png", pngBytes(kBlue)},
                                  {"nurarchiv.png", pngBytes(kGreen)},
                                  {"kaputt.png", pngBytes(kGreen)}});
    EXPECT_EQ(openedPath, app.path() + "media/images_mac.cnt");
    EXPECT_EQ(manager->strategyCount(), 2u);

    EXPECT_EQ(colorOf(*manager->getPixmap("beides")), kRed);
    EXPECT_EQ(colorOf(*manager->getPixmap("nurArchiv")), kGreen) << "the container finds entries in any case";
    EXPECT_EQ(colorOf(*manager->getPixmap("kaputt")), kGreen) << "a damaged file falls to the next loader";
}

// With no reader, or with a reader but no container file, only the folder loader exists and the
// reader is never called.
TEST_F(PixmapManagerTest, WithoutContainerOrReaderTheFolderServesAlone) {
    picture("bild.png", kRed);
    PixmapManager noReader(app.path());
    EXPECT_EQ(noReader.strategyCount(), 1u);
    bool asked = false;
    PixmapManager noContainer(app.path(), [&asked](const std::string&) {
        asked = true;
        return std::unique_ptr<PictureArchive>();
    });
    EXPECT_EQ(noContainer.strategyCount(), 1u);
    EXPECT_FALSE(asked);
    EXPECT_EQ(colorOf(*noContainer.getPixmap("bild")), kRed);
}

// A miss is cached as a non-null pointer to an empty pixmap. Later calls through either overload
// return that same pointer, even after the file appears. getPixmapFromCache finds the cached miss
// but answers nullptr for a name never asked.
TEST_F(PixmapManagerTest, AMissIsOneEmptyPictureForTheWholeRun) {
    PixmapManager manager(app.path());
    QPixmap* missing = manager.getPixmap("spaeter");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isNull());

    picture("spaeter.png", kRed);
    EXPECT_EQ(manager.getPixmap("spaeter"), missing);
    EXPECT_EQ(manager.getPixmap(std::string("spaeter")), missing);
    EXPECT_TRUE(missing->isNull()) << "a file added later stays unseen";
    EXPECT_EQ(manager.getPixmapFromCache("spaeter"), missing);
    EXPECT_EQ(manager.getPixmapFromCache("nie"), nullptr);
}

// Cache keys keep their case: "Abc" and "abc" are separate entries, and here only "Abc" finds the
// file.
TEST_F(PixmapManagerTest, NamesDifferingInCaseAreTwoEntries) {
    picture("Abc.png", kRed);
    PixmapManager manager(app.path());
    QPixmap* upper = manager.getPixmap("Abc");
    QPixmap* lower = manager.getPixmap("abc");
    EXPECT_NE(upper, lower);
    EXPECT_EQ(colorOf(*upper), kRed);
    EXPECT_TRUE(lower->isNull());
    EXPECT_EQ(manager.getPixmap("Abc"), upper);
}

// The folder file begins with the PNG signature but holds no image, and the container entry is not
// a PNG either. Both fail, so the result is the empty picture, never a null pointer. An empty name
// and a null name are answered the same way.
TEST_F(PixmapManagerTest, DamagedPicturesEverywhereGiveTheEmptyPicture) {
    app.write("media/kaputt.png", "\x89PNG\r\n\x1a\n abgeschnitten");
    auto manager = withContainer({{"kaputt.png", "auch kaputt"}});
    EXPECT_TRUE(manager->getPixmap("kaputt")->isNull());
    EXPECT_TRUE(manager->getPixmap("")->isNull());
    EXPECT_TRUE(manager->getPixmap(static_cast<const char*>(nullptr))->isNull());
}

// geheim.png lies one level above media/, and every way of naming it must give the empty picture.
// That includes ".." with either separator, the absolute path, and that path with its first
// character replaced by a backslash. A subfolder inside media/ is reached with either separator.
TEST_F(PixmapManagerTest, NamesStayInsideThePictureFolder) {
    app.write("geheim.png", pngBytes(kRed));
    app.write("media/unter/bild.png", pngBytes(kGreen));
    const std::string outside = app.path() + "geheim";
    const std::string names[] = {"../geheim",   "unter/../../geheim", "..\\geheim", "unter\\..\\..\\geheim",
                                 outside, "\\" + outside.substr(1)};
    PixmapManager manager(app.path());
    for (const std::string& name : names)
        EXPECT_TRUE(manager.getPixmap(name)->isNull()) << name;
    EXPECT_EQ(colorOf(*manager.getPixmap("unter/bild")), kGreen);
    EXPECT_EQ(colorOf(*manager.getPixmap("unter\\bild")), kGreen) << "a backslash separates folders";
}

// Passing true puts the new loader in front, so the container's blue beats the folder's red.
TEST_F(PixmapManagerTest, LoadersAddedInFrontWinAndCachedPicturesAreOwned) {
    picture("bild.png", kRed);
    PixmapManager manager(app.path());
    auto archive = std::make_unique<FakeArchive>(std::map<std::string, std::string>{{"bild.png", pngBytes(kBlue)}});
    FakeArchive* fake = archive.get();
    manager.addStrategy(
        new PixmapLoaderDecoratorAddSuffix(std::make_unique<PixmapLoaderCNT>(std::move(archive)), ".png"), true);
    EXPECT_EQ(fake->readAllCalls, 1) << "the container is read when its loader is made";
    EXPECT_EQ(colorOf(*manager.getPixmap("bild")), kBlue);

    // The manager keeps this pixmap. The test never deletes it, relying on the cached picture
    // being owned as the test name states.
    auto* own = new QPixmap(QString::fromStdString(app.path() + "media/bild.png"));
    manager.addPixmapToCache("eigen", own);
    EXPECT_EQ(manager.getPixmap("eigen"), own);
}

// A successful load fills the given pixmap. A failed load returns false and leaves the target
// empty, even though it held red before. "../media/bild" is refused although it points back at the
// same file.
TEST_F(PixmapManagerTest, LoadIntoAnExistingPicture) {
    picture("bild.png", kRed);
    PixmapLoaderDecoratorAddSuffix loader(std::make_unique<PixmapLoaderFile>(app.path() + "media/"), ".png");
    QPixmap target;
    EXPECT_TRUE(loader.loadPixmap("bild", &target));
    EXPECT_EQ(colorOf(target), kRed);
    EXPECT_FALSE(loader.loadPixmap("fehlt", &target));
    EXPECT_TRUE(target.isNull());
    EXPECT_FALSE(loader.loadPixmap("../media/bild", &target));

    // This container loader has no suffix decorator, so the entry key is the bare "bild". "Bild"
    // is found through the fake's lower-casing.
    PixmapLoaderCNT container(
        std::make_unique<FakeArchive>(std::map<std::string, std::string>{{"bild", pngBytes(kGreen)}}));
    EXPECT_TRUE(container.loadPixmap("Bild", &target));
    EXPECT_EQ(colorOf(target), kGreen);
    EXPECT_FALSE(container.loadPixmap("fehlt", &target));
}

// Each section of images.ini is a picture name whose pic key gives the real name, and section
// names match in any case. A missing section or an empty pic gives the default name when one is
// passed, otherwise the name itself, and a section without pic gives the name unchanged.
// getInfoInt falls to its default for "Hallo". getInfoString matches key names in any case.
TEST_F(PixmapManagerTest, ResolvingNamesThroughTheInfoFile) {
    app.write("media/images.ini",
              "[Startbild]\r\npic=about-header\r\nBreite=120\r\n[leer]\r\npic=\r\n[Anderes]\r\nText=Hallo\r\n");
    PixmapManager manager(app.path());
    const struct {
        const char* name;
        const char* defaultName;
        const char* expected;
    } cases[] = {
        {"ohneAbschnitt", "", "ohneAbschnitt"},
        {"ohneAbschnitt", "ersatz", "ersatz"},
        {"startbild", "", "about-header"},
        {"Startbild", "ersatz", "about-header"},
        {"leer", "ersatz", "ersatz"},
        {"leer", "", "leer"},
        {"Anderes", "", "Anderes"},
    };
    for (const auto& c : cases) EXPECT_EQ(manager.resolvePixName(c.name, c.defaultName), c.expected) << c.name;
    EXPECT_EQ(manager.getInfoInt("Startbild", "Breite", 0), 120);
    EXPECT_EQ(manager.getInfoInt("Anderes", "Text", -1), -1);
    EXPECT_EQ(manager.getInfoString("Anderes", "text", ""), "Hallo");
    EXPECT_EQ(manager.getInfoString("Anderes", "fehlt", "vorgabe"), "vorgabe");

    manager.setInfoFile("andere.ini");
    EXPECT_EQ(manager.resolvePixName("Startbild", ""), "Startbild") << "a missing info file defines nothing";
}

// The URL tag is matched in any case, and the served bytes must be a PNG that decodes to the
// picture. The 2 passed is the value of QTextDocument::ImageResource. A missing picture, a tag not
// at the start, another scheme, a bare name or an empty URL each give an invalid QVariant.
TEST_F(PixmapManagerTest, TheHtmlSourceServesPngBytesOfPicturesThatExist) {
    picture("x.png", kRed);
    PixmapManager manager(app.path());
    PixmapManagerMimeSourceFactory factory(&manager);
    EXPECT_EQ(PixmapManagerMimeSourceFactory::getTag(), "PixmapManager:");
    for (const char* url : {"PixmapManager:x", "pixmapmanager:x", "PIXMAPMANAGER:x"}) {
        const QVariant resource = factory.loadResource(2, QUrl(url));
        ASSERT_EQ(resource.type(), QVariant::ByteArray) << url;
        const QByteArray bytes = resource.toByteArray();
        EXPECT_TRUE(bytes.startsWith("\x89PNG")) << url;
        QPixmap served;
        ASSERT_TRUE(served.loadFromData(bytes, "PNG")) << url;
        EXPECT_EQ(colorOf(served), kRed) << url;
    }
    for (const char* url : {"PixmapManager:fehlt", "y PixmapManager:x", "http://example.org/x.png", "x", ""})
        EXPECT_FALSE(factory.loadResource(2, QUrl(url)).isValid()) << url;
}
