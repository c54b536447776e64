/*
 * Loads a compiled form and runs it into the manager's layout manager. read builds the file
 * context and element tree and keeps the root only if it is a block. execute defines the run-time
 * variables in the root's table and runs a MultiPassContext over the tree. It then trims this
 * run's pages to the requested range and sorts and scales each new page that is not explicitly
 * empty. Messages gather in m_errorText as CRLF-ended lines. s_running, the currency position and
 * the drawing-order switch are process-wide state.
 */
#include "datamodel/layout/DMPrintManager.h"

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/layout/IRenderingDevice.h"
#include "datamodel/layout/PageLayoutImpl.h"
#include "datamodel/layout/Pass2Context.h"
#include "datamodel/layout/PrintElementFactory.h"
#include "datamodel/layout/RunTimeDmiVars.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/values/DMException.h"
#include "datamodel/values/DMIVariable.h"
#include "services/Encoding.h"

#include <exception>
#include <memory>
#include <sstream>

namespace {

const char* const kCrLf = "\r\n";

// The names the runs define, the currency position and the drawing-order
// switch are the process's: a second run must not start inside the first.
bool s_running = false;

// Sets the flag for the run's scope and clears it on every return or throw.
struct RunningMark {
    RunningMark() { s_running = true; }
    ~RunningMark() { s_running = false; }
};

// Restores the currency symbol position also when the run throws.
struct CurrencyPosition {
    // Keeps the position that setCurrencySymPos hands back so the destructor can put it back,
    // while the run uses SYM_NONE.
    CurrencyPosition() : m_previous(DMCurrency::setCurrencySymPos(DMCurrency::SYM_NONE)) {}
    ~CurrencyPosition() { DMCurrency::setCurrencySymPos(m_previous); }
    DMCurrency::curr_sym_pos m_previous;
};

}  // namespace

// The reference is kept, so a passed factory must outlive the manager.
DMPrintManager::DMPrintManager(const DMScriptFactoryBase* factory)
    : m_factory(factory ? *factory : PrintElementFactory::instance()) {}

DMPrintManager::~DMPrintManager() { clear(); }

// Keeps the laid-out pages; clearLayout is what drops them.
void DMPrintManager::clear() {
    m_errorText.clear();
    m_root.reset();
    m_fileContext.reset();
}

void DMPrintManager::clearAll() {
    clearLayout();
    clear();
}

bool DMPrintManager::read(const std::string& fileName, bool discardPages) {
    if (discardPages) clearLayout();
    clear();
    // Nothing is loaded afterwards, so isLoaded is false and a later non-empty execute fails.
    if (fileName.empty()) return true;
    m_fileContext = std::make_unique<DMPrintFileContext>(fileName, m_factory);
    if (!m_fileContext->read()) {
        m_errorText += m_fileContext->errorMsg() + kCrLf;
        return false;
    }
    std::unique_ptr<DMScriptElement> root(m_fileContext->create(nullptr));
    if (!root) {
        // What the reader found, then the summary.
        m_errorText += m_fileContext->errorMsg();
        m_errorText += std::string("Fehler beim Lesen der DMScript-Objektbeschreibungen.") + kCrLf;
        return false;
    }
    // A root of another type is discarded, so m_root stays null.
    if (root->type() != DMScriptFactory::TYPE_BLOCK) {
        m_errorText +=
            std::string("Fehler beim Lesen der DMScript-Objektbeschreibungen: Basisobjekt hat falschen Typ.") + kCrLf;
        return false;
    }
    m_root = std::move(root);
    // A failed stream counts as failure even when the tree was built.
    return !m_fileContext->getInStream().fail();
}

bool DMPrintManager::defineRunTimeVariables(const PrintInterface::RunTimeVars& vars) {
    DMIVariable* table = m_root->defLocalVar(m_fileContext.get());
    if (!table) return false;
    const RunTimeDmiVars& names = Pass1Context::getRunTimeDmiVars();
    table->define(names.person, DataType::INT);
    table->define(names.formnum, DataType::INT);
    // Because of the && chain, the first failing modify skips every later modify, but the define
    // calls still run.
    bool ok = table->modify(names.person, DataType(vars.person)) && table->modify(names.formnum, DataType(vars.formNum));
    table->define(names.wmfprint, DataType::INT);
    ok = ok && table->modify(names.wmfprint, DataType(vars.wmfPrint));
    table->define(names.page, DataType::INT);
    ok = ok && table->modify(names.page, DataType(1));
    table->define(names.boldFontInForm, DataType::BOOL);
    ok = ok && table->modify(names.boldFontInForm, DataType(vars.boldFontInForm));
    table->define(names.mann, DataType::INT);
    ok = ok && table->modify(names.mann, DataType(0));
    table->define(names.frau, DataType::INT);
    ok = ok && table->modify(names.frau, DataType(1));
    table->define(names.rasterDruck, DataType::BOOL);
    ok = ok && table->modify(names.rasterDruck, DataType(vars.rasterPrint));
    table->define(names.contextNodeName, DataType::STRING);
    return ok && table->modify(names.contextNodeName, DataType(vars.contextNodeName.c_str()));
}

