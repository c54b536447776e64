/*
 * Builds and compares the option sets for showing and printing forms. BaseOptions holds bold form
 * fonts and bitmap rendering, and DisplayOptions adds hover highlighting, black form text, printer
 * rendering and an image mode. PrintJobOptions build DisplayOptions for print jobs, one
 * constructor from an output device and file name.
 */
#include "render/Options.h"

namespace PeQt {

BaseOptions::~BaseOptions() = default;

bool operator==(const BaseOptions& a, const BaseOptions& b) {
    return a.BoldFontInForm() == b.BoldFontInForm() && a.renderAsBitmap() == b.renderAsBitmap();
}

DisplayOptions::DisplayOptions(const FrbOptionsInfo& info)
    : BaseOptions(info.boldFontInForm, info.renderAsBitmap),
      m_highlightHoverItems(info.highlightHoverItems),
      m_printFormTextAlwaysInBlack(info.printFormTextAlwaysInBlack),
      m_imageMode(static_cast<LayoutEngineOptions::ImageMode>(info.imageMode)) {}

DisplayOptions::DisplayOptions(bool highlightHoverItems, bool printFormTextAlwaysInBlack, bool boldFontInForm,
                               bool renderAsBitmap, bool renderForPrinter, LayoutEngineOptions::ImageMode imageMode)
    : BaseOptions(boldFontInForm, renderAsBitmap),
      m_highlightHoverItems(highlightHoverItems),
      m_printFormTextAlwaysInBlack(printFormTextAlwaysInBlack),
      m_renderForPrinter(renderForPrinter),
      m_imageMode(imageMode) {}

// Compares only the four values of DisplayOptions itself; bold font and bitmap rendering are
// compared by the BaseOptions operator.
bool operator==(const DisplayOptions& a, const DisplayOptions& b) {
    return a.highlightHoverItems() == b.highlightHoverItems() &&
           a.PrintFormTextAlwaysInBlack() == b.PrintFormTextAlwaysInBlack() &&
           a.renderForPrinter() == b.renderForPrinter() && a.imageMode() == b.imageMode();
}

PrintJobOptions::PrintJobOptions(bool printFormTextAlwaysInBlack, bool boldFontInForm, bool renderAsBitmap,
                                 LayoutEngineOptions::ImageMode imageMode)
    : DisplayOptions(false, printFormTextAlwaysInBlack, boldFontInForm, renderAsBitmap, true, imageMode) {}

PrintJobOptions::PrintJobOptions(const FrbOptionsInfo& info) : DisplayOptions(info) {}

// Only an RTF device renders as bitmap; every device gets printer rendering, no images, no hover
// highlighting, no black-only text and no bold form fonts.
PrintJobOptions::PrintJobOptions(OutputDevice device, const QString& fileName)
    : DisplayOptions(false, false, false, device == OUTPUT_RTF, true, LayoutEngineOptions::NO_IMAGES),
      m_outputFileName(fileName),
      m_outputDevice(device) {}

}  // namespace PeQt
