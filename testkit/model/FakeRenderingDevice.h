#pragma once
// A rendering device for the print layout's tests and benchmarks, without
// Qt: every character of a font of size s (tenths of a point) is s units
// wide, a line is 4 s high, texts break at blanks, and a word wider than
// its line stands alone on it. Header only, so testkit itself does not
// link the data-model library.

#include "datamodel/layout/IRenderingDevice.h"
#include "datamodel/layout/PrintableFontItems.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace testkit {

class FakeRenderingDevice : public IRenderingDevice {
public:
    struct Line {
        int start;
        int end;  // without the blanks that end the line
    };

    // Character width and line height of the item's font.
    static int charWidth(const PrintableFontItem* item) { return std::max<int>(1, item ? item->getFontSize() : 100); }
    static int lineHeight(const PrintableFontItem* item) { return 4 * charWidth(item); }
    static int boxWidth(const PrintableFontItem* item) {
        return std::abs(item->getItemRect().right - item->getItemRect().left);
    }

    // The lines of the text at the width, greedy at blanks; a line feed
    // always ends a line.
    static std::vector<Line> breakLines(const std::string& text, int width, int cw) {
        const int length = static_cast<int>(text.size());
        auto isBreak = [&](int p) { return p == length || text[p] == ' ' || text[p] == '\n'; };
        std::vector<Line> lines;
        int start = 0;
        do {
            // The furthest break that still fits; the first one even when
            // it does not (a word wider than the line stands alone).
            int end = -1;
            for (int p = start; p <= length; ++p) {
                if (!isBreak(p)) continue;
                if (end >= 0 && (p - start) * cw > width) break;
                end = p;
                if (p == length || text[p] == '\n') break;
            }
            lines.push_back(Line{start, end});
            start = end;
            while (start < length && (text[start] == ' ' || text[start] == '\n')) ++start;
        } while (start < length);
        return lines;
    }

    double getFactor2Match10umResolution() const override {
        ++calls;
        return factor;
    }
    double setScale(double newScale) override {
        ++calls;
        const double previous = scale;
        scale = newScale;
        return previous;
    }
    PI_Point getPageSize(PI::PageOrientation orientation) const override {
        ++calls;
        return orientation == PI::LANDSCAPE ? PI_Point{pageSize.y, pageSize.x} : pageSize;
    }
    PI_Point getTextSize(const char* text, const PrintableFontItem* item, PI_Point& size) const override {
        ++calls;
        const std::string s = text ? text : "";
        const int cw = charWidth(item);
        const int lh = lineHeight(item);
        const int width = boxWidth(item);
        const int natural = static_cast<int>(s.size()) * cw;
        PI_Point answer;
        if (item->getItemStyle().has(PrintItemStyle::CLIPPED)) {
            answer = PI_Point{natural, -1};
        } else if (natural < width || item->getItemStyle().has(PrintItemStyle::SINGLE_LINE)) {
            answer = PI_Point{natural, lh};
        } else {
            const std::size_t firstBlank = s.find(' ');
            const int firstWord = static_cast<int>(firstBlank == std::string::npos ? s.size() : firstBlank) * cw;
            if (firstWord > width) return PI_Point{firstWord, lh};
            const std::vector<Line> lines = breakLines(s, width, cw);
            int widest = 0;
            for (const Line& line : lines) widest = std::max(widest, (line.end - line.start) * cw);
            answer = PI_Point{widest, static_cast<int>(lines.size()) * lh};
        }
        size = answer;
        return answer;
    }
    PI_Point computeTextLineBreaks(const char* text, const PrintableFontItem* item,
                                   std::vector<PI_TextRange>& ranges) override {
        ++calls;
        const std::string s = text ? text : "";
        const int lh = lineHeight(item);
        int widest = 0;
        int y = 0;
        for (const Line& line : breakLines(s, boxWidth(item), charWidth(item))) {
            ranges.push_back(PI_TextRange{y, line.start, line.end});
            widest = std::max(widest, (line.end - line.start) * charWidth(item));
            y += lh;
        }
        return PI_Point{widest, y};
    }
    void setRenderingMode(RenderingMode mode) override {
        ++calls;
        renderingMode = mode;
    }
    // Keeps the whole lines that fit into the item's height, at least the
    // first; the size of the kept lines.
    PI_Point splitText(const char* text, const PrintableFontItem* item, PI::E_BoxBreakBehav, int& keptLength,
                       int& nextStart, SplitBehaviour* = nullptr) const override {
        ++calls;
        const std::string s = text ? text : "";
        const int cw = charWidth(item);
        const int lh = lineHeight(item);
        const int width = boxWidth(item);
        const int length = static_cast<int>(s.size());
        if (length * cw < width) {
            keptLength = nextStart = length;
            return PI_Point{length * cw, lh};
        }
        const std::vector<Line> lines = breakLines(s, width, cw);
        const int height = std::abs(item->getItemRect().bottom - item->getItemRect().top);
        const std::size_t fitting =
            std::min(lines.size(), static_cast<std::size_t>(std::max(1, height / std::max(1, lh))));
        int widest = 0;
        for (std::size_t i = 0; i < fitting; ++i) widest = std::max(widest, (lines[i].end - lines[i].start) * cw);
        keptLength = lines[fitting - 1].end;
        nextStart = fitting < lines.size() ? lines[fitting].start : length;
        return PI_Point{widest, static_cast<int>(fitting) * lh};
    }
    int getFontHeight(const PrintableFontItem* item) const override {
        ++calls;
        return lineHeight(item);
    }
    int getFontID(const PrintableFontItem*) const override {
        ++calls;
        return 0;
    }
    const char* getDefaultProportionalFont(int& size) const override {
        ++calls;
        size = defaultFontSize;
        return defaultFace.c_str();
    }
    const char* getDefaultMonoSpaceFont(int& size) const override {
        ++calls;
        size = defaultFontSize;
        return "Fake Mono";
    }
    // The size set for the picture's name, else (0, 0).
    PI_Point getPictureSize(const PrintableItem* picture) const override {
        ++calls;
        auto found = pictureSizes.find(picture ? picture->getItemText() : "");
        return found != pictureSizes.end() ? found->second : PI_Point{0, 0};
    }
    bool getMinPixelSizeIn10um(double& width, double& height) const override {
        ++calls;
        if (!hasMinPixelSize) return false;
        width = minPixelWidth;
        height = minPixelHeight;
        return true;
    }
    void onBeginRendering() override { ++begun; }
    void onEndRendering() override { ++ended; }
    void onRuntimeError(const char* message, E_ErrorType) const override { errors.push_back(message ? message : ""); }
    void onOrientationChanged(PI::PageOrientation orientation) override { orientations.push_back(orientation); }

    // What the tests set.
    double factor = 1.0;
    PI_Point pageSize{21000, 29700};
    std::string defaultFace = "Fake Sans";
    int defaultFontSize = 10;
    std::map<std::string, PI_Point> pictureSizes;
    bool hasMinPixelSize = false;
    double minPixelWidth = 0;
    double minPixelHeight = 0;

    // What the device was told.
    double scale = 1.0;
    RenderingMode renderingMode = 0;
    int begun = 0;
    int ended = 0;
    mutable std::vector<std::string> errors;
    std::vector<PI::PageOrientation> orientations;
    // Measuring calls (everything but the notifications).
    mutable long calls = 0;
};

}  // namespace testkit
