/*
 * Measures text and pictures for the print layout by laying text out in a QTextDocument built from
 * a Qt text item (probe) and rounding the sizes to whole units. getTextSize, splitText and
 * computeTextLineBreaks each first turn the layout item into a temporary Qt text item with
 * measuringItem, so no Qt item outlives a call. splitTextQt does the splitting for both splitText
 * and computeTextLineBreaks. The only state is the cache of line heights by font, which
 * getFontHeight fills lazily. Page size, resolution, default fonts and minimum pixel size are
 * fixed values.
 */
#include "render/RenderingDeviceQt.h"

#include "datamodel/layout/PrintableFontItems.h"
#include "render/FormPictures.h"
#include "services/Encoding.h"

#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QRegExp>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextLine>

#include <cmath>
#include <cstring>
#include <memory>

namespace PeQt {

namespace {

// A null text gives an empty QString. Otherwise the bytes up to the first zero (strlen) go to
// Encoding::toQString, so an embedded zero ends the text.
QString textOf(const char* text) {
    return text ? Encoding::toQString(std::string_view(text, std::strlen(text))) : QString();
}

// The measuring item of a layout item, showing the text.
std::unique_ptr<PrintableTextItemQt> measuringItem(const PrintableFontItem* item, const char* text) {
    // The caller owns the returned item and keeps it for one measurement only. The text passed in,
    // not the layout item's own, is what gets measured.
    std::unique_ptr<PrintableTextItemQt> qt(Mappings::createQtTextItem(item, false));
    qt->setItemText(textOf(text));
    return qt;
}


// Rounds halves towards positive infinity: 2.5 gives 3, 2.4 gives 2 and -2.5 gives -2, where
// std::round would give -3.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

SplitResult::~SplitResult() = default;

RenderingDeviceQt::~RenderingDeviceQt() = default;

// Sizes are in 10 µm units, so portrait is 21000 by 29700, that is 210 mm by 297 mm, and landscape
// swaps the two. Any orientation other than LANDSCAPE gives portrait.
PI_Point RenderingDeviceQt::getPageSize(PI::PageOrientation orientation) const {
    return orientation == PI::LANDSCAPE ? PI_Point{29700, 21000} : PI_Point{21000, 29700};
}

// The caller owns the returned document. Every probe passes true and a null pointer as the last
// two arguments of textDocument, whatever the caller asks.
std::unique_ptr<QTextDocument> RenderingDeviceQt::probe(const PrintableTextItemQt& item, const QFont& font,
                                                       const QString& text, bool noWrap) {
    return std::unique_ptr<QTextDocument>(item.textDocument(font, noWrap, text, true, nullptr));
}

// The split mode is ignored. A text narrower than the box is kept whole: its rounded natural size,
// with the kept length and next start both equal to the text's length. Otherwise the document is
// rewrapped to the box and only its first line counts.
SplitResult RenderingDeviceQt::splitTextQt(const PrintableTextItemQt& item, BoxSplitbehaviour) const {
    const std::unique_ptr<QTextDocument> document = probe(item);
    const QSizeF natural = document->size();
    const QString& text = item.getItemText();
    const QRect& box = item.getItemRect();
    // The test is strictly wider, so a box exactly as wide as the natural text goes down the
    // wrapping path.
    if (box.width() > natural.width())
        return SplitResult(QSize(roundHalfUp(natural.width()), roundHalfUp(natural.height())), text.size(),
                           text.size());
    // The height is taken before rewrapping and truncated, not rounded, so the result is as high
    // as the document first laid out, whatever number of lines the wrap gives.
    const int unwrappedHeight = static_cast<int>(natural.height());
    // For a QRect, right() - left() is one less than width(), so the wrap width is one unit
    // narrower than the box tested above.
    document->setTextWidth(box.right() - box.left());
    QTextLayout* layout = document->firstBlock().layout();
    // With no layout or no line, nothing is kept: both lengths are 0 and the width is 0.
    if (!layout || layout->lineCount() == 0) return SplitResult(QSize(0, unwrappedHeight), 0, 0);
    const QTextLine line = layout->lineAt(0);
    // kept counts the characters of the first line, and next starts there and skips the white
    // space after it. If kept is 5 in "Hello   world", the loop moves next past the three spaces
    // to 8.
    const int kept = line.textLength();
    int next = kept;
    while (next < text.size() && text[next].isSpace()) ++next;
    // The width is the first line's natural width, truncated to an int.
    return SplitResult(QSize(static_cast<int>(line.naturalTextWidth()), unwrappedHeight), kept, next);
}

// A clipped item reports only a width, with -1 as height. Other items report their natural size
// when it fits the box or the item is single-line, and otherwise the size wrapped to the box.
PI_Point RenderingDeviceQt::getTextSize(const char* text, const PrintableFontItem* item, PI_Point& size) const {
    const std::unique_ptr<PrintableTextItemQt> qt = measuringItem(item, text);
    const int boxWidth = qt->getItemRect().width();
    PI_Point answer;
    if (qt->getTextItemProperties().isClipped()) {
        // Halved down to the smallest pixel size a font can have.
        QFont font = qt->getFontProperties().font();
        // pixelSize() is -1 for a font sized in points, which skips the loop. Any positive size
        // halves down to 1 (264, 132, 66, 33, 16, 8, 4, 2, 1), and max turns -1 or 0 into 1, so
        // this probe always uses a one-pixel font.
        int pixels = font.pixelSize();
        while (pixels / 2 >= 1) pixels /= 2;
        font.setPixelSize(std::max(1, pixels));
        answer = PI_Point{roundHalfUp(probe(*qt, font)->size().width()), -1};
    } else {
        const QSizeF natural = probe(*qt)->size();
        // A size strictly narrower than the box, or any single-line item regardless of width,
        // keeps the natural unwrapped size.
        if (natural.width() < boxWidth || qt->getTextItemProperties().isSingleLine()) {
            answer = PI_Point{roundHalfUp(natural.width()), roundHalfUp(natural.height())};
        } else {
            const QString all = qt->getItemText();
            // The split is at each single white-space character, so the first entry is the text up
            // to the first space, tab or line break, or the whole text if it has none.
            const QStringList words = all.split(QRegExp("\\s"));
            const int firstWordEnd = words.isEmpty() ? 0 : words.first().size();
            const QSizeF first = probe(*qt, QFont(), all.left(firstWordEnd))->size();
            // A first word wider than the box cannot wrap any narrower, so its own size is
            // returned, rounded up with ceil rather than half up.
            if (first.width() > boxWidth)
                return PI_Point{static_cast<int>(std::ceil(first.width())), static_cast<int>(std::ceil(first.height()))};
            // Trailing white space is cut off, so it is not part of the wrapped text that gets
            // measured.
            int lastWordEnd = all.size();
            while (lastWordEnd > 0 && all[lastWordEnd - 1].isSpace()) --lastWordEnd;
            const std::unique_ptr<QTextDocument> wrapped = probe(*qt, QFont(), all.left(lastWordEnd));
            // This is the same wrap width as in splitTextQt: right() - left(), one less than the
            // box's width().
            wrapped->setTextWidth(qt->getItemRect().right() - qt->getItemRect().left());
            answer = PI_Point{roundHalfUp(wrapped->size().width()), roundHalfUp(wrapped->size().height())};
        }
    }
    size = answer;
    return answer;
}

// The temporary item from measuringItem lives to the end of the full expression, so the reference
// splitTextQt receives stays valid while it runs.
PI_Point RenderingDeviceQt::computeTextLineBreaks(const char* text, const PrintableFontItem* item,
                                                  std::vector<PI_TextRange>&) {
    return ToPI_Size(splitTextQt(*measuringItem(item, text), SPLIT_PLAIN).getBoundingRect());
}

PI_Point RenderingDeviceQt::splitText(const char* text, const PrintableFontItem* item, PI::E_BoxBreakBehav behaviour,
                                      int& keptLength, int& nextStart, SplitBehaviour*) const {
    // Only BREAK_KEEP_COLUMNS maps to SPLIT_KEEP_COLUMNS; every other behaviour becomes
    // SPLIT_PLAIN.
    const SplitResult result = splitTextQt(*measuringItem(item, text),
                                           behaviour == PI::BREAK_KEEP_COLUMNS ? SPLIT_KEEP_COLUMNS : SPLIT_PLAIN);
    // Both positions count QString characters of the converted text, not bytes of the input.
    keptLength = result.getSplittedTextLen();
    nextStart = result.getNextCharPos();
    return ToPI_Size(result.getBoundingRect());
}

int RenderingDeviceQt::getFontHeight(const PrintableFontItem* item) const {
    const PrintItemStyle& style = item->getItemStyle();
    // The key joins face, size, weight and the two lowest style flag bits, as in "Arial|10|7|1".
    // Fonts that differ only in higher flag bits share one cached height.
    const QString key = QString::fromLatin1(item->getFontFace()) + '|' + QString::number(item->getFontSize()) + '|' +
                        QString::number(style.weight) + '|' + QString::number(style.flags & 0x03);
    // The cache is mutable so that this const call can fill it. A key that is found skips building
    // a Qt item.
    const auto known = m_lineHeights.constFind(key);
    if (known != m_lineHeights.constEnd()) return *known;
    // The height of one line of a document in the font: the font's height
    // and its leading, which Qt's documents put between lines, so that a box
    // one font height high holds exactly one line as it is drawn.
    const std::unique_ptr<PrintableTextItemQt> qt(Mappings::createQtTextItem(item, false));
    const QFont font = qt->getFontProperties().font();
    // The probe is one unwrapped line holding "X", with its height rounded up.
    const int height = static_cast<int>(std::ceil(probe(*qt, font, QStringLiteral("X"), true)->size().height()));
    m_lineHeights.insert(key, height);
    return height;
}

const char* RenderingDeviceQt::getDefaultProportionalFont(int& size) const {
    // The returned literal has static storage, so callers may keep the pointer.
    size = 10;
    return "Arial";
}

const char* RenderingDeviceQt::getDefaultMonoSpaceFont(int& size) const {
    size = 10;
    return "Courier new";
}

PI_Point RenderingDeviceQt::getPictureSize(const PrintableItem* picture) const {
    // A null picture gives (0, 0) before any Qt item is made.
    if (!picture) return PI_Point{0, 0};
    const std::unique_ptr<PrintablePictureItemQt> qt(Mappings::createQtPictureItem(picture));
    if (qt->isVectorGraphic()) return PI_Point{-1, -1};
    const PI_Rect& r = picture->getItemRect();
    // abs makes the size independent of the order of the rectangle's corners.
    const int w = std::abs(r.right - r.left);
    const int h = std::abs(r.bottom - r.top);
    const QString path = formPicturePath(qt->getFileName());
    QImageReader reader(path);
    // The size alone, without decoding the picture.
    const QSize pixels = path.isEmpty() ? QSize() : reader.size();
    if (!pixels.isValid() || pixels.isEmpty()) return PI_Point{0, 0};
    // A rectangle under one unit across or high gives the raw pixel size instead of a resolution.
    if (w < 1 || h < 1) return PI_Point{pixels.width(), pixels.height()};
    // One inch is 2540 units of 10 µm, so pixels times 2540 over the width in units is dots per
    // inch. For example, 600 pixels over 5080 units gives 300, and the integer division truncates.
    return PI_Point{pixels.width() * 2540 / w, pixels.height() * 2540 / h};
}

bool RenderingDeviceQt::getMinPixelSizeIn10um(double& width, double& height) const {
    // One pixel is one 10 µm unit in both directions, and the result is always true.
    width = 1.0;
    height = 1.0;
    return true;
}

void RenderingDeviceQt::onRuntimeError(const char* message, E_ErrorType type) const {
    // Any type other than NO_ERROR counts as an error.
    runtimeErrorSignal(textOf(message), type != NO_ERROR);
}

void RenderingDeviceQt::runtimeErrorSignal(const QString& message, bool isError) const {
    // The first string printed is the function's own signature, before the message and the flag.
    // Subclasses replace this output by overriding.
    qDebug() << "virtual void PeQt::RenderingDeviceQt::runtimeErrorSignal(QString, bool) const" << message
             << isError;
}

}  // namespace PeQt
