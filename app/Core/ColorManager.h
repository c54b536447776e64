#pragma once
// Named colours from the colour definitions file in the resource folder, so
// a colour scheme is changed by editing that file instead of the code.
//
// A definition is a red, green, blue triple ("0,0,200") or the name of an
// entry of the section "ColorDefs", optionally followed by one lightness
// offset ("Blue+20", "Grey - 10"). References are followed at most 16 deep;
// the offsets met along the way are summed and applied once, in HSL on a
// 0-255 lightness scale. Resolved colours are cached by name, failures
// included: a name asked for again gets the first answer, whatever default
// it passes then.
//
// Definition errors are shown in a message box only while errors are
// switched on (a developer's aid); otherwise the default colour is answered
// silently. Texts are Windows-1252. GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class cIniFile;

class ColorManager {
public:
    // Red in bits 0-7, green in 8-15, blue in 16-23.
    using ColorRef = std::uint32_t;

    static ColorManager* theInstance();
    ~ColorManager();

    ColorManager(const ColorManager&) = delete;
    ColorManager& operator=(const ColorManager&) = delete;

    // (Re)loads the definitions file named by the setting "ColorDefsIni" of
    // `section` (default "ColorDefs.ini") from the resource folder; the
    // top-level names are keys of `section` in that file. A reload empties
    // the cache. A missing file defines nothing.
    void init(const std::string& section, bool showErrors);

    // The colour of the name, resolved once and then cached.
    ColorRef getColor(const std::string& name, ColorRef defaultColor) const;
    // Resolves a definition text without the cache; false (and `color`
    // unchanged) when it does not resolve.
    bool resolveColor(const std::string& definition, ColorRef& color) const;
    // One step: follows references of "ColorDefs", summing the offsets into
    // `lightnessOffset` and counting the references in `depth`.
    bool resolveColor(const std::string& definition, ColorRef& color, int& lightnessOffset, int& depth) const;
    // Splits a trailing "+n" or "-n" off the text into the offset. False
    // when the sign has nothing after it.
    bool processOperator(std::string& definition, int& lightnessOffset) const;

    void setColor(const std::string& name, ColorRef color);
    void clearColorCache();

    // A message box "Color Manager" with the formatted text, when errors
    // are switched on.
    static void showError(const char* format, const std::string& argument);

    // --- colour spaces -------------------------------------------------
    static void colorRef2rgb(ColorRef color, int& red, int& green, int& blue);
    // red + 256 * green + 65536 * blue in 32 bits, without clipping.
    static ColorRef rgb2colorRef(int red, int green, int blue);
    // To 0-255.
    static int clip(int value);
    // "#RRGGBB" of the low byte of each channel.
    static std::string rgb2htmlColor(int red, int green, int blue);
    static std::string colorRef2htmlColor(ColorRef color);
    // Hue in degrees (0-359), saturation and lightness 0-255.
    static void colorRef2hsl(ColorRef color, int& hue, int& saturation, int& lightness);
    static ColorRef hsl2colorRef(int hue, int saturation, int lightness);
    static ColorRef adjustByHSL(ColorRef color, int hueOffset, int saturationOffset, int lightnessOffset);
    static void colorRef2yuv(ColorRef color, int& y, int& u, int& v);
    static ColorRef yuv2colorRef(int y, int u, int v);
    static ColorRef adjustByYUV(ColorRef color, int yOffset);

private:
    ColorManager();

    mutable std::map<std::string, ColorRef> m_colorCache;
    std::string m_section;
    std::unique_ptr<cIniFile> m_definitions;

    static bool m_showErrors;
};
