// Named colours: the getters' names and defaults, the first answer per
// name, the dialog colours and the colour helpers.

#include "AppFolder.h"

#include "app/QtExtensions/JVXColors.h"

#include <QApplication>
#include <QBrush>
#include <QLinearGradient>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ties a getter to the key it must read under [ApplicationColors] and to the colour it must answer
// when that key is absent. Both table tests walk kGetters by row, so a row's position also fixes
// its colour from distinct().
struct NamedGetter {
    QColor (*get)();
    const char* name;
    QColor fallback;
};

// Shared by three rows: the button, read-only and disabled backgrounds all fall back to the same
// dark grey.
const QColor kDarkGray(Qt::darkGray);

// One row per named getter, 43 in all. The count is asserted in the defaults test, so a row added
// here without changing that number fails at once rather than going unchecked.
const std::vector<NamedGetter> kGetters = {
    {&JVXColors::getDefaultBackgroundColor, "DefaultBkg", {255, 250, 235}},
    {&JVXColors::getDefaultControlBackgroundColor, "DefaultControlBkg", {255, 250, 235}},
    {&JVXColors::getButtonBackgroundColor, "ControlButtonBkg", kDarkGray},
    {&JVXColors::getTarbitBackgroundColor, "TarbitBkg", {254, 238, 231}},
    {&JVXColors::getThemenfilterBackgroundColor, "ThemenfilterBkg", {240, 240, 255}},
    {&JVXColors::getAssistentenBackgroundColor, "AssistBkg", {240, 240, 255}},
    {&JVXColors::getSplitterFrameColor, "SplitterFrame", {136, 127, 98}},
    {&JVXColors::getSplitterTitleBackgroundColor, "SplitterTitleHigh", {255, 234, 168}},
    {&JVXColors::getSplitterTitleFontColor, "FrameTitleText", {0, 0, 128}},
    {&JVXColors::getDefaultSelectionColor, "NavHighlightHigh", {255, 234, 168}},
    {&JVXColors::getDialogSelectionColor, "ControlHighlightBkgHigh", {255, 234, 168}},
    {&JVXColors::getMenuHighlightColor, "MenuAndButtonHighlight", {103, 141, 178}},
    {&JVXColors::getReadonlyTextColor, "ControlReadonlyText", {0, 0, 153}},
    {&JVXColors::getReadonlyBackgroundColor, "ControlReadonlyBkg", kDarkGray},
    {&JVXColors::getDisabledBackgroundColor, "ControlDisabledBkg", kDarkGray},
    {&JVXColors::getDisabledTextColor, "DisabledText", {128, 128, 128}},
    {&JVXColors::getErrorBackgroundColor, "ErrorBkg", {255, 188, 181}},
    {&JVXColors::getWarningBackgroundColor, "WarningBkg", {255, 238, 231}},
    {&JVXColors::getTableBackgroundColor, "TableBkg", {170, 170, 170}},
    {&JVXColors::getDefaultLinkColor, "Link", {0, 0, 153}},
    {&JVXColors::getDefaultLinkVisitedColor, "LinkVisited", {153, 0, 153}},
    {&JVXColors::getDatePickerBackgroundColor, "DatePickerBkg", {230, 230, 230}},
    {&JVXColors::getDatePickerForegroundColor, "DatePickerFg", {0, 0, 0}},
    {&JVXColors::getDatePickerWeekdaysBackgroundColor, "DatePickerWeekdaysBkg", {255, 255, 255}},
    {&JVXColors::getDatePickerWeekendBackgroundColor, "DatePickerWeekendBkg", {252, 232, 224}},
    {&JVXColors::getDatePickerSelectionColor, "DatePickerSelection", {255, 234, 168}},
    {&JVXColors::getDatePickerOtherMonthBackgroundColor, "DatePickerOtherMonthBkg", {215, 215, 215}},
    {&JVXColors::getDatePickerOtherMonthForegroundColor, "DatePickerOtherMonthFg", {255, 255, 255}},
    {&JVXColors::getHelpViewerBackgroundColor, "HelpViewerBkg", {255, 250, 210}},
    {&JVXColors::getHighlightNavTreeItem, "HighlightNavTree", {255, 250, 210}},
    {&JVXColors::getHighlightDocListTreeItem, "HighlightDocListTree", {255, 250, 210}},
    {&JVXColors::getSearchButtonLightBkgColor, "SearchButtonLightBkg", {144, 178, 223}},
    {&JVXColors::getSearchButtonDarkBkgColor, "SearchButtonDarkBkg", {44, 111, 202}},
    {&JVXColors::getInfoBoxTitleTop, "InfoBoxTitleTop", {227, 231, 236}},
    {&JVXColors::getInfoBoxTitleBottom, "InfoBoxTitleBottom", {182, 186, 200}},
    {&JVXColors::getInfoBoxItemTop, "InfoBoxItemTop", {238, 241, 242}},
    {&JVXColors::getInfoBoxItemBottom, "InfoBoxItemBottom", {215, 218, 219}},
    {&JVXColors::getInfoBoxItemContentTop, "InfoBoxItemContentTop", {211, 211, 211}},
    {&JVXColors::getInfoBoxItemContentMiddle, "InfoBoxItemContentMiddle", {255, 255, 255}},
    {&JVXColors::getInfoBoxItemContentBottom, "InfoBoxItemContentBottom", {239, 242, 243}},
    {&JVXColors::getInfoBoxItemSelectedTop, "InfoBoxItemSelectedTop", {255, 248, 159}},
    {&JVXColors::getInfoBoxItemSelectedBottom, "InfoBoxItemSelectedBottom", {255, 237, 33}},
    {&JVXColors::getInfoBoxBorderTop, "InfoBoxBorderTop", {119, 121, 121}},
};

