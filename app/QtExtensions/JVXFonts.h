#pragma once
// Fonts by logical name ("NavTree", "HelpViewer", "Toolbar", ...). Family,
// point size and style of a name come from the font file "Fonts.ini" of the
// application folder when it holds a value under [Fonts], else from the
// program settings' section "Fonts", else from the built-in defaults
// ("Arial", the application font's size, plain). Keys are the name followed
// by "-Font", "-FontSize" and "-FontStyle".
//
// A style in the settings is a number: odd means underlined, 2 or more
// bold. In the font file it is letters in any order and case: "B" bold,
// "I" italic, "U" underlined. A size that is no number or not positive
// counts as unset. Names and texts are Windows-1252 on the settings side.
// GUI thread only.

#include "base/IniFile.h"

#include <QFont>
#include <QString>

#include <string>

class JVXFonts {
public:
    // Built on first use over the application folder.
    static JVXFonts* theInstance();

    // Over the font file of `appDir` (ending with "/"), with the default
    // sizes taken from the application font now.
    explicit JVXFonts(const std::string& appDir);
    virtual ~JVXFonts();

    JVXFonts(const JVXFonts&) = delete;
    JVXFonts& operator=(const JVXFonts&) = delete;

    QFont getFont(const QString& name);
    QString getFontName(const QString& name);
    int getFontSize(const QString& name);
    // True when a style text was found; all three false otherwise.
    bool getFontStyle(const QString& name, bool& bold, bool& italic, bool& underline);

    // The application font's point size when the instance was built, and
    // 1.25 times that, truncated.
    int getDefaultSize() const { return m_defaultSize; }
    int getDefaultSizeLarge() const { return m_defaultSizeLarge; }

private:
    int m_defaultSize;
    int m_defaultSizeLarge;
    cIniFile m_fontFile;
};
