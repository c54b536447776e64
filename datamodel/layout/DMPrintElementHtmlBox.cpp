/*
 * Lays out an HTMLBOX. Text without a "<" followed by a ">" is placed as one plain box, with its
 * entities replaced. Otherwise splitStyledText cuts the text at the B, I, U, BR and P tags into
 * flagged pieces, and createItemRects wraps these to the box width on the device, filling m_chunks
 * with measured parts and break markers. execute places each part as its own box through
 * executeWithoutFileContext, moves down by each chunk's advance, and finally leaves the cursor at
 * the box's top right.
 */
#include "datamodel/layout/DMPrintElementHtmlBox.h"

#include "datamodel/layout/IRenderingDevice.h"
#include "datamodel/layout/LayoutControlItems.h"
#include "datamodel/layout/Pass1Context.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "services/DMStringFunctions.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kAutomatic = DMPrintUnits::kAutomatic;
constexpr int kUnchanged = DMPrintUnits::kUnchanged;
constexpr int kPreviousBoxHeight = DMPrintUnits::kPreviousBoxHeight;
constexpr int kUnlimited = 9999999;

struct Entity {
    const char* name;
    char character;
};
// Case-sensitive; "&Gt" with a capital T is no entity.
const Entity kEntities[] = {
    {"&AMP", '&'},         {"&amp", '&'},         {"&QUOT", '"'},        {"&quot", '"'},
    {"&LT", '<'},          {"&lt", '<'},          {"&Gt", '>'},          {"&gt", '>'},
    {"&Auml", '\xC4'},     {"&auml", '\xE4'},     {"&Ouml", '\xD6'},     {"&ouml", '\xF6'},
    {"&Uuml", '\xDC'},     {"&uuml", '\xFC'},     {"&euro", '\x80'},     {"&szlig", '\xDF'},
    {"&nbsp", ' '},
};

// The whole span from the ampersand up to the terminator must equal a table name, so a prefix of
// an entity name does not match.
bool lookUpEntity(const char* begin, std::size_t length, char& character) {
    for (const Entity& entity : kEntities) {
        if (std::strlen(entity.name) == length && std::equal(begin, begin + length, entity.name)) {
            character = entity.character;
            return true;
        }
    }
    return false;
}

bool isTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::string DMPrintElementHtmlBox::replaceMaskedChars(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != '&' || i + 1 == length) {
            out += text[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < length && text[end] != ';' && text[end] != ' ' && text[end] != '\t') ++end;
        char character = 0;
        if (end < length && lookUpEntity(text.data() + i, end - i, character)) {
            out += character;
            // A semicolon is consumed, while a space or tab is copied in the next round: "&amp;x"
            // gives "&x" and "&lt x" gives "< x". With no terminator or an unknown name, only the
            // ampersand is copied and the name follows as plain text.
            i = text[end] == ';' ? end : end - 1;
        } else {
            out += '&';
        }
    }
    return out;
}