// A distinct colour per table row.
QColor distinct(size_t row) {
    // Row 0 gives (1,2,3) and row 42 gives (43,86,129). The red channel differs on every row, so
    // no two rows share a colour. No fallback has the pattern i,2i,3i with i of at least 1, so a
    // getter that ignores its key cannot pass by accident. Channels stay within 0..255 up to row
    // 84.
    const int i = static_cast<int>(row) + 1;
    return QColor(i, 2 * i, 3 * i);
}

// Writes a colour in the "r,g,b" form the definition lines use, for example (1,2,3) becomes
// "1,2,3". Alpha is not written, so only opaque colours round-trip through it.
std::string triple(const QColor& color) {
    return std::to_string(color.red()) + "," + std::to_string(color.green()) + "," + std::to_string(color.blue());
}

// Each test gets its own AppFolder. Its loadColors call supplies the definitions the getters read.
class JVXColorsTest : public testing::Test {
protected:
    AppFolder app;
};

}  // namespace

// With an empty definition text there are no keys at all, so every getter must answer its own
// fallback. The row's name goes into the failure message to identify the getter.
TEST_F(JVXColorsTest, WithoutDefinitionsEveryGetterAnswersItsDefault) {
    app.loadColors("");
    // Guards the table size so a getter missing from kGetters is noticed.
    ASSERT_EQ(kGetters.size(), 43u);
    for (const NamedGetter& getter : kGetters) EXPECT_EQ(getter.get(), getter.fallback) << getter.name;
    // Both defaults are the same dark grey, so with nothing defined the disabled and read-only
    // backgrounds match.
    EXPECT_EQ(JVXColors::getDisabledBackgroundColor(), JVXColors::getReadonlyBackgroundColor());
}

// Builds one CRLF-separated [ApplicationColors] section with a different colour for every key. A
// getter that reads another row's key answers that row's colour and fails under its own name.
TEST_F(JVXColorsTest, EveryGetterReadsItsOwnName) {
    std::string file = "[ApplicationColors]\r\n";
    for (size_t row = 0; row < kGetters.size(); ++row)
        file += std::string(kGetters[row].name) + "=" + triple(distinct(row)) + "\r\n";
    app.loadColors(file);
    for (size_t row = 0; row < kGetters.size(); ++row)
        EXPECT_EQ(kGetters[row].get(), distinct(row)) << kGetters[row].name;
}