bool DMPrintManager::execute(bool emptyPage, DMSchemaContext& schema, IRenderingDevice* device,
                             PrintInterface::RunTimeVars* vars, bool discardPages, int firstPage, int lastPage) {
    // The flag stays set by the running run, so refusing here leaves that run undisturbed.
    if (s_running) {
        m_errorText += w1252("Fehler: Es läuft bereits ein Drucklayout.") + kCrLf;
        return false;
    }
    const RunningMark running;
    if (discardPages) clearLayout();
    m_errorText.clear();
    // Pages before this index belong to earlier runs and are neither trimmed nor sorted.
    const int runStart = m_layoutManager.getPageCount();
    bool result = true;
    if (emptyPage) {
        m_layoutManager.addEmptyPage();
    } else {
        if (!m_root) {
            m_errorText += w1252("Fehler: Keine Print-Objektbeschreibungen verfügbar.") + kCrLf;
            return false;
        }
        const PrintInterface::RunTimeVars defaults;
        // A null vars runs with default-constructed values.
        const PrintInterface::RunTimeVars& values = vars ? *vars : defaults;
        RunTimeDmiVars& names = Pass1Context::getRunTimeDmiVars();
        // Written into the shared names object, where they stay after the run.
        names.debugFlag = values.debugFlag;
        names.digitRuler = values.digitRuler;
        // Script output goes nowhere.
        std::istringstream in;
        std::ostringstream out;
        // With failbit set, script reads fail and writes are dropped.
        in.setstate(std::ios::failbit);
        out.setstate(std::ios::failbit);
        // Cleared so that only this run's messages are copied to m_errorText.
        m_fileContext->errorMsg().clear();
        std::unique_ptr<MultiPassContext> pass;
        try {
            pass = std::make_unique<MultiPassContext>(in, out, schema, m_fileContext.get(), &m_layoutManager, device,
                                                      m_root.get());
            if (!defineRunTimeVariables(values)) return false;
            // rasterPrint true gives 0, false gives 1.
            pass->m_rasterOff = values.rasterPrint ? 0 : 1;
            pass->m_contextNodeName = values.contextNodeName;
            // Declared inside the try, so the position is restored before a catch handler runs.
            const CurrencyPosition currency;
            result = pass->execute() && pass->errorCount() == 0;
        } catch (const DMException& e) {
            m_fileContext->errorMsg() += e.message() + kCrLf;
            result = false;
        } catch (const std::exception& e) {
            m_fileContext->errorMsg() += std::string(e.what()) + kCrLf;
            result = false;
        } catch (...) {
            result = false;
        }
        if (!result) m_errorText += m_fileContext->errorMsg() + kCrLf;
    }
    // Also applies to an emptyPage run.
    keepPageRange(runStart, firstPage, lastPage);
    SortableItem::setBringItemsWithBgColorToFront(m_layoutManager.isForm());
    // A device factor of 2 scales by 0.5; without a device, by 1.
    const double scale = device ? 1.0 / device->getFactor2Match10umResolution() : 1.0;
    for (int i = runStart; i < m_layoutManager.getPageCount(); ++i) {
        auto* page = dynamic_cast<PageLayoutImpl*>(m_layoutManager.getPage(i));
        if (page && !page->isExplicitlyEmpty()) page->sortAndScaleItems(scale);
    }
    if (m_fileContext) m_fileContext->setRootFileName(m_root ? m_root->dbgStr(*m_fileContext).c_str() : "");
    return result;
}

void DMPrintManager::keepPageRange(int runStart, int firstPage, int lastPage) {
    // The full range keeps every page.
    if (firstPage == 1 && lastPage == PrintInterface::LAST_PAGE) return;
    const int runPages = m_layoutManager.getPageCount() - runStart;
    // LAST_PAGE is the run's last page, whatever the first page is.
    const int last = lastPage == PrintInterface::LAST_PAGE ? runPages : lastPage;
    // Walks from the end so removals do not shift the indices still to check. With 5 run pages,
    // firstPage 2 and lastPage 3, indices 4, 3 and 0 go.
    for (int index = runPages - 1; index >= 0; --index)
        if (index > last - 1 || index < firstPage - 1) m_layoutManager.removePage(runStart + index);
}

const DMPrintFileContext::DesignerMetaData& DMPrintManager::getDesignerMetaData() const {
    // Static, so a reference can still be returned when nothing is loaded.
    static const DMPrintFileContext::DesignerMetaData empty;
    return m_fileContext ? m_fileContext->getDesignerMetaData() : empty;
}

const std::vector<DesignerInfo::GridBoxProperties>& DMPrintManager::getGridBoxProperties() const {
    static const std::vector<DesignerInfo::GridBoxProperties> empty;
    return m_fileContext ? m_fileContext->getGridBoxProperties() : empty;
}
