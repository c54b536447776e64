#pragma once
// Loads one compiled print form and lays it out: each run executes the
// form's element tree against the tax data and appends its pages to the
// manager's layout manager, where they stay across runs and forms until a
// caller clears them.

#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/LayoutManager.h"
#include "datamodel/layout/PrintInterface.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class DMSchemaContext;
class DMScriptElement;
class DMScriptFactoryBase;
class IRenderingDevice;

class DMPrintManager {
public:
    // The factory of the form's element types; the print dialect's unless
    // a test adds its own.
    explicit DMPrintManager(const DMScriptFactoryBase* factory = nullptr);
    ~DMPrintManager();
    DMPrintManager(const DMPrintManager&) = delete;
    DMPrintManager& operator=(const DMPrintManager&) = delete;

    // Loads the form; an empty name unloads and succeeds. discardPages
    // drops the laid-out pages first.
    bool read(const std::string& fileName, bool discardPages);
    // Runs the loaded form (or, with emptyPage, adds one explicitly empty
    // page) and keeps of this run's pages firstPage to lastPage (1-based;
    // lastPage LAST_PAGE for the run's last). One run at a time in the
    // whole process: another run while one is going is refused.
    bool execute(bool emptyPage, DMSchemaContext& schema, IRenderingDevice* device,
                 PrintInterface::RunTimeVars* vars, bool discardPages, int firstPage, int lastPage);
    void clear();
    void clearLayout() { m_layoutManager.clear(); }
    void clearAll();

    const DMPrintFileContext::DesignerMetaData& getDesignerMetaData() const;
    const std::vector<DesignerInfo::GridBoxProperties>& getGridBoxProperties() const;
    LayoutManager& layoutManager() { return m_layoutManager; }
    const std::string& errorText() const { return m_errorText; }
    bool isLoaded() const { return m_root != nullptr; }

private:
    // Defines and sets the run-time variables in the root block's table.
    bool defineRunTimeVariables(const PrintInterface::RunTimeVars& vars);
    void keepPageRange(int runStart, int firstPage, int lastPage);

    const DMScriptFactoryBase& m_factory;
    std::ostringstream m_scriptOutput;
    std::unique_ptr<DMPrintFileContext> m_fileContext;
    std::unique_ptr<DMScriptElement> m_root;
    std::string m_errorText;
    LayoutManager m_layoutManager;
};
