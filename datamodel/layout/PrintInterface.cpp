/*
 * Binds a DMPrintManager to the root node of the tax data and drives it in two steps: reading a
 * form by name, then executing it on a device against the root's schema context. A root must be
 * set first, since every entry point that lays out refuses to run without one. Whether the last
 * form name was empty is remembered and passed into every later execution, including reDisplay.
 */
#include "datamodel/layout/PrintInterface.h"

#include "datamodel/layout/DMPrintManager.h"
#include "datamodel/layout/PageLayoutImpl.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"

PrintInterface::PrintInterface(PrintInterface* other, const DMScriptFactoryBase* factory)
    : m_manager(std::make_unique<DMPrintManager>(factory)), m_root(other ? other->m_root : nullptr) {}

PrintInterface::~PrintInterface() = default;

bool PrintInterface::setRootNode(Node* root) {
    // Clearing happens even for a null root, so a failed call still drops the loaded form and its
    // pages.
    m_manager->clearAll();
    m_root = root;
    m_emptyName = false;
    return root != nullptr;
}

bool PrintInterface::setSchemaContext(DMSchemaContext* context) {
    if (!context) return false;
    return setRootNode(context->m_root);
}

bool PrintInterface::executeScaled(IRenderingDevice* device, RunTimeVars* vars, bool clearPrevious, int fromPage,
                                   int toPage) {
    // setScale answers the scale it replaces, which is put back after the run whatever the result;
    // callers have already checked that the root is set.
    const double previous = device->setScale(device->getFactor2Match10umResolution());
    const bool result = m_manager->execute(m_emptyName, m_root->getSchemaContext(), device, vars, clearPrevious,
                                           fromPage, toPage);
    device->setScale(previous);
    return result;
}

bool PrintInterface::displayPrintPage(const char* fileName, IRenderingDevice* device, RunTimeVars* vars,
                                      bool clearPrevious, int fromPage, int toPage) {
    if (!m_root) return false;
    const std::string name = fileName ? fileName : "";
    m_emptyName = name.empty();
    if (!m_manager->read(name, clearPrevious)) return false;
    m_root->setClean();
    // A null device still lets the form load and the root be marked clean, but nothing is laid out
    // and the call fails.
    if (!device) return false;
    return executeScaled(device, vars, clearPrevious, fromPage, toPage);
}

bool PrintInterface::renderFile(const RenderFileInfo& info) {
    if (info.device) info.device->setRenderingMode(info.mode);
    if (!displayPrintPage(info.fileName, info.device, info.vars, !info.append, 1, LAST_PAGE)) return false;
    // The conversion walks every page of the result, including pages kept from earlier appended
    // runs; pages of another implementation are skipped.
    if (!info.singleLineBoxes) return true;
    LayoutedPages* pages = getLayoutResult();
    for (int i = 0; i < pages->getPageCount(); ++i)
        if (auto* page = dynamic_cast<PageLayoutImpl*>(pages->getPage(i)))
            page->convertMultilineBoxesInSingleLineBoxes(info.device);
    return true;
}

bool PrintInterface::reDisplay(IRenderingDevice* device, RunTimeVars* vars) {
    if (!m_root || !device) return false;
    return executeScaled(device, vars, true, 1, LAST_PAGE);
}

LayoutedPages* PrintInterface::getLayoutResult() { return &m_manager->layoutManager(); }

std::string PrintInterface::getLastError() const { return m_manager->errorText(); }

const DMPrintFileContext::DesignerMetaData& PrintInterface::getDesignerMetaData() const {
    return m_manager->getDesignerMetaData();
}

const std::vector<DesignerInfo::GridBoxProperties>& PrintInterface::getGridBoxProperties() const {
    return m_manager->getGridBoxProperties();
}
