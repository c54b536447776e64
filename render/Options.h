#pragma once
// How the page renderer shows and prints a document: the options of the
// layout, of the display and of a print job or export, and the main
// program's option record they can be built from.

#include <QMargins>
#include <QString>

class QPrinter;

// The main program's options of form printing.
struct FrbOptionsInfo {
    enum ImageMode : int { IMAGES_NONE = 0, IMAGES_RASTER = 1, IMAGES_NO_RASTER = 2 };

    ImageMode imageMode = IMAGES_NO_RASTER;
    // Not read by the renderer.
    bool reserved = false;
    bool printFormTextAlwaysInBlack = false;
    bool boldFontInForm = false;
    bool highlightHoverItems = true;
    bool renderAsBitmap = false;
};

namespace PeQt {

class LayoutEngineOptions {
public:
    // 0 no pictures; 1 pictures, printed as raster pictures by the forms;
    // 2 pictures without raster printing.
    enum ImageMode : int { NO_IMAGES = 0, IMAGES_RASTER = 1, IMAGES = 2 };

    LayoutEngineOptions(ImageMode imageMode, bool boldFontInForms, bool printing)
        : m_imageMode(imageMode), m_boldFontInForms(boldFontInForms), m_printing(printing) {}

    ImageMode getImageMode() const { return m_imageMode; }
    bool showImage() const { return m_imageMode != NO_IMAGES; }
    bool useBoldFontInForms() const { return m_boldFontInForms; }
    bool isPrinting() const { return m_printing; }
    bool forceSingleLineTextBoxes() const { return m_forceSingleLineTextBoxes; }

private:
    ImageMode m_imageMode;
    bool m_boldFontInForms;
    bool m_printing;
    bool m_forceSingleLineTextBoxes = false;
};

class BaseOptions {
public:
    BaseOptions() = default;
    BaseOptions(bool boldFontInForm, bool renderAsBitmap)
        : m_boldFontInForm(boldFontInForm), m_renderAsBitmap(renderAsBitmap) {}
    virtual ~BaseOptions();

    bool BoldFontInForm() const { return m_boldFontInForm; }
    bool renderAsBitmap() const { return m_renderAsBitmap; }

protected:
    bool m_boldFontInForm = false;
    bool m_renderAsBitmap = false;
};
bool operator==(const BaseOptions& a, const BaseOptions& b);

class DisplayOptions : public BaseOptions {
public:
    DisplayOptions() = default;
    explicit DisplayOptions(const FrbOptionsInfo& info);
    DisplayOptions(bool highlightHoverItems, bool printFormTextAlwaysInBlack, bool boldFontInForm,
                   bool renderAsBitmap, bool renderForPrinter, LayoutEngineOptions::ImageMode imageMode);

    bool highlightHoverItems() const { return m_highlightHoverItems; }
    bool PrintFormTextAlwaysInBlack() const { return m_printFormTextAlwaysInBlack; }
    bool renderForPrinter() const { return m_renderForPrinter; }
    QPrinter* printer() const { return m_printer; }
    LayoutEngineOptions::ImageMode imageMode() const { return m_imageMode; }
    // Sets the printer (not owned) and whether the layout is for a printer.
    void setPrinter(QPrinter* printer) {
        m_printer = printer;
        m_renderForPrinter = printer != nullptr;
    }

protected:
    bool m_highlightHoverItems = true;
    bool m_printFormTextAlwaysInBlack = false;
    bool m_renderForPrinter = false;
    QPrinter* m_printer = nullptr;
    LayoutEngineOptions::ImageMode m_imageMode = LayoutEngineOptions::IMAGES;
};
// What needs the pages drawn anew: hover highlighting, black form text,
// the printer target and the image mode (not bold fonts, bitmaps or the
// printer itself).
bool operator==(const DisplayOptions& a, const DisplayOptions& b);
inline bool operator!=(const DisplayOptions& a, const DisplayOptions& b) { return !(a == b); }

class PrintJobOptions : public DisplayOptions {
public:
    enum PageSelection : int { SELECTION_DEFAULT = 2 };
    enum PageOrder : int { ORDER_DEFAULT = 0 };
    enum OutputDevice : int { OUTPUT_PRINTER = 0, OUTPUT_RTF = 2 };

    PrintJobOptions(bool printFormTextAlwaysInBlack, bool boldFontInForm, bool renderAsBitmap,
                    LayoutEngineOptions::ImageMode imageMode);
    // The display part from the record; the job part as the other
    // constructors leave it.
    explicit PrintJobOptions(const FrbOptionsInfo& info);
    // Plain output: no pictures, no highlighting; RTF renders as bitmap.
    PrintJobOptions(OutputDevice device, const QString& fileName);

    void setPageRange(int first, int last) {
        m_firstPage = first;
        m_lastPage = last;
    }
    void setPageSelection(PageSelection selection) { m_pageSelection = selection; }
    void setPageOrder(PageOrder order) { m_pageOrder = order; }
    void setFormMargins(const QMargins& margins) { m_formMargins = margins; }

    PageSelection pageSelection() const { return m_pageSelection; }
    PageOrder pageOrder() const { return m_pageOrder; }
    const QMargins& formMargins() const { return m_formMargins; }
    int firstPage() const { return m_firstPage; }
    int lastPage() const { return m_lastPage; }
    const QString& outputFileName() const { return m_outputFileName; }
    OutputDevice outputDevice() const { return m_outputDevice; }

private:
    PageSelection m_pageSelection = SELECTION_DEFAULT;
    PageOrder m_pageOrder = ORDER_DEFAULT;
    QMargins m_formMargins;
    int m_firstPage = 1;
    int m_lastPage = -1;
    QString m_outputFileName;
    OutputDevice m_outputDevice = OUTPUT_PRINTER;
};

}  // namespace PeQt
