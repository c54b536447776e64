#pragma once
// HTMLBOX: a text with a few HTML-like tags (bold, italic, underline, line
// break, paragraph) and character entities, cut into styled pieces, broken
// into lines of the box width by the device, and placed piece by piece as
// text boxes; paragraphs are kept on one page. A text without tags goes
// whole to the box element.

#include "datamodel/layout/DMPrintElementBox.h"

#include <string>
#include <vector>

class IRenderingDevice;
class PrintableFontItem;

class DMPrintElementHtmlBox : public DMPrintElementBox {
public:
    // A styled piece of the text, or a break marker (empty text).
    struct Chunk {
        static constexpr int kLineBreak = -1;
        static constexpr int kParagraph = -2;

        std::string text;
        // The piece's style flags, the rest of the current font.
        SerializeFont font;
        int width = 0;
        int height = 0;
        // Before layout: 0 text, -1 line break, -2 paragraph; after: the
        // step down to the next line, 0 when the line goes on.
        int advance = 0;
        bool endsLine = false;
        bool blankLine = false;

        bool isBreakMarker() const { return text.empty() && endsLine; }
    };

    using DMPrintElementBox::DMPrintElementBox;
    int type() const override { return PrintElementFactory::TYPE_HTMLBOX; }
    const char* typeName() const override { return "HTMLBOX"; }
    // 0, or 3 when the expression fails or an untagged text is not placed.
    int execute(DMScriptContext& context) override;

    // The text with the entities of the table replaced.
    static std::string replaceMaskedChars(const std::string& text);
    // Cuts a tagged text into pieces and break markers; true.
    bool splitStyledText(Pass1Context& pass, const std::string& text, const SerializeFont& font,
                         std::vector<Chunk>& chunks);
    // 1 the text has no tags; 0 its pieces were laid out into the lines;
    // 2 a piece fitted on no line (reported).
    int setupTextChunks(Pass1Context& pass, const std::string& text, const SerializeFont& font, int width, int height,
                        bool lineFeedsAsBreaks);
    // Breaks the pieces into lines of the width; false when a piece fits
    // on no line.
    bool createItemRects(Pass1Context& pass, int width, int height, std::vector<Chunk>& chunks);
    // Keeps the box from blockTop down to the line's bottom on one page.
    void protectBoxAgainstPageBreak(Pass1Context& pass, int& blockTop);

    const std::vector<Chunk>& laidOutChunks() const { return m_chunks; }

private:
    // The first line of the text from `start` at the item's width, asking
    // the device about no more of it than a line can hold.
    PI_Point splitLine(IRenderingDevice& device, const PrintableFontItem& item, const std::string& text,
                       std::size_t start, int& kept, int& next);

    std::vector<Chunk> m_chunks;
    // The longest line so far, to size the part of the text the device sees.
    std::size_t m_longestLine = 0;
};
