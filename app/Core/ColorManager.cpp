/*
 * Resolves colour names into 24-bit values and converts those values between RGB, HSL and YUV.
 * getColor looks in the cache first, then reads the name's definition from the init section and
 * hands it to the two-argument resolveColor. That call resolves on a copy and applies the summed
 * lightness offset once at the end. The four-argument resolveColor splits off an offset with
 * processOperator, then either parses a triple or looks the name up in "ColorDefs" and recurses.
 * Before init has loaded a file, every name falls back to its default. The cache and the static
 * error switch persist between calls.
 */
#include "app/Core/ColorManager.h"

#include "app/Core/Configuration.h"
#include "base/ApplicationInfo.h"
#include "base/IniFile.h"
#include "base/StringFunctions.h"
#include "services/CrossPlatformApi.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

const char* const kDefinitionsFileKey = "ColorDefsIni";
const char* const kDefaultDefinitionsFile = "ColorDefs.ini";
const char* const kReferenceSection = "ColorDefs";
const char* const kOperators = "+-";
const char* const kCaption = "Color Manager";
const char* const kMsgNotFound = "Die Farbe >>%s<< wurde nicht gefunden";
const char* const kMsgTooDeep = "Die maximale verschachtelungstiefe wurde erreicht.\nAktuelle Farbe: %s";
const int kMaxReferenceDepth = 16;

