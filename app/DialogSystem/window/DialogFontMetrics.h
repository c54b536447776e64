#pragma once
// How the dialog window measures its dialog font. The program measures
// with Qt's font metrics; a test installs fixed figures, so the dialog
// units do not depend on the fonts of the machine.

class QFont;
class QString;

class DialogFontMetrics {
public:
    virtual ~DialogFontMetrics();

    // The advance width of the text in the font, in pixels.
    virtual int width(const QFont& font, const QString& text) const = 0;
    // The height of the font, in pixels.
    virtual int height(const QFont& font) const = 0;

    // The measuring of the running program.
    static const DialogFontMetrics& screen();
};