// Only the read-only key is defined here, yet the disabled getter answers it too. When
// ControlDisabledBkg is also defined, as in the previous test, the disabled getter answers its own
// colour instead.
TEST_F(JVXColorsTest, TheReadOnlyBackgroundAlsoColoursDisabledControls) {
    app.loadColors("[ApplicationColors]\r\nControlReadonlyBkg=10,20,30\r\n");
    EXPECT_EQ(JVXColors::getDisabledBackgroundColor(), QColor(10, 20, 30));
    EXPECT_EQ(JVXColors::getReadonlyBackgroundColor(), QColor(10, 20, 30));
}

// The first getColor call for a name not in the definitions answers its default with alpha forced
// to 255: (10,20,30,40) becomes (10,20,30,255). The second call passes a different default but
// still gets the first answer. getColorFromIni finds the defined Link key, so its default
// (200,0,0) goes unused.
TEST_F(JVXColorsTest, AnUndefinedNameKeepsItsFirstDefaultMadeOpaque) {
    app.loadColors("[ApplicationColors]\r\nLink=1,2,3\r\n");
    EXPECT_EQ(JVXColors::getColor("Unbekannt", QColor(10, 20, 30, 40)), QColor(10, 20, 30, 255));
    EXPECT_EQ(JVXColors::getColor("Unbekannt", QColor(200, 0, 0)), QColor(10, 20, 30));
    EXPECT_EQ(JVXColors::getColorFromIni("ignored", "Link", QColor(200, 0, 0)), QColor(1, 2, 3));
}

// PostIt and PostItBkg are defined as 1,2,3, but the post-it and alpha colours keep their fixed
// values. Those values are a pale yellow, white at alpha 224 and 128, and black at alpha 64 and
// 128.
TEST_F(JVXColorsTest, FixedColoursIgnoreTheDefinitions) {
    app.loadColors("[ApplicationColors]\r\nPostIt=1,2,3\r\nPostItBkg=1,2,3\r\n");
    EXPECT_EQ(JVXColors::getPostItColor(), QColor(255, 255, 204));
    EXPECT_EQ(JVXColors::getAlphaLightColor(), QColor(255, 255, 255, 224));
    EXPECT_EQ(JVXColors::getAlphaMidLightColor(), QColor(255, 255, 255, 128));
    EXPECT_EQ(JVXColors::getAlphaMidColor(), QColor(0, 0, 0, 64));
    EXPECT_EQ(JVXColors::getAlphaDarkColor(), QColor(0, 0, 0, 128));
}

