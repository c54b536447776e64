/*
 * Tests the shared ColorManager. init loads a definitions file named by a setting, and getColor
 * resolves a name from the given section through references into ColorDefs and lightness offsets,
 * caching the answers by name. With errors on, each failure shows one OK-only message box, which
 * the RecordingResponder records instead of showing. The static conversions between RGB, HTML, HSL
 * and YUV are tested without the file.
 */
#include "app/Core/ColorManager.h"

#include "SettingsInstallation.h"
#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using ColorRef = ColorManager::ColorRef;

// Packs without clipping, so channels outside 0-255 spill into their neighbours.
ColorRef rgb(int red, int green, int blue) { return ColorManager::rgb2colorRef(red, green, blue); }

const ColorRef kDefault = rgb(1, 2, 3);
const char* const kSection = "ApplicationColors";

std::string notFound(const std::string& name) { return "Die Farbe >>" + name + "<< wurde nicht gefunden"; }

const char* const kColorDefs =
    "[ColorDefs]\r\n"
    "Blue=0,0,200\r\n"
    "B=100,100,100 + 30\r\n"
    "A=B - 10\r\n"
    "White=255,255,255\r\n"
    "X=Y\r\n"
    "Y=X\r\n"
    "[ApplicationColors]\r\n"
    "Link=Blue+20\r\n"
    "Grey=A\r\n"
    "Bright=White +10\r\n"
    "MinusInside=10,-5,0\r\n"
    "MinusFirst=-10,0,0\r\n"
    "BarePlus=Blue+\r\n"
    "OnlyOperator=-\r\n"
    "Spill=300,0,0\r\n"
    "Loop=X\r\n"
    "Dangling=Nowhere\r\n"
    "StrayCommas=,,5,,\r\n"
    "TwoFields=10,20\r\n"
    "Huge=99999999999,0,0 + 99999999999\r\n"
    "Spaced=   0 , 0 , 200   ; a comment\r\n";

class ColorManagerTest : public SettingsInstallation {
protected:
    void SetUp() override {
        SettingsInstallation::SetUp();
        app.write("ColorDefs.ini", kColorDefs);
        install(kGlobalIni, "", "[Other]\r\nx=1\r\n", "");
        // true switches the error messages on.
        colors.init(kSection, true);
    }
    void TearDown() override {
        // Later users start with errors off, as the program does.
        colors.init(kSection, false);
        SettingsInstallation::TearDown();
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : responder.requests()) {
            EXPECT_EQ(request.caption, "Color Manager");
            EXPECT_EQ(request.buttons.size(), 1u) << "OK only";
            texts.push_back(request.text);
        }
        return texts;
    }

    // One instance serves the whole program, hence the reload in SetUp and the reset in TearDown.
    ColorManager& colors = *ColorManager::theInstance();
    testkit::RecordingResponder responder;
};

