#pragma once
// The one door through which a page renderer reaches the print layout: it
// names a compiled print form, lends a rendering device for every
// measurement and hands the values of the form document; the interface
// loads the form, lays it out against the tax data below its root node and
// keeps the pages, which the renderer reads through getLayoutResult. Runs
// without clearing append their pages, so several forms make one document.
// All lengths are in units of 10 micrometres.

#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/IRenderingDevice.h"

#include <memory>
#include <string>
#include <vector>

class DMPrintManager;
class DMScriptFactoryBase;
class DMSchemaContext;
class LayoutedPages;
class Node;

class PrintInterface {
public:
    // In page ranges: up to the run's last page.
    static const int LAST_PAGE = -1;

    // The values of one form document, which a run turns into script
    // variables.
    struct RunTimeVars {
        // The number of the source record the document is printed for.
        int formNum = 0;
        // 1 when pictures are shown.
        int wmfPrint = 0;
        // 1 for the second person of a joint return.
        int person = 0;
        bool boldFontInForm = false;
        bool rasterPrint = false;
        std::string contextNodeName;
        bool debugFlag = false;
        bool digitRuler = false;
    };

    struct RenderFileInfo {
        const char* fileName = nullptr;
        IRenderingDevice* device = nullptr;
        RunTimeVars* vars = nullptr;
        // Keeps the pages of earlier runs.
        bool append = false;
        // Every multi-line text box becomes one box per line afterwards.
        bool singleLineBoxes = false;
        IRenderingDevice::RenderingMode mode = 0;
    };

    // Takes the root node of another interface, when given. The forms'
    // element types are the print dialect's unless a test adds its own.
    explicit PrintInterface(PrintInterface* other = nullptr, const DMScriptFactoryBase* factory = nullptr);
    virtual ~PrintInterface();
    PrintInterface(const PrintInterface&) = delete;
    PrintInterface& operator=(const PrintInterface&) = delete;

    // Drops form and pages; true for a node. Nothing is loaded then, so
    // reDisplay has nothing to lay out.
    bool setRootNode(Node* root);
    // False for null, which keeps the root; otherwise the context's root.
    bool setSchemaContext(DMSchemaContext* context);
    // Loads the form (an empty name loads nothing and makes one empty page)
    // and lays it out, keeping of this run's pages fromPage to toPage
    // (1-based; toPage LAST_PAGE for all).
    bool displayPrintPage(const char* fileName, IRenderingDevice* device, RunTimeVars* vars, bool clearPrevious,
                          int fromPage, int toPage);
    bool renderFile(const RenderFileInfo& info);
    // Lays the loaded form out again, with new values, in place of all pages.
    bool reDisplay(IRenderingDevice* device, RunTimeVars* vars);

    // Every page since the last clearing; owned by the interface.
    LayoutedPages* getLayoutResult();
    // The messages of the last load and run, each followed by CR LF.
    std::string getLastError() const;
    const DMPrintFileContext::DesignerMetaData& getDesignerMetaData() const;
    const std::vector<DesignerInfo::GridBoxProperties>& getGridBoxProperties() const;

private:
    // Sets the device's scale for the run and restores it afterwards.
    bool executeScaled(IRenderingDevice* device, RunTimeVars* vars, bool clearPrevious, int fromPage, int toPage);

    std::unique_ptr<DMPrintManager> m_manager;
    Node* m_root = nullptr;
    bool m_emptyName = true;
};
