/*
 * Lays out the parts of a PrintEngineDocument one after another through the processor's
 * PrintInterface, filling the run-time values of each part just before its layout. Progress goes
 * out two ways: as a LoadingFileProgress stage through the virtual updateLoadFileProgress, and as
 * a ProgressReport through the registered callback. A failing part is counted and passed to
 * reportError, and the loop goes on with the next part.
 */
#include "render/DocumentProcessor.h"

#include "datamodel/layout/LayoutedPages.h"
#include "services/Encoding.h"

PrintEngineDocPart::PrintEngineDocPart(const char* fileName, const PeQt::RenderUnitContext& context, E_Sex person,
                                       const char* displayName)
    : m_fileName(fileName ? fileName : ""),
      m_context(context),
      m_person(fileName ? person : 0),
      m_displayName(displayName ? displayName : "") {}

// Example: with first page 1, setPrintRange(3, 2) makes the first page 3 and keeps the last, since
// 2 is below the new first; setPrintRange(0, 5) keeps the first page and takes 5.
void PrintEngineDocPart::setPrintRange(long first, long last) {
    if (first > 0) m_firstPage = first;
    if (last == -1 || last >= m_firstPage) m_lastPage = last;
}

void PrintEngineDocPart::init() {
    m_firstPage = 1;
    m_lastPage = -1;
    m_adjustment = QPoint(0, 0);
    m_docPageNum = -1;
    m_formPageNum = -1;
}

PrintEngineDocument::~PrintEngineDocument() = default;

// Inside the constructor the virtual call resolves to DocumentProcessor's own
// createRenderingDevice, which gives null.
DocumentProcessor::DocumentProcessor() : m_device(createRenderingDevice()) {}

DocumentProcessor::~DocumentProcessor() = default;

void DocumentProcessor::loadingNextDocument(const ProgressReport& report) {
    if (m_callback) m_callback(m_userData, report);
}

// Always asks for the whole form, page 1 to LAST_PAGE, with the values mapRuntimeVars left in
// m_vars.
bool DocumentProcessor::callDisplayPrintPage(const char* frbFile, bool firstPart) {
    return m_print.displayPrintPage(frbFile, m_device, &m_vars, firstPart, 1, PrintInterface::LAST_PAGE);
}

void DocumentProcessor::mapRuntimeVars(const PrintEngineDocPart& part, PrintInterface::RunTimeVars& vars) {
    vars.contextNodeName = Encoding::fromQString(part.getContext().getContextNodeName());
    vars.formNum = part.getContext().getFormNum();
    // Only a person value of exactly 1 maps to 1; every other value maps to 0.
    vars.person = part.getSex() == 1 ? 1 : 0;
    vars.debugFlag = false;
}

void DocumentProcessor::onRenderingError(const char* frbFile) const {
    const std::string message =
        std::string("Fehler beim Anzeigen des Files: ") + (frbFile ? frbFile : "") + "\r\n" + m_print.getLastError();
    reportError(message.c_str());
}

int DocumentProcessor::loadFile(const PrintEngineDocument& document) {
    updateLoadFileProgress(LOADING_STARTS, 0);
    // The document is copied, so the display names in the reports point into m_document and stay
    // valid until the next loadFile.
    m_document = document;
    m_pageCount = 0;
    ProgressReport report;
    loadingNextDocument(report);
    if (m_document.empty()) {
        updateLoadFileProgress(ALL_DONE, 100);
        report.percent = 100;
        loadingNextDocument(report);
        return 0;
    }
    // Example: three parts give steps of 33.3; the reports sent before the parts carry 0, 33 and
    // 66, the percent after the last part is 99, and the final report sets 100.
    const double step = 100.0 / static_cast<double>(m_document.size());
    double done = 0.0;
    bool first = true;
    for (const PrintEngineDocPart& part : m_document) {
        report.displayName = part.getDisplayName().c_str();
        mapRuntimeVars(part, m_vars);
        loadingNextDocument(report);
        if (callDisplayPrintPage(part.getFileName().c_str(), first)) {
            ++report.parts;
            updateLoadFileProgress(PART_LAID_OUT, static_cast<int>(done));
        } else {
            ++report.failed;
            updateLoadFileProgress(PART_FAILED, static_cast<int>(done));
            onRenderingError(part.getFileName().c_str());
        }
        first = false;
        // Read after every part, so the value returned is the count after the last part, whether
        // that part failed or not.
        m_pageCount = m_print.getLayoutResult()->getPageCount();
        done += step;
        report.percent = static_cast<int>(done);
    }
    updateLoadFileProgress(report.failed ? DONE_WITH_ERRORS : ALL_DONE, 100);
    report.percent = 100;
    report.displayName = nullptr;
    loadingNextDocument(report);
    return m_pageCount;
}
