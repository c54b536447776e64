// The Qt rendering device: page sizes and defaults, text measured and split
// with the real fonts ("Arial" is Liberation Sans here), picture sizes and
// the debug line of run-time errors.

#include "render/tests/RenderTestSupport.h"

#include "render/FormPictures.h"
#include "render/RenderingDeviceQt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>

#include <cmath>

using PeQt::RenderingDeviceQt;
using rendertest::textBox;

// The page sizes are A4 in units of 10 µm. Any orientation other than LANDSCAPE gets the portrait
// size, as the cast 0 shows.
TEST(RenderingDevice, PagesFactorsAndDefaults) {
    RenderingDeviceQt device;
    EXPECT_EQ(device.getPageSize(PI::LANDSCAPE), (PI_Point{29700, 21000}));
    EXPECT_EQ(device.getPageSize(PI::PORTRAIT), (PI_Point{21000, 29700}));
    EXPECT_EQ(device.getPageSize(static_cast<PI::PageOrientation>(0)), (PI_Point{21000, 29700}));
    EXPECT_EQ(device.getFactor2Match10umResolution(), 1.0);
    // setScale answers 1.0 for a request of 3.0 and leaves the resolution factor at 1.0, so every
    // size below is in unscaled units.
    EXPECT_EQ(device.setScale(3.0), 1.0);
    EXPECT_EQ(device.getFactor2Match10umResolution(), 1.0);
    int size = 0;
    // The call fills the size argument: 10 for the proportional default.
    EXPECT_STREQ(device.getDefaultProportionalFont(size), "Arial");
    EXPECT_EQ(size, 10);
    EXPECT_STREQ(device.getDefaultMonoSpaceFont(size), "Courier new");
    double width = 0;
    double height = 0;
    // True, and one pixel is one unit in each direction.
    EXPECT_TRUE(device.getMinPixelSizeIn10um(width, height));
    EXPECT_EQ(width, 1.0);
    EXPECT_EQ(height, 1.0);

    const auto box = textBox("x", 1000);
    const std::unique_ptr<PeQt::PrintableTextItemQt> qt(PeQt::Mappings::createQtTextItem(box.get(), false));
    // Every measured number in these tests depends on the installed font, so the test stops here
    // unless "Arial" resolves to Liberation Sans.
    ASSERT_EQ(QFontInfo(qt->getFontProperties().font()).family(), "Liberation Sans")
        << "fonts-liberation, installed by install-deps.sh";
    // A line of 10 points: the font's height (295) and its leading.
    EXPECT_EQ(device.getFontHeight(box.get()), 304);
}

TEST(RenderingDevice, SplittingKeepsTheFirstWrappedLine) {
    RenderingDeviceQt device;
    int kept = 0;
    int next = 0;
    auto narrow = textBox("kurz", 20000);
    // "kurz" fits a box 20000 wide. So kept and next both equal its full length of 4, and the
    // returned size is that of one line.
    const PI_Point whole = device.splitText("kurz", narrow.get(), PI::BREAK_SPLIT, kept, next);
    EXPECT_EQ(kept, 4);
    EXPECT_EQ(next, 4);
    // The width is checked only to lie within 120 units of 550.
    EXPECT_NEAR(whole.x, 550, 120);
    EXPECT_EQ(whole.y, device.getFontHeight(narrow.get()));

    const std::string text = "Einkommensteuer   Solidaritaetszuschlag";
    auto wrapping = textBox(text, 3000);
    // At width 3000 the text cannot stay on one line. kept reports where the first line ends and
    // next reports where the following text begins.
    const PI_Point first = device.splitText(text.c_str(), wrapping.get(), PI::BREAK_SPLIT, kept, next);
    // "Einkommensteuer" and its blanks stay on the line; the rest starts at
    // the next word; the height is that of the unwrapped text.
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(kept)).find("Solidar"), std::string::npos);
    EXPECT_GE(kept, 15);
    // "Einkommensteuer" has 15 letters and is followed by 3 blanks, so next lands on offset 18,
    // the start of "Solidar".
    EXPECT_EQ(next, static_cast<int>(text.find("Solidar")));
    EXPECT_EQ(first.y, device.getFontHeight(wrapping.get()));
    EXPECT_LT(first.x, 3000);
}