// Removes spaces and tabs at both ends; a text of blanks only gives an empty string. For example "
// Blue+20 " becomes "Blue+20".
std::string trimmed(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Offsets far beyond the 0-255 scale change nothing more; capping them
// keeps sums of huge numbers from overflowing.
int cappedSum(long long a, long long b) {
    // The sum is formed in long long, so it cannot overflow before the clamp. Every result lies
    // within plus or minus INT_MAX / 2 (1073741823).
    return static_cast<int>(std::clamp(a + b, static_cast<long long>(INT_MIN) / 2, static_cast<long long>(INT_MAX) / 2));
}

// Clamps to 0-255 in long long, so callers can add two ints without overflow before clipping.
int clip64(long long value) { return static_cast<int>(std::clamp(value, 0LL, 255LL)); }

// Also for arguments far outside the colour scales: the result stays an int.
int roundHalfUp(double value) {
    // floor(x + 0.5) rounds halves upward: 2.5 gives 3 and -2.5 gives -2. Clamping before the cast
    // keeps an out-of-range double from being converted to int, which the language leaves
    // undefined.
    return static_cast<int>(std::clamp(std::floor(value + 0.5), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// One channel of the HSL to RGB conversion, 0-1.
double getRGBComponent(double p, double q, double t) {
    // A single wrap brings t back into 0-1 for the shifts of plus or minus 1/3 that hsl2colorRef
    // adds to a hue in 0-359.
    if (t < 0)
        t += 1;
    else if (t > 1)
        t -= 1;
    // Piecewise ramp: rises from p to q over 0-1/6, stays at q up to 1/2, falls back to p by 2/3,
    // and is p after that.
    if (6 * t < 1) return p + (q - p) * 6 * t;
    if (2 * t < 1) return q;
    if (3 * t < 2) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

}  // namespace

// Static, so the instance and the static showError read the same switch; init sets it.
bool ColorManager::m_showErrors = false;

ColorManager* ColorManager::theInstance() {
    static ColorManager instance;
    return &instance;
}

ColorManager::ColorManager() = default;
ColorManager::~ColorManager() = default;

// Also sets the static error switch for every later call. The cache is emptied only when a file
// was loaded before, so setColor entries made before the first init survive it.
void ColorManager::init(const std::string& section, bool showErrors) {
    m_showErrors = showErrors;
    if (m_definitions) {
        m_definitions.reset();
        m_colorCache.clear();
    }
    m_section = section;
    // The file name is a setting of the same section; without that key "ColorDefs.ini" is used.
    const std::string fileName =
        cConfiguration::theInstance()->GetString(section.c_str(), kDefinitionsFileKey, kDefaultDefinitionsFile);
    m_definitions =
        std::make_unique<cIniFile>(cApplicationInfo::theInstance().getFilenameInAppDir(fileName), false, false);
}

// --- resolving names ----------------------------------------------------------

ColorManager::ColorRef ColorManager::getColor(const std::string& name, ColorRef defaultColor) const {
    // A hit is answered as stored, even when this call passes a different default.
    const auto cached = m_colorCache.find(name);
    if (cached != m_colorCache.end()) return cached->second;

    ColorRef color = defaultColor;
    // With no file loaded the definition is empty, so the name is reported as not found.
    const std::string definition =
        m_definitions ? trimmed(m_definitions->GetString(m_section.c_str(), name.c_str(), "")) : std::string();
    // On failure resolveColor leaves `color` unchanged, so the default is what gets cached.
    if (!definition.empty())
        resolveColor(definition, color);
    else
        showError(kMsgNotFound, name);
    m_colorCache[name] = color;
    return color;
}

bool ColorManager::resolveColor(const std::string& definition, ColorRef& color) const {
    // Works on a copy so that `color` stays untouched when resolution fails partway.
    ColorRef resolved = color;
    int lightnessOffset = 0;
    int depth = 0;
    if (!resolveColor(definition, resolved, lightnessOffset, depth)) return false;
    // A zero offset skips the HSL round trip, which rounds to integers. Example: "Blue+20", with
    // ColorDefs Blue = "0,0,200", resolves to blue 200 and then gains 20 lightness.
    color = lightnessOffset != 0 ? adjustByHSL(resolved, 0, 0, lightnessOffset) : resolved;
    return true;
}

bool ColorManager::resolveColor(const std::string& definition, ColorRef& color, int& lightnessOffset,
                                int& depth) const {
    std::string base = definition;
    // The offset is split off before the comma test, so a triple may carry one too: "0,0,200+10"
    // gives offset 10 and base "0,0,200".
    if (!processOperator(base, lightnessOffset)) return false;

    // A comma means a triple. Missing parts stay 0 and parts after the third are ignored. Example
    // "10,20": the first part gives 10, the second runs to the end and gives 20, and start then
    // passes the size, so blue stays 0.
    if (base.find(',') != std::string::npos) {
        int channels[3] = {0, 0, 0};
        std::string::size_type start = 0;
        for (int& channel : channels) {
            if (start > base.size()) break;
            const std::string::size_type comma = base.find(',', start);
            channel = StringFunctions::stringToInt(base.substr(start, comma - start));
            start = comma == std::string::npos ? base.size() + 1 : comma + 1;
        }
        // The channels go in unclipped, so a value above 255 carries into the next byte.
        color = rgb2colorRef(channels[0], channels[1], channels[2]);
        return true;
    }

    // The depth counts every reference along the chain, so a name that refers to itself fails on
    // the 17th step instead of recursing forever.
    if (++depth > kMaxReferenceDepth) {
        showError(kMsgTooDeep, definition);
        return false;
    }
    // References are always looked up in "ColorDefs"; only the top-level name comes from the init
    // section.
    const std::string referenced =
        m_definitions ? m_definitions->GetString(kReferenceSection, base.c_str(), "") : std::string();
    if (referenced.empty()) {
        showError(kMsgNotFound, base);
        return false;
    }
    // The referenced text may carry its own offset, which adds to the ones already met.
    return resolveColor(referenced, color, lightnessOffset, depth);
}

// Only the first '+' or '-' counts, and everything after it goes to stringToInt. Example
// "Blue+20": sign at 4, offset +20, definition "Blue". "Blue+" fails.
bool ColorManager::processOperator(std::string& definition, int& lightnessOffset) const {
    const std::string::size_type sign = definition.find_first_of(kOperators);
    if (sign == std::string::npos) return true;
    if (sign + 1 == definition.size()) return false;
    const int amount = StringFunctions::stringToInt(definition.substr(sign + 1));
    // The amount is negated in long long, so an amount of INT_MIN does not overflow.
    lightnessOffset = cappedSum(lightnessOffset, definition[sign] == '+' ? amount : -static_cast<long long>(amount));
    definition = trimmed(definition.substr(0, sign));
    return true;
}

// Overrides the name until clearColorCache or a later init empties the cache.
void ColorManager::setColor(const std::string& name, ColorRef color) { m_colorCache[name] = color; }

void ColorManager::clearColorCache() { m_colorCache.clear(); }

void ColorManager::showError(const char* format, const std::string& argument) {
    if (!m_showErrors) return;
    const std::string text = StringFunctions::formatString(format, argument.c_str());
    CrossPlatformApi::messageBox(text.c_str(), kCaption, MB_OK);
}

// --- colour spaces -------------------------------------------------------------

void ColorManager::colorRef2rgb(ColorRef color, int& red, int& green, int& blue) {
    // Bits 24-31 are ignored.
    red = static_cast<int>(color & 0xFF);
    green = static_cast<int>((color >> 8) & 0xFF);
    blue = static_cast<int>((color >> 16) & 0xFF);
}

ColorManager::ColorRef ColorManager::rgb2colorRef(int red, int green, int blue) {
    // Example: (0,0,200) gives 200 * 65536 = 13107200.
    return static_cast<ColorRef>(red) + 256u * static_cast<ColorRef>(green) + 65536u * static_cast<ColorRef>(blue);
}

int ColorManager::clip(int value) { return std::clamp(value, 0, 255); }

std::string ColorManager::rgb2htmlColor(int red, int green, int blue) {
    // Only the low byte of each channel is shown, so 256 prints as "00".
    return StringFunctions::formatString("#%02X%02X%02X", red & 0xFF, green & 0xFF, blue & 0xFF);
}

std::string ColorManager::colorRef2htmlColor(ColorRef color) {
    int red, green, blue;
    colorRef2rgb(color, red, green, blue);
    return rgb2htmlColor(red, green, blue);
}

// Example, pure red (255,0,0): max 1, min 0, l 0.5, s = 1 / (2 - 1) = 1, h 0. That yields hue 0,
// saturation 255 and lightness 128 (127.5 rounded up).
void ColorManager::colorRef2hsl(ColorRef color, int& hue, int& saturation, int& lightness) {
    int red, green, blue;
    colorRef2rgb(color, red, green, blue);
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0, s = 0;
    if (max != min) {
        const double d = max - min;
        s = l < 0.5 ? d / (2 * l) : d / (2 - 2 * l);
        // When blue exceeds green the first term is negative; adding 360 keeps the hue from going
        // below 0.
        if (max == r)
            h = 60 * (g - b) / d + (b > g ? 360 : 0);
        else if (max == g)
            h = 60 * (b - r) / d + 120;
        else
            h = 60 * (r - g) / d + 240;
    }
    hue = roundHalfUp(h);
    saturation = roundHalfUp(255 * s);
    lightness = roundHalfUp(255 * l);
}

ColorManager::ColorRef ColorManager::hsl2colorRef(int hue, int saturation, int lightness) {
    // No saturation means grey: all three channels equal the lightness, unclipped.
    if (saturation == 0) return rgb2colorRef(lightness, lightness, lightness);
    const double l = lightness / 255.0, s = saturation / 255.0;
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const double h = hue / 360.0;
    return rgb2colorRef(roundHalfUp(255 * getRGBComponent(p, q, h + 1.0 / 3)),
                        roundHalfUp(255 * getRGBComponent(p, q, h)),
                        roundHalfUp(255 * getRGBComponent(p, q, h - 1.0 / 3)));
}

ColorManager::ColorRef ColorManager::adjustByHSL(ColorRef color, int hueOffset, int saturationOffset,
                                                 int lightnessOffset) {
    int hue, saturation, lightness;
    colorRef2hsl(color, hue, saturation, lightness);
    // The same as adding or subtracting 360 until the hue lies in 0-359.
    const long long shiftedHue = (static_cast<long long>(hue) + hueOffset) % 360;
    // Example: hue 350 plus 20 gives 370 % 360 = 10, and hue 10 minus 30 gives -20, which becomes
    // 340.
    return hsl2colorRef(static_cast<int>(shiftedHue < 0 ? shiftedHue + 360 : shiftedHue),
                        clip64(static_cast<long long>(saturation) + saturationOffset),
                        clip64(static_cast<long long>(lightness) + lightnessOffset));
}

void ColorManager::colorRef2yuv(ColorRef color, int& y, int& u, int& v) {
    int red, green, blue;
    colorRef2rgb(color, red, green, blue);
    // y is the rounded luma with weights 0.299, 0.587 and 0.114. u and v are differences from it,
    // so they range from -255 to 255.
    y = clip(roundHalfUp(0.299 * red + 0.587 * green + 0.114 * blue));
    u = blue - y;
    v = red - y;
}

ColorManager::ColorRef ColorManager::yuv2colorRef(int y, int u, int v) {
    // Red and blue come straight from the differences, and green is solved from the luma equation.
    // Example: (0,0,200) gives y 23, u 177, v -23. Converting back gives red 0 and blue 200, and
    // green = (23 - 22.8) / 0.587 rounds to 0.
    const int red = clip64(static_cast<long long>(y) + v);
    const int blue = clip64(static_cast<long long>(y) + u);
    const int green = clip(roundHalfUp((y - 0.299 * red - 0.114 * blue) / 0.587));
    return rgb2colorRef(red, green, blue);
}

ColorManager::ColorRef ColorManager::adjustByYUV(ColorRef color, int yOffset) {
    int y, u, v;
    colorRef2yuv(color, y, u, v);
    // Only the luma moves; u and v are kept, so red and blue shift by the same amount before
    // clipping.
    return yuv2colorRef(clip64(static_cast<long long>(y) + yOffset), u, v);
}
