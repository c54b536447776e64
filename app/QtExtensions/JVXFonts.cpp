/*
 * Each lookup reads the program settings first and passes that value as the default of the font
 * file lookup, so the file wins wherever it has the key. getFont combines the family, size and
 * style lookups into one QFont.
 */
#include "app/QtExtensions/JVXFonts.h"

#include "app/Core/Configuration.h"
#include "base/ApplicationInfo.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QFontInfo>

namespace {

const char* const cszSecFonts = "Fonts";
const char* const kFontFile = "Fonts.ini";
const char* const kDefaultFamily = "Arial";

// For example, "NavTree" with "-FontSize" gives the key "NavTree-FontSize".
std::string key(const QString& name, const char* suffix) { return Encoding::fromQString(name) + suffix; }

// A font given in pixels has no point size; its size on the screen has one.
int applicationPointSize() {
    const QFont font = QApplication::font();
    return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

bool containsLetter(const std::string& text, char upper) {
    // The argument must be an uppercase A-Z letter; for 'B' the lowercase form is 'B' - 'A' + 'a',
    // which is 'b'.
    return text.find(upper) != std::string::npos || text.find(static_cast<char>(upper - 'A' + 'a')) != std::string::npos;
}

}  // namespace

JVXFonts* JVXFonts::theInstance() {
    // The constructor reads QApplication's font, so the first call must come after the application
    // object exists.
    static JVXFonts instance(cApplicationInfo::theInstance().getAppDir());
    return &instance;
}

// The large size is truncated: a default of 8 gives 8 + 2.0 = 10, and a default of 9 gives 9 +
// 2.25, which becomes 11.
JVXFonts::JVXFonts(const std::string& appDir)
    : m_defaultSize(applicationPointSize()),
      m_defaultSizeLarge(static_cast<int>(m_defaultSize + 0.25 * applicationPointSize())),
      m_fontFile(appDir + kFontFile, false, false) {}

JVXFonts::~JVXFonts() = default;

QFont JVXFonts::getFont(const QString& name) {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    getFontStyle(name, bold, italic, underline);
    QFont font(getFontName(name), getFontSize(name), bold ? QFont::Bold : QFont::Normal, italic);
    font.setUnderline(underline);
    return font;
}

QString JVXFonts::getFontName(const QString& name) {
    const std::string familyKey = key(name, "-Font");
    const std::string family = cConfiguration::theInstance()->GetString(cszSecFonts, familyKey.c_str(), kDefaultFamily);
    return Encoding::toQString(m_fontFile.GetString(cszSecFonts, familyKey.c_str(), family.c_str()));
}

int JVXFonts::getFontSize(const QString& name) {
    const std::string sizeKey = key(name, "-FontSize");
    int size = cConfiguration::theInstance()->GetInt(cszSecFonts, sizeKey.c_str(), m_defaultSize);
    if (size <= 0) size = m_defaultSize;
    const int fileSize = m_fontFile.GetInt(cszSecFonts, sizeKey.c_str(), size);
    // For example, with the setting at 0 and no file entry, the setting falls back to
    // m_defaultSize and the file lookup returns that value.
    return fileSize > 0 ? fileSize : size;
}

bool JVXFonts::getFontStyle(const QString& name, bool& bold, bool& italic, bool& underline) {
    const std::string styleKey = key(name, "-FontStyle");
    const int code = cConfiguration::theInstance()->GetInt(cszSecFonts, styleKey.c_str(), 0);
    std::string defaultText;
    if (code & 1) defaultText += "U";
    // Code 3 gives "UB", underlined and bold; 2 gives "B"; 1 gives "U". The settings number cannot
    // express italic.
    if (code >= 2) defaultText += "B";
    const std::string text = m_fontFile.GetString(cszSecFonts, styleKey.c_str(), defaultText.c_str());
    bold = containsLetter(text, 'B');
    italic = containsLetter(text, 'I');
    underline = containsLetter(text, 'U');
    // The text is empty only when the settings code is 0 or missing and the file has no value, or
    // has an empty one.
    return !text.empty();
}