bool DMPrintElementHtmlBox::splitStyledText(Pass1Context&, const std::string& text, const SerializeFont& font,
                                            std::vector<Chunk>& chunks) {
    chunks.clear();
    m_chunks.clear();
    std::uint8_t flags = font.flags;
    auto piece = [&](const std::string& pieceText, std::uint8_t pieceFlags, int advance) {
        Chunk chunk;
        chunk.text = pieceText;
        chunk.font.flags = pieceFlags;
        chunk.advance = advance;
        chunks.push_back(std::move(chunk));
    };
    std::size_t pending = 0;
    std::size_t scan = 0;
    while ((scan = text.find('<', scan)) != std::string::npos) {
        const std::size_t close = text.find('>', scan + 1);
        // Without a closing bracket the rest has no tags.
        if (close == std::string::npos) break;
        // Text before each tag becomes a piece with the flags in force before that tag, plus 0x20.
        // Tags are trimmed and upper-cased, and unknown tags are dropped.
        if (scan > pending) piece(replaceMaskedChars(text.substr(pending, scan - pending)), flags | 0x20, 0);
        std::string tag = DMStringFunctions::strip(text.substr(scan + 1, close - scan - 1),
                                                   DMStringFunctions::StripBoth, ' ');
        DMStringFunctions::toUpper(tag);
        if (tag == "B")
            flags |= SerializeFont::BOLD;
        else if (tag == "/B")
            flags &= static_cast<std::uint8_t>(~SerializeFont::BOLD);
        else if (tag == "I")
            flags |= SerializeFont::ITALIC;
        else if (tag == "/I")
            flags &= static_cast<std::uint8_t>(~SerializeFont::ITALIC);
        else if (tag == "U")
            flags |= SerializeFont::UNDERLINE;
        else if (tag == "/U")
            flags &= static_cast<std::uint8_t>(~SerializeFont::UNDERLINE);
        else if (tag == "BR")
            piece(std::string(), flags | 0x20, Chunk::kLineBreak);
        else if (tag == "P" || tag == "/P")
            piece(std::string(), flags | 0x20, Chunk::kParagraph);
        pending = close + 1;
        scan = close + 1;
    }
    if (pending < text.size()) piece(replaceMaskedChars(text.substr(pending)), flags, 0);
    return true;
}

int DMPrintElementHtmlBox::setupTextChunks(Pass1Context& pass, const std::string& text, const SerializeFont& font,
                                           int width, int height, bool lineFeedsAsBreaks) {
    const std::size_t open = text.find('<');
    // Answers 1 when there is no tag pair, so the caller places plain text; 0 when laid out; 2
    // when createItemRects failed.
    if (open == std::string::npos || text.find('>', open + 1) == std::string::npos) return 1;
    std::string copy;
    copy.reserve(text.size());
    for (char c : text) {
        // Line feeds become BR tags when asked and otherwise vanish; carriage returns always
        // vanish.
        if (c == '\n') {
            if (lineFeedsAsBreaks) copy += "<BR>";
        } else if (c != '\r') {
            copy += c;
        }
    }
    std::vector<Chunk> pieces;
    splitStyledText(pass, copy, font, pieces);
    return createItemRects(pass, width, height, pieces) ? 0 : 2;
}

PI_Point DMPrintElementHtmlBox::splitLine(IRenderingDevice& device, const PrintableFontItem& item,
                                          const std::string& text, std::size_t start, int& kept, int& next) {
    const std::size_t left = text.size() - start;
    // The device measures what it is given; a window of whole words of
    // twice the longest line so far keeps that per line, and it grows until
    // the line ends inside it.
    std::size_t window = std::max<std::size_t>(2 * m_longestLine, 256);
    for (;;) {
        std::size_t end = left;
        if (window < left) {
            const std::size_t blank = text.find_first_of(" \t\n", start + window);
            if (blank != std::string::npos) end = blank - start;
        }
        if (end >= left) return device.splitText(text.c_str() + start, &item, PI::BREAK_SPLIT, kept, next, nullptr);
        const std::string part = text.substr(start, end);
        const PI_Point size = device.splitText(part.c_str(), &item, PI::BREAK_SPLIT, kept, next, nullptr);
        const int stop = next == 0 ? kept : next;
        // A break inside the part, or nothing kept, ends the search. A line filling the whole part
        // may run past it, so the window doubles.
        if (kept <= 0 || static_cast<std::size_t>(stop) < part.size()) return size;
        window *= 2;
    }
}

