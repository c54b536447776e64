// svgraster as the page renderer starts it: a source picture and a target
// PNG path, the result told by the exit code and the file.

#include "tools/tests/ToolRun.h"

#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/DemoPictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using tooltest::runTool;

// Width and height go in as raw text, so tests can pass "0" or out-of-range values verbatim.
std::string svg(const std::string& width, const std::string& height, const std::string& body = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height + "\">" + body +
           "</svg>";
}

// 100 by 50, all red; at kScale 4 the PNG is 400 by 200 and its middle pixel (200, 100) stays red.
const std::string kRedPicture = svg("100", "50", "<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" fill=\"#ff0000\"/>");

tooltest::ToolRun rasterize(const QStringList& arguments) {
    // Runs with the system environment, as runTool does by default.
    return runTool(tooltest::builtProgram("svgraster"), arguments);
}

QString q(const std::string& path) {
    return QString::fromStdString(path);
}

// The folder cache/neu does not exist yet and must be created; the third argument must change
// nothing.
TEST(SvgRaster, WritesAPngFourTimesThePictureIntoANewFolder) {
    testkit::TempDir dir;
    const std::string source = dir.write("bild.svg", kRedPicture);
    const std::string target = dir.file("cache/neu/bild.png");
    const tooltest::ToolRun run = rasterize({q(source), q(target), "ignored"});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_TRUE(run.errorLines.isEmpty()) << run.errorLines.join('\n').toStdString();
    const QImage png(q(target), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(QSize(400, 200), png.size());
    EXPECT_EQ(qRgb(255, 0, 0), png.pixel(200, 100));
    // After success no temporary file may be left beside the target.
    EXPECT_FALSE(QFileInfo::exists(q(target + ".tmp.png")));

    // A file URL names a local picture too.
    const std::string fromUrl = dir.file("url.png");
    EXPECT_EQ(0, rasterize({QUrl::fromLocalFile(q(source)).toString(), q(fromUrl)}).exitCode);
    EXPECT_EQ(QSize(400, 200), QImage(q(fromUrl)).size());

    // Without width and height the view box gives the size.
    const std::string boxed = dir.write("box.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 20\"/>");
    // The view box 30 by 20 gives 120 by 80.
    EXPECT_EQ(0, rasterize({q(boxed), q(dir.file("box.png"))}).exitCode);
    EXPECT_EQ(QSize(120, 80), QImage(q(dir.file("box.png"))).size());
}

TEST(SvgRaster, ReplacesAnExistingTargetOnlyWithACompletePng) {
    testkit::TempDir dir;
    const std::string target = dir.write("bild.png", "the earlier picture");
    // The mode 0640 is checked again at the end, after a successful render.
    ASSERT_EQ(0, ::chmod(target.c_str(), 0640));
    const struct {
        const char* what;
        std::string source;
    } failures[] = {
        {"malformed", dir.write("kaputt.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"")},
        {"not a picture", dir.write("text.svg", "Hallo")},
        {"zero size", dir.write("leer.svg", svg("0", "50"))},
        {"too wide", dir.write("breit.svg", svg("4097", "10"))},
        {"too high", dir.write("hoch.svg", svg("10", "5000"))},
        {"missing", dir.file("fehlt.svg")},
        {"web address", "http://127.0.0.1:9/bild.svg"},
    };
    // Each failure must exit 2 with one prefixed line, leave the earlier text in the target and
    // leave no temporary file.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        const tooltest::ToolRun run = rasterize({q(failure.source), q(target)});
        EXPECT_EQ(2, run.exitCode);
        ASSERT_EQ(1, run.errorLines.size()) << run.errorLines.join('\n').toStdString();
        EXPECT_TRUE(run.errorLines.front().startsWith("svgraster: "));
        EXPECT_EQ("the earlier picture", testkit::readFile(target));
        EXPECT_FALSE(QFileInfo::exists(q(target + ".tmp.png")));
    }
    // The largest side allowed renders.
    EXPECT_EQ(0, rasterize({q(dir.write("gross.svg", svg("4096", "1"))), q(dir.file("gross.png"))}).exitCode);

    const std::string source = dir.write("bild.svg", kRedPicture);
    ASSERT_EQ(0, rasterize({q(source), q(target)}).exitCode);
    EXPECT_EQ(QSize(400, 200), QImage(q(target)).size());
    // Masking with 07777 keeps only the permission bits, so a replaced target is expected to keep
    // 0640 even though the PNG first lies under another name.
    struct stat st;
    ASSERT_EQ(0, ::stat(target.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);
}

TEST(SvgRaster, ALeftOverTemporaryLinkIsNotFollowed) {
    testkit::TempDir dir;
    const std::string elsewhere = dir.write("elsewhere.txt", "keep me");
    const std::string target = dir.file("bild.png");
    // A symbolic link already occupies the temporary name and points at elsewhere.txt.
    ASSERT_EQ(0, ::symlink(elsewhere.c_str(), (target + ".tmp.png").c_str()));
    ASSERT_EQ(0, rasterize({q(dir.write("bild.svg", kRedPicture)), q(target)}).exitCode);
    // The render must not write through the link, yet must still produce the target.
    EXPECT_EQ("keep me", testkit::readFile(elsewhere));
    EXPECT_EQ(QSize(400, 200), QImage(q(target)).size());
}

TEST(SvgRaster, FewerThanTwoArgumentsDoNothing) {
    testkit::TempDir dir;
    const std::string source = dir.write("bild.svg", kRedPicture);
    for (const QStringList& arguments : {QStringList{}, QStringList{q(source)}}) {
        const tooltest::ToolRun run = rasterize(arguments);
        EXPECT_EQ(1, run.exitCode);
        EXPECT_TRUE(run.errorLines.isEmpty());
    }
    // Only the source file is left, so nothing was created for zero or one argument.
    EXPECT_EQ(QStringList{"bild.svg"}, QDir(q(dir.path())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries));
}

TEST(SvgRaster, TheDemoFormPictureRendersFourTimesItsSize) {
    // The demo content folder is found relative to the test binaries, like the programs
    // themselves.
    const QString content = tooltest::builtProgram(democontent::kFolderFromBinaries);
    const QString picture = content + "/" + democontent::kFormPicture;
    ASSERT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
    testkit::TempDir dir;
    const std::string target = dir.file("formularkopf.png");
    ASSERT_EQ(0, rasterize({picture, q(target)}).exitCode);
    const QImage png(q(target));
    // The expected size comes from the demo constants times kScale.
    EXPECT_EQ(QSize(democontent::kFormPictureWidth, democontent::kFormPictureHeight) * 4, png.size());
    // The frame is drawn, the inside is white.
    EXPECT_NE(qRgb(255, 255, 255), png.pixel(4, 120));
    EXPECT_EQ(qRgb(255, 255, 255), png.pixel(400, 230));
}

}  // namespace