// mixColor weighs each colour by a percentage and truncates each channel. Black 50 with white 50
// gives 255*50/100 = 127.5, so 127. Weights 100/0 return the first colour unchanged. Out-of-range
// weights wrap modulo 256: white at 200 gives 510, which becomes 254, and white at -50 gives -127,
// which becomes 129.
TEST(JVXColorsHelpers, MixColourAndColourReferences) {
    const struct {
        QColor a;
        int weightA;
        QColor b;
        int weightB;
        QColor expected;
    } mixes[] = {
        {Qt::black, 50, Qt::white, 50, {127, 127, 127}},
        {{12, 34, 56}, 100, {200, 200, 200}, 0, {12, 34, 56}},
        {{200, 0, 0}, 50, {0, 0, 100}, 50, {100, 0, 50}},
        // Beyond 100 % the channel wraps instead of leaving the colour range.
        {Qt::white, 200, Qt::white, 0, {254, 254, 254}},
        {Qt::white, -50, Qt::black, 0, {129, 129, 129}},
    };
    // The failure message names the weight pair, since the colours alone are hard to read in
    // output.
    for (const auto& mix : mixes)
        EXPECT_EQ(JVXColors::mixColor(mix.a, mix.weightA, mix.b, mix.weightB), mix.expected)
            << mix.weightA << "/" << mix.weightB;

    // Upper-case #RRGGBB: 171, 205 and 239 are AB, CD and EF.
    EXPECT_EQ(JVXColors::toHtmlColor(QColor(171, 205, 239)), "#ABCDEF");
    // Red lands in the lowest byte and blue in the third, so (1,2,3) packs to 0x030201.
    EXPECT_EQ(JVXColors::toColorRef(QColor(1, 2, 3)), 0x030201u);
    // The packed value holds no alpha, so the round trip turns alpha 6 into 255.
    EXPECT_EQ(JVXColors::fromColorRef(JVXColors::toColorRef(QColor(9, 8, 7, 6))), QColor(9, 8, 7, 255));
    EXPECT_EQ(JVXColors::getSysColor(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

// The dialog colours are shared state with no fixture to reset them, so this test expects the
// start values and puts them back at its end. After setDialogGradientColors the background is the
// 50/50 mix, (200,0,0) and (0,0,100) giving (100,0,50). The brush is a vertical linear gradient
// from y 0 to 440, with the two colours as its only stops and the mix as its plain colour.
TEST(JVXColorsDialog, StartsFromTheApplicationPaletteAndMixesTheGradient) {
    const QColor button = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(JVXColors::getDialogForegroundColor(), QApplication::palette().color(QPalette::ButtonText));
    EXPECT_EQ(JVXColors::getDialogBackgroundColor(), QColor(Qt::white));

    JVXColors::setDialogGradientColors(QColor(200, 0, 0), QColor(0, 0, 100));
    EXPECT_EQ(JVXColors::getDialogBackgroundColor(), QColor(100, 0, 50));
    const QBrush brush = JVXColors::getDialogBackgroundBrush();
    ASSERT_NE(brush.gradient(), nullptr);
    ASSERT_EQ(brush.gradient()->type(), QGradient::LinearGradient);
    const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
    EXPECT_EQ(gradient->start(), QPointF(0, 0));
    EXPECT_EQ(gradient->finalStop(), QPointF(0, 440));
    const QGradientStops expectedStops = {{0, QColor(200, 0, 0)}, {1, QColor(0, 0, 100)}};
    EXPECT_EQ(gradient->stops(), expectedStops);
    EXPECT_EQ(brush.color(), QColor(100, 0, 50));

    JVXColors::setDialogForegroundColor(Qt::red);
    EXPECT_EQ(JVXColors::getDialogForegroundColor(), QColor(Qt::red));

    // Back to the start for the rest of the program.
    JVXColors::setDialogGradientColors(button, button);
    // The background is set after the gradient because the gradient call replaces the background
    // with the mix, as the expectation after the first gradient call shows.
    JVXColors::setDialogBackgroundColor(Qt::white);
    JVXColors::setDialogForegroundColor(QApplication::palette().color(QPalette::ButtonText));
}

// Both setters must change the widget's background or foreground role in the active, inactive and
// disabled groups alike.
TEST(JVXColorsPalette, SettersChangeTheWidgetsRoleInEveryGroupOnly) {
    QWidget widget;
    JVXColors::setBackgroundColor(&widget, QColor(1, 2, 3));
    JVXColors::setForegroundColor(&widget, QColor(4, 5, 6));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(widget.palette().color(group, widget.backgroundRole()), QColor(1, 2, 3));
        EXPECT_EQ(widget.palette().color(group, widget.foregroundRole()), QColor(4, 5, 6));
    }
    // Setting the colour does not switch on background filling. That is left to the widget.
    EXPECT_FALSE(widget.autoFillBackground());
    // A null widget is passed. The test only needs this call to return.
    JVXColors::setBackgroundBrush(nullptr, QBrush(Qt::red));
}