TEST_F(ColorManagerTest, DefinitionsResolveToTheirColours) {
    // Traces: Link is Blue, at lightness 100, plus 20, giving 0,0,240. MinusInside reads the minus
    // as the sign of an offset, so 10,0,0 is darkened by 5. In MinusFirst the name before the
    // minus is empty and is not found. Spill has 300 = 256 + 44 in red, and the carry goes to
    // green. Empty fields count 0, and blanks and a ';' comment are ignored.
    const struct {
        const char* name;
        ColorRef expected;
        const char* message;  // null: none
    } cases[] = {
        {"Link", ColorManager::adjustByHSL(rgb(0, 0, 200), 0, 0, 20), nullptr},
        // Both offsets of the chain, applied once.
        {"Grey", rgb(120, 120, 120), nullptr},
        {"Bright", rgb(255, 255, 255), nullptr},
        {"MinusInside", ColorManager::adjustByHSL(rgb(10, 0, 0), 0, 0, -5), nullptr},
        {"MinusFirst", kDefault, ""},
        {"BarePlus", kDefault, nullptr},
        {"OnlyOperator", kDefault, nullptr},
        {"Spill", rgb(44, 1, 0), nullptr},
        {"Loop", kDefault, "Die maximale verschachtelungstiefe wurde erreicht.\nAktuelle Farbe: X"},
        {"Dangling", kDefault, "Nowhere"},
        {"StrayCommas", rgb(0, 0, 5), nullptr},
        {"TwoFields", rgb(10, 20, 0), nullptr},
        {"Huge", rgb(255, 255, 255), nullptr},
        {"Spaced", rgb(0, 0, 200), nullptr},
        {"NotInTheFile", kDefault, "NotInTheFile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The responder keeps every request of the test, so each case counts only what it adds.
        const std::size_t before = responder.requests().size();
        EXPECT_EQ(colors.getColor(c.name, kDefault), c.expected);
        const std::vector<std::string> shown = messages();
        if (!c.message) {
            EXPECT_EQ(shown.size(), before);
        } else {
            ASSERT_EQ(shown.size(), before + 1);
            // Messages with a line break are expected as written; the others are names wrapped in
            // the not-found text.
            const std::string expected = std::string(c.message).find("\n") != std::string::npos
                                             ? std::string(c.message)
                                             : notFound(c.message);
            EXPECT_EQ(shown.back(), expected);
        }
    }
    EXPECT_EQ(colors.getColor("Link", 0), rgb(0, 0, 240));
    // Darkening 10,0,0 by 5 leaves no channel above 0.
    EXPECT_EQ(colors.getColor("MinusInside", 0), rgb(0, 0, 0));
}

TEST_F(ColorManagerTest, AnswersAreCachedByNameFailuresIncluded) {
    EXPECT_EQ(colors.getColor("Absent", rgb(9, 9, 9)), rgb(9, 9, 9));
    // A failed name is cached with the default it was first asked with. The second default is
    // ignored, and no second message appears.
    EXPECT_EQ(colors.getColor("Absent", rgb(7, 7, 7)), rgb(9, 9, 9));
    EXPECT_EQ(messages().size(), 1u);
    // Another spelling is another cache entry, but the file's names are
    // the same in any case.
    EXPECT_EQ(colors.getColor("link", kDefault), colors.getColor("Link", 0));

    // setColor replaces the cached answer; clearColorCache drops it together with the cached
    // failure.
    colors.setColor("Link", rgb(5, 5, 5));
    EXPECT_EQ(colors.getColor("Link", 0), rgb(5, 5, 5));
    colors.clearColorCache();
    EXPECT_EQ(colors.getColor("Link", 0), rgb(0, 0, 240));
    EXPECT_EQ(colors.getColor("Absent", rgb(7, 7, 7)), rgb(7, 7, 7));
}

TEST_F(ColorManagerTest, ErrorsSwitchedOffAnswerTheDefaultSilently) {
    colors.init(kSection, false);
    EXPECT_EQ(colors.getColor("Loop", kDefault), kDefault);
    EXPECT_EQ(colors.getColor("NotInTheFile", kDefault), kDefault);
    EXPECT_TRUE(responder.requests().empty());

    ColorRef direct = kDefault;
    // resolveColor takes a definition text directly; White darkened by 255 is black.
    EXPECT_TRUE(colors.resolveColor("White - 255", direct));
    EXPECT_EQ(direct, rgb(0, 0, 0));
    // A failed resolve returns false and leaves the colour as it was.
    EXPECT_FALSE(colors.resolveColor("Nowhere+3", direct));
    EXPECT_EQ(direct, rgb(0, 0, 0));
}

TEST_F(ColorManagerTest, TheSettingNamesTheDefinitionsFileAndAMissingFileDefinesNothing) {
    app.write("Farben.ini", "[ApplicationColors]\r\nLink=1,1,1\r\n");
    // ColorDefsIni in the section names the definitions file, and init reads it anew.
    ASSERT_TRUE(cWzqWinIni::theInstance().WriteString(kSection, "ColorDefsIni", "Farben.ini"));
    colors.init(kSection, true);
    EXPECT_EQ(colors.getColor("Link", kDefault), rgb(1, 1, 1));

    ASSERT_TRUE(cWzqWinIni::theInstance().WriteString(kSection, "ColorDefsIni", "Fehlt.ini"));
    colors.init(kSection, true);
    EXPECT_EQ(colors.getColor("Link", kDefault), kDefault) << "the reload emptied the cache";
    EXPECT_EQ(messages(), std::vector<std::string>({notFound("Link")}));
}

TEST(ColorSpaceTest, Conversions) {
    int red, green, blue;
    ColorManager::colorRef2rgb(ColorManager::rgb2colorRef(300, 0, 0), red, green, blue);
    EXPECT_EQ(red, 44);
    EXPECT_EQ(green, 1);
    EXPECT_EQ(ColorManager::rgb2htmlColor(255, 16, 1), "#FF1001");
    // Each channel keeps its low byte: 261 gives 05 and -1 gives FF.
    EXPECT_EQ(ColorManager::rgb2htmlColor(261, -1, 0), "#05FF00");
    EXPECT_EQ(ColorManager::colorRef2htmlColor(rgb(0, 0, 200)), "#0000C8");
    EXPECT_EQ(ColorManager::clip(-4), 0);
    EXPECT_EQ(ColorManager::clip(300), 255);

    // Hue runs 0-359, saturation and lightness 0-255; for example 0,0,200 is hue 240, full
    // saturation, lightness 100.
    const struct {
        ColorRef color;
        int hue, saturation, lightness;
    } hsl[] = {
        {rgb(255, 0, 0), 0, 255, 128},   {rgb(0, 0, 200), 240, 255, 100}, {rgb(100, 100, 100), 0, 0, 100},
        {rgb(0, 255, 0), 120, 255, 128}, {rgb(255, 0, 128), 330, 255, 128}, {rgb(255, 255, 255), 0, 0, 255},
    };
    for (const auto& c : hsl) {
        SCOPED_TRACE(ColorManager::colorRef2htmlColor(c.color));
        int h, s, l;
        ColorManager::colorRef2hsl(c.color, h, s, l);
        EXPECT_EQ(h, c.hue);
        EXPECT_EQ(s, c.saturation);
        EXPECT_EQ(l, c.lightness);
    }
    EXPECT_EQ(ColorManager::hsl2colorRef(240, 255, 100), rgb(0, 0, 200));
    EXPECT_EQ(ColorManager::hsl2colorRef(0, 0, 100), rgb(100, 100, 100));
    // Lightness 128 is a little above the middle, so no channel stays 0.
    EXPECT_EQ(ColorManager::hsl2colorRef(0, 255, 128), rgb(255, 1, 1));

    // Hue offsets wrap into 0-359 either way, also when they are huge.
    const ColorRef hue10 = ColorManager::hsl2colorRef(10, 255, 128);
    int h, s, l;
    ColorManager::colorRef2hsl(hue10, h, s, l);
    ASSERT_EQ(h, 10);
    ColorManager::colorRef2hsl(ColorManager::adjustByHSL(hue10, -30, 0, 0), h, s, l);
    EXPECT_EQ(h, 340);
    // A hue offset of 360000 + 20 acts as 20.
    EXPECT_EQ(ColorManager::adjustByHSL(hue10, 360 * 1000 + 20, 0, 0), ColorManager::adjustByHSL(hue10, 20, 0, 0));
    // Extreme offsets do not overflow, and the lightness clips to white.
    EXPECT_EQ(ColorManager::adjustByHSL(hue10, INT_MIN, INT_MIN, INT_MAX), rgb(255, 255, 255));

    int y, u, v;
    ColorManager::colorRef2yuv(rgb(255, 255, 255), y, u, v);
    EXPECT_EQ(y, 255);
    EXPECT_EQ(u, 0);
    EXPECT_EQ(v, 0);
    ColorManager::colorRef2yuv(rgb(0, 0, 200), y, u, v);
    // Blue 200 gives y 23, u 177 and v -23, and yuv2colorRef turns these back into the same
    // colour.
    EXPECT_EQ(y, 23);
    EXPECT_EQ(u, 177);
    EXPECT_EQ(v, -23);
    EXPECT_EQ(ColorManager::yuv2colorRef(23, 177, -23), rgb(0, 0, 200));
    // adjustByYUV shifts the brightness and clips at both ends.
    EXPECT_EQ(ColorManager::adjustByYUV(rgb(0, 0, 0), 300), rgb(255, 255, 255));
    EXPECT_EQ(ColorManager::adjustByYUV(rgb(10, 10, 10), INT_MIN), rgb(0, 0, 0));
}

}  // namespace
