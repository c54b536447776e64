#pragma once
// What the print layout asks of whoever renders its pages: it never
// measures text or pictures itself. Lengths are in units of 10 micrometres.
// Devices are created and destroyed through their own type.

#include "datamodel/layout/PrintInterfaceTypes.h"

#include <vector>

class PrintableFontItem;
class PrintableItem;

class IRenderingDevice {
public:
    // Passed on by the layout, not interpreted by it.
    using RenderingMode = int;

    enum E_ErrorType : int { NO_ERROR = 0, RUNTIME_ERROR = 1 };

    // Chosen by the caller of splitText.
    struct SplitBehaviour {
        bool breakAtWords = true;
        // The line is still empty: a first word wider than the room is
        // split rather than refused.
        bool atLineStart = true;
        bool skipSpaces = true;
    };

    // 10 micrometre units in one device unit.
    virtual double getFactor2Match10umResolution() const = 0;
    // The previous scale.
    virtual double setScale(double scale) = 0;
    virtual PI_Point getPageSize(PI::PageOrientation orientation) const = 0;
    // The text's size in the item's font, broken at the width of the item's
    // rectangle; also written to size (see the device for exceptions).
    virtual PI_Point getTextSize(const char* text, const PrintableFontItem* item, PI_Point& size) const = 0;
    // The text's lines at the item's width, appended to ranges.
    virtual PI_Point computeTextLineBreaks(const char* text, const PrintableFontItem* item,
                                           std::vector<PI_TextRange>& ranges) = 0;
    virtual void setRenderingMode(RenderingMode mode) = 0;
    // How much of the text stays in the item's rectangle: keptLength bytes,
    // the rest starting at nextStart; the size of the kept part. keptLength
    // or nextStart 0: the text cannot be split.
    virtual PI_Point splitText(const char* text, const PrintableFontItem* item, PI::E_BoxBreakBehav behaviour,
                               int& keptLength, int& nextStart, SplitBehaviour* splitBehaviour = nullptr) const = 0;
    virtual int getFontHeight(const PrintableFontItem* item) const = 0;
    virtual int getFontID(const PrintableFontItem* item) const = 0;
    // Face and size in points.
    virtual const char* getDefaultProportionalFont(int& size) const = 0;
    virtual const char* getDefaultMonoSpaceFont(int& size) const = 0;
    virtual PI_Point getPictureSize(const PrintableItem* picture) const = 0;
    // The smallest dot the device draws; false when it cannot tell.
    virtual bool getMinPixelSizeIn10um(double& width, double& height) const = 0;
    virtual void onBeginRendering() = 0;
    virtual void onEndRendering() = 0;
    virtual void onRuntimeError(const char* message, E_ErrorType type) const = 0;
    virtual void onOrientationChanged(PI::PageOrientation orientation) = 0;

protected:
    IRenderingDevice() = default;
    IRenderingDevice(const IRenderingDevice&) = default;
    IRenderingDevice& operator=(const IRenderingDevice&) = default;
    ~IRenderingDevice() = default;
};