bool DMPrintElementHtmlBox::createItemRects(Pass1Context& pass, int width, int height, std::vector<Chunk>& chunks) {
    IRenderingDevice* device = pass.device();
    if (!device) return false;
    const int w = width == kAutomatic ? 29700 : width;
    int room = w;
    bool onlyFirstLine = false;
    // b is the height left for lines: the explicit height, kUnlimited for kAutomatic, or the
    // previous element's height. kUnchanged lays out the first line only.
    int b = height;
    if (height == kAutomatic)
        b = kUnlimited;
    else if (height == kPreviousBoxHeight)
        b = pass.getElementHeight();
    else if (height == kUnchanged)
        onlyFirstLine = true;
    if (chunks.empty()) return true;
    int lineHeight = 0;
    bool newLine = true;
    m_longestLine = 0;

    // Ends the line; false when no further line is laid out.
    auto nextLine = [&] {
        if (onlyFirstLine) return false;
        b -= lineHeight;
        if (b < 1) return false;
        room = w;
        return true;
    };
    auto reportUnplaced = [&](const std::string& text) {
        setScriptErrorMsg(pass, "HTMLBOX: Konnte den String: (" + text + ") nicht in die Box plazieren.");
    };

    for (const Chunk& input : chunks) {
        PrintableFontItemImpl font;
        setupFont(pass, &input.font, &font);
        if (input.advance == Chunk::kLineBreak || input.advance == Chunk::kParagraph) {
            if (lineHeight == 0) lineHeight = device->getFontHeight(&font);
            Chunk marker = input;
            // A line break advances one line and a paragraph one and a half: a line height of 400
            // gives 400 and 600. A marker right after a line end is a blank line.
            marker.advance = input.advance == Chunk::kLineBreak ? lineHeight : lineHeight * 3 / 2;
            marker.endsLine = true;
            marker.blankLine = !m_chunks.empty() && m_chunks.back().endsLine;
            m_chunks.push_back(marker);
            if (!nextLine()) return true;
            continue;
        }
        const int fh = device->getFontHeight(&font);
        int splitHeight = fh;
        // The line height grows with the tallest font on a line and restarts with the first font
        // of a new line. The split height is capped by the free height unless only the first line
        // counts.
        if (fh > lineHeight || newLine) {
            lineHeight = fh;
            newLine = false;
            if (!onlyFirstLine && fh > b) splitHeight = b;
        }
        std::size_t position = 0;
        while (position < input.text.size()) {
            font.setItemRect(0, 0, room, splitHeight);
            int kept = 0;
            int next = 0;
            const PI_Point size = splitLine(*device, font, input.text, position, kept, next);
            if (next == 0) next = kept;
            const bool fits = kept > 0 && next > 0 && size.x <= room && (onlyFirstLine || size.y <= b);
            if (!fits) {
                // Nothing fitted on an empty line: this piece and the rest
                // of the text cannot be placed.
                if (room >= w) {
                    reportUnplaced(input.text.substr(position));
                    return false;
                }
                // Otherwise the current line is closed by giving its last part the line height as
                // advance, and the same position is tried again on a new line.
                m_chunks.back().advance = lineHeight;
                if (!nextLine()) return true;
                newLine = true;
                continue;
            }
            // A part taller than its split height is reported and fails the whole layout.
            if (size.y > splitHeight) {
                reportUnplaced(input.text.substr(position));
                return false;
            }
            room -= size.x;
            Chunk part;
            part.text = input.text.substr(position, static_cast<std::size_t>(kept));
            part.font = input.font;
            part.width = size.x;
            part.height = size.y;
            m_longestLine = std::max(m_longestLine, static_cast<std::size_t>(kept));
            position += static_cast<std::size_t>(next);
            if (position < input.text.size()) {
                part.advance = lineHeight;
                // A part that ends a line is stripped of trailing blanks and advances by the line
                // height.
                if (!part.text.empty() && isTrailingSpace(part.text.back())) {
                    std::size_t end = part.text.size();
                    while (end > 0 && isTrailingSpace(part.text[end - 1])) --end;
                    part.text.resize(end);
                }
                m_chunks.push_back(std::move(part));
                if (!nextLine()) return true;
                newLine = true;
            } else {
                m_chunks.push_back(std::move(part));
            }
        }
    }
    // Running out of height or lines also answers true, and the text not yet laid out is not
    // placed.
    return true;
}