TEST(RenderingDevice, TextSizes) {
    RenderingDeviceQt device;
    // size starts at {7, 7} so the test can see whether getTextSize writes its third argument.
    PI_Point size{7, 7};
    // A first word wider than the box: its size, rounded up, and size is
    // left alone.
    auto narrow = textBox("Einkommensteuererklaerung ist", 1000);
    const PI_Point word = device.getTextSize(narrow->getItemText(), narrow.get(), size);
    EXPECT_GT(word.x, 1000);
    EXPECT_EQ(word.y, device.getFontHeight(narrow.get()));
    EXPECT_EQ(size, (PI_Point{7, 7}));

    // Wrapped: two lines at the box's width.
    auto wrapped = textBox("Einkommen Steuer Erklaerung", 2500);
    const PI_Point lines = device.getTextSize(wrapped->getItemText(), wrapped.get(), size);
    // Two lines are expected, within 1 unit of twice the line height.
    EXPECT_NEAR(lines.y, 2 * device.getFontHeight(wrapped.get()), 1);
    EXPECT_LE(lines.x, 2500);
    EXPECT_EQ(size, lines);

    // Single-line: the one-line size, however wide.
    auto single = textBox("Einkommen Steuer Erklaerung", 2500);
    // SINGLE_LINE ignores the box width, so the line comes out wider than 2500.
    single->itemStyle().flags |= PrintItemStyle::SINGLE_LINE;
    const PI_Point oneLine = device.getTextSize(single->getItemText(), single.get(), size);
    EXPECT_GT(oneLine.x, 2500);
    EXPECT_EQ(oneLine.y, device.getFontHeight(single.get()));

    // Clipped: no height, the width at the smallest pixel size.
    auto clipped = textBox("Einkommen Steuer Erklaerung", 2500);
    clipped->itemStyle().flags |= PrintItemStyle::CLIPPED;
    // CLIPPED answers a height of -1 and a width below a twentieth of the single-line width. It
    // also writes that result into size.
    const PI_Point cut = device.getTextSize(clipped->getItemText(), clipped.get(), size);
    EXPECT_EQ(cut.y, -1);
    EXPECT_LT(cut.x, oneLine.x / 20);
    EXPECT_EQ(size, cut);

    // Empty and very long texts measure.
    auto empty = textBox("", 2500);
    EXPECT_EQ(device.getTextSize("", empty.get(), size).x, 0);
    const std::string megabyte(1 << 20, 'x');
    // This reuses the single-line box for a text of 1 MiB.
    EXPECT_GT(device.getTextSize(megabyte.c_str(), single.get(), size).x, 2500);
}

TEST(RenderingDevice, PictureSizes) {
    // Pictures are looked up below the application folder. The test points that folder at a
    // temporary one and sets it back at the end.
    testkit::TempDir dir;
    const std::string previous = PeQt::applicationFolder();
    PeQt::setApplicationFolder(dir.path());
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // frw/logo.png is a real 600x300 picture, frw/kaputt.png holds text that is no image, and
    // geheim.png lies outside frw.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("frw"))));
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("frw/logo.png"))));
    dir.write("frw/kaputt.png", "kein Bild");
    dir.write("geheim.png", std::string());
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("geheim.png"))));

    RenderingDeviceQt device;
    // Builds a picture item with the given name, style flags and rect, and asks the device for its
    // size.
    auto sizeOf = [&](const std::string& name, int width, int height, std::uint8_t flags = 0) {
        PrintItemPicture item;
        item.setItemText(name);
        item.itemStyle().flags = flags;
        item.setItemRect(0, 0, width, height);
        return device.getPictureSize(&item);
    };
    // "Logo.PNG" is found although the file is logo.png, so names match without regard to case.
    EXPECT_EQ(sizeOf("Logo.PNG", 5080, 2540), (PI_Point{300, 300}));
    // A 0x0 rect gives the picture's own size of 600x300 pixels.
    EXPECT_EQ(sizeOf("logo.png", 0, 0), (PI_Point{600, 300}));
    // An svg name with flag 1 gives {-1, -1}.
    EXPECT_EQ(sizeOf("formular.svg", 5080, 2540, 1), (PI_Point{-1, -1}));
    // These names all give {0, 0}: a missing file, a file that is no picture, an empty name, and
    // names that leave frw through parent steps, an absolute path or a "file:" prefix.
    for (const char* name : {"fehlt.png", "kaputt.png", "../geheim.png", "/etc/passwd", "file:logo.png", "",
                             "sub/../../geheim.png"})
        EXPECT_EQ(sizeOf(name, 5080, 2540), (PI_Point{0, 0})) << name;
    PeQt::setApplicationFolder(previous);
}

namespace {
// Filled by recordMessage while it is installed as Qt's message handler.
QStringList g_debugLines;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) { g_debugLines << message; }
}  // namespace

TEST(RenderingDevice, RuntimeErrorsBecomeADebugLine) {
    RenderingDeviceQt device;
    g_debugLines.clear();
    // The previous handler is kept so it can be put back.
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    device.onRuntimeError("x", IRenderingDevice::NO_ERROR);
    device.onRuntimeError("y", IRenderingDevice::RUNTIME_ERROR);
    // The handler is restored before any assertion, so a failing ASSERT cannot leave the recorder
    // installed.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_debugLines.size(), 2);
    // Each line ends with the quoted text and the error flag: NO_ERROR prints false, RUNTIME_ERROR
    // prints true.
    EXPECT_TRUE(g_debugLines[0].endsWith("\"x\" false")) << g_debugLines[0].toStdString();
    EXPECT_TRUE(g_debugLines[1].endsWith("\"y\" true"));
    // The line starts with the full signature of runtimeErrorSignal, which shows that function
    // writes the message.
    EXPECT_TRUE(g_debugLines[0].startsWith("virtual void PeQt::RenderingDeviceQt::runtimeErrorSignal(QString, bool) const"));
}
