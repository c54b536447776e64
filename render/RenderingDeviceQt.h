#pragma once
// The rendering device the print layout measures with: text is laid out in
// a QTextDocument exactly as the page scene will draw it, one pixel being
// 10 micrometres, so no conversion is needed.

#include "datamodel/layout/IRenderingDevice.h"
#include "render/PageLayoutQt.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QTextDocument>

#include <memory>

namespace PeQt {

class SplitResult {
public:
    SplitResult(const QSize& size, int splitLength, int nextPosition)
        : m_size(size), m_splitLength(splitLength), m_nextPosition(nextPosition) {}
    SplitResult(const SplitResult&) = default;
    virtual ~SplitResult();

    const QSize& getBoundingRect() const { return m_size; }
    int getSplittedTextLen() const { return m_splitLength; }
    int getNextCharPos() const { return m_nextPosition; }

private:
    QSize m_size;
    int m_splitLength;
    int m_nextPosition;
};

class RenderingDeviceQt : public IRenderingDevice {
public:
    // Not read by the splitting.
    enum BoxSplitbehaviour : int { SPLIT_KEEP_COLUMNS = 0, SPLIT_PLAIN = 1 };

    RenderingDeviceQt() = default;
    virtual ~RenderingDeviceQt();

    double getFactor2Match10umResolution() const override { return 1.0; }
    // The scale is not stored.
    double setScale(double) override { return 1.0; }
    PI_Point getPageSize(PI::PageOrientation orientation) const override;
    PI_Point getTextSize(const char* text, const PrintableFontItem* item, PI_Point& size) const override;
    // The size of the text as one piece; the ranges stay as they are.
    PI_Point computeTextLineBreaks(const char* text, const PrintableFontItem* item,
                                   std::vector<PI_TextRange>& ranges) override;
    void setRenderingMode(RenderingMode) override {}
    // Keeps exactly the first wrapped line, as high as the unwrapped text.
    PI_Point splitText(const char* text, const PrintableFontItem* item, PI::E_BoxBreakBehav behaviour, int& keptLength,
                       int& nextStart, SplitBehaviour* splitBehaviour = nullptr) const override;
    // The height of one line of text in the item's font, as a document
    // lays it out (leading included).
    int getFontHeight(const PrintableFontItem* item) const override;
    int getFontID(const PrintableFontItem*) const override { return 0; }
    const char* getDefaultProportionalFont(int& size) const override;
    const char* getDefaultMonoSpaceFont(int& size) const override;
    // Vector pictures (-1, -1); raster pictures the resolution in dots per
    // inch they have when they fill the item's rectangle, or their pixel
    // size for an empty rectangle; (0, 0) for a missing or unreadable file
    // or a name that leaves the forms' folder.
    PI_Point getPictureSize(const PrintableItem* picture) const override;
    bool getMinPixelSizeIn10um(double& width, double& height) const override;
    void onBeginRendering() override { beginRenderingSignal(); }
    void onEndRendering() override { endRenderingSignal(); }
    void onRuntimeError(const char* message, E_ErrorType type) const override;
    void onOrientationChanged(PI::PageOrientation orientation) override {
        orientationChangedSignal(Mappings::mapOrientation(orientation));
    }

    virtual void beginRenderingSignal() {}
    virtual void endRenderingSignal() {}
    // One debug line with the message and whether it is an error.
    virtual void runtimeErrorSignal(const QString& message, bool isError) const;
    virtual void orientationChangedSignal(PageLayoutQt::Orientation) {}

    static int scaleX(int value) { return value; }
    static int scaleY(int value) { return value; }
    static PI_Point ToPI_Size(const QSize& size) { return PI_Point{scaleX(size.width()), scaleY(size.height())}; }
    SplitResult splitTextQt(const PrintableTextItemQt& item, BoxSplitbehaviour mode) const;

private:
    // A document of the item as the page scene draws it (the item's text
    // when text is empty).
    static std::unique_ptr<QTextDocument> probe(const PrintableTextItemQt& item, const QFont& font = QFont(),
                                                const QString& text = QString(), bool noWrap = false);

    // Line heights by font.
    mutable QHash<QString, int> m_lineHeights;
};

}  // namespace PeQt