// Files a NeedLayoutControlItem spanning from blockTop to the cursor's bottom, then starts the
// next span there. An empty span files nothing.
void DMPrintElementHtmlBox::protectBoxAgainstPageBreak(Pass1Context& pass, int& blockTop) {
    const int bottom = pass.getCursorBottomPos().y;
    if (bottom == blockTop) return;
    pass.addItem(new NeedLayoutControlItem(blockTop, bottom - blockTop), true);
    blockTop = bottom;
}

int DMPrintElementHtmlBox::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    m_active = &m_record;
    int w = 0;
    int h = 0;
    // Sizes that cannot be evaluated skip the box, while an expression that cannot be evaluated
    // aborts the run.
    if (!getPrintUnits(p, m_record.base.width, w) || !getPrintUnits(p, m_record.base.height, h)) return EXEC_DONE;
    const PI_Point origin = p.getCursorPos();
    int blockTop = origin.y;
    std::string text;
    if (p.ShowBoxValue()) {
        if (m_record.base.flags & SerializeBoxBase::LITERAL)
            text = resText(p, m_record.base.expression);
        else if (!solveExpression(p, text, m_record.base.expression))
            return EXEC_ABORT;
    }
    // Splitting starts from a default font record, so the pieces' flags come from the tags alone.
    const SerializeFont current;
    unsigned unused = 0;
    const int result = setupTextChunks(p, text, current, w, h, m_record.rotation != 0);
    if (result == 1) {
        SerializeBox whole;
        whole.base.width = m_record.base.width;
        whole.base.height = m_record.base.height;
        whole.base.precision = m_record.base.precision;
        whole.font = m_record.font;
        return executeWithoutFileContext(whole, replaceMaskedChars(text), p, unused) ? EXEC_DONE : EXEC_ABORT;
    }

    const int lineStartX = origin.x;
    int rightmost = origin.x;
    for (const Chunk& chunk : m_chunks) {
        // Each part becomes a box of exactly its measured size; of its piece's font, only the
        // style flags are set.
        SerializeBox record;
        record.base.width = DMPrintUnits{static_cast<std::int16_t>(chunk.width), 0};
        record.base.height = DMPrintUnits{static_cast<std::int16_t>(chunk.height), 0};
        record.base.precision = m_record.base.precision;
        record.font.flags = chunk.font.flags;
        // A blank line is a vertical skip of its advance, and a break marker without text places
        // nothing.
        if (chunk.blankLine)
            p.addItem(new VSkipLayoutControlItem(p.getCursorPos().y, chunk.advance), true);
        else if (!chunk.isBreakMarker() || !chunk.text.empty())
            executeWithoutFileContext(record, chunk.text, p, unused);
        const int xEnd = p.getCursorPos().x;
        // After a chunk with an advance, the cursor goes back to the line start and down by the
        // advance. Break markers first protect the block laid out so far.
        if (chunk.advance != 0) {
            if (chunk.isBreakMarker()) protectBoxAgainstPageBreak(p, blockTop);
            p.moveRelative(lineStartX - xEnd, chunk.advance);
        }
        rightmost = std::max(rightmost, xEnd);
    }
    protectBoxAgainstPageBreak(p, blockTop);
    // A height or width of at least 1 is used as given. Otherwise the height runs to the cursor's
    // bottom and the width to the rightmost line end.
    const int height = h >= 1 ? h : p.getCursorBottomPos().y - origin.y;
    const int width = w >= 1 ? w : rightmost - origin.x;
    const PI_Point now = p.getCursorPos();
    p.moveCursor(origin.x + width - now.x, origin.y - now.y, true);
    p.setPrintelementSize(width, height);
    return EXEC_DONE;
}
