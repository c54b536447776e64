/*
 * Lays RenderUnits out one after another through one PrintInterface, each with run-time values
 * taken from its context and the options. Once every unit succeeds, the accumulated layout result
 * is handed to the Qt pages. The Qt pages are emptied first, so a layout that stops early leaves
 * none to show.
 */
#include "render/LayoutEngine.h"

#include "datamodel/layout/LayoutedPages.h"
#include "render/RenderingDeviceQt.h"
#include "services/Encoding.h"

namespace PeQt {

ILayoutEngine::~ILayoutEngine() = default;

void mapRuntimeVars(const RenderUnit& unit, PrintInterface::RunTimeVars& vars, const LayoutEngineOptions& options) {
    const RenderUnitContext& context = unit.getRenderUnitContext();
    vars.contextNodeName = Encoding::fromQString(context.getContextNodeName());
    vars.formNum = context.getFormNum();
    // Only PERSON_FRAU gives 1.
    vars.person = context.getPerson() == RenderUnitContext::PERSON_FRAU ? 1 : 0;
    // NO_IMAGES gives no pictures with raster printing, IMAGES gives pictures without raster
    // printing, and any other mode gives both.
    vars.wmfPrint = options.getImageMode() != LayoutEngineOptions::NO_IMAGES ? 1 : 0;
    vars.boldFontInForm = options.useBoldFontInForms();
    vars.rasterPrint = options.getImageMode() != LayoutEngineOptions::IMAGES;
}

LayoutEngine::LayoutEngine() : m_pages(std::make_unique<LayoutedPagesQt>()) {
    // The registration lets a RenderUnit travel through queued signal connections.
    qRegisterMetaType<PeQt::RenderUnit>();
}

LayoutEngine::~LayoutEngine() = default;

bool LayoutEngine::setRootNode(Node* root) { return m_print.setRootNode(root); }

int LayoutEngine::doLayout(const QList<RenderUnit>& units, const LayoutEngineOptions& options,
                           RenderingDeviceQt& device) {
    m_pages->setLayoutedPages(nullptr, false);
    LayoutedPages* result = m_print.getLayoutResult();
    if (units.isEmpty()) {
        m_pages->setLayoutedPages(result, options.isPrinting());
        return 0;
    }
    int after = 0;
    for (int i = 0; i < units.size(); ++i) {
        const RenderUnit& unit = units[i];
        const std::string name = Encoding::fromQString(unit.getFrbFileName());
        if (name.empty()) return ERR_INVALID_ARGS;
        PrintInterface::RunTimeVars vars;
        mapRuntimeVars(unit, vars, options);
        const bool first = i == 0;
        // Example: a first unit with 3 pages signals 0 to 2, a second adding 2 pages starts at 3
        // and signals 3 to 4, and a unit adding none signals firstPage and firstPage - 1.
        const int firstPage = first ? 0 : result->getPageCount();
        if (!m_print.displayPrintPage(name.c_str(), &device, &vars, first, unit.getStartPage(), unit.getEndPage()))
            return ERR_RENDER_FAILED;
        after = result->getPageCount();
        emit RenderUnitLayouted(unit, firstPage, after - 1);
    }
    m_pages->setLayoutedPages(result, options.isPrinting());
    return after;
}

}  // namespace PeQt
