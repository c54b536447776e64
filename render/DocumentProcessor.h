#pragma once
// Loading a document of form documents without the page scene: what the
// RTF export lays out. A PrintEngineDocument is an ordered list of parts,
// each naming a compiled print form with its person, record and caption;
// the processor lays them out one after the other through its own print
// layout, reports progress and collects errors.

#include "datamodel/layout/PrintInterface.h"
#include "render/RenderUnit.h"

#include <QPoint>

#include <list>
#include <string>

class IRenderingDevice;
class Node;

using E_Sex = int;

class PrintEngineDocPart {
public:
    // The person only with a file name, else 0; null texts are empty.
    PrintEngineDocPart(const char* fileName, const PeQt::RenderUnitContext& context, E_Sex person,
                       const char* displayName);
    PrintEngineDocPart(const PrintEngineDocPart&) = default;
    PrintEngineDocPart& operator=(const PrintEngineDocPart&) = default;

    void setFileName(const char* fileName) { m_fileName = fileName ? fileName : ""; }
    void setcontext(const PeQt::RenderUnitContext& context) { m_context = context; }
    void setSex(E_Sex person) { m_person = person; }
    void setAdjustment(const QPoint& adjustment) { m_adjustment = adjustment; }
    void setDocPageNum(int number) { m_docPageNum = number; }
    void setFormPageNum(int number) { m_formPageNum = number; }
    // Null is ignored.
    void setDisplayName(const char* name) {
        if (name) m_displayName = name;
    }
    // A first page above 0 replaces the first page; the last page is taken
    // when it is -1 or not below the first.
    void setPrintRange(long first, long last);
    // The whole form, no adjustment, no page numbers.
    void init();

    const std::string& getFileName() const { return m_fileName; }
    const PeQt::RenderUnitContext& getContext() const { return m_context; }
    E_Sex getSex() const { return m_person; }
    long getFirstPage() const { return m_firstPage; }
    long getLastPage() const { return m_lastPage; }
    const QPoint& getAdjustment() const { return m_adjustment; }
    const std::string& getDisplayName() const { return m_displayName; }
    int getDocPageNum() const { return m_docPageNum; }
    int getFormPageNum() const { return m_formPageNum; }

private:
    std::string m_fileName;
    PeQt::RenderUnitContext m_context;
    E_Sex m_person = 0;
    long m_firstPage = 1;
    long m_lastPage = -1;
    QPoint m_adjustment;
    std::string m_displayName;
    int m_docPageNum = -1;
    int m_formPageNum = -1;
};

class PrintEngineDocument : public std::list<PrintEngineDocPart> {
public:
    explicit PrintEngineDocument(const char* displayName = nullptr) { setDocDisplayName(displayName); }
    virtual ~PrintEngineDocument();
    PrintEngineDocument(const PrintEngineDocument&) = default;
    PrintEngineDocument& operator=(const PrintEngineDocument&) = default;

    void setDocDisplayName(const char* name) {
        if (name) m_displayName = name;
    }
    void setA3Print(bool a3) { m_a3 = a3; }
    const std::string& getDocDisplayName() const { return m_displayName; }
    bool isA3Print() const { return m_a3; }

private:
    std::string m_displayName;
    bool m_a3 = false;
};

class DocumentProcessor {
public:
    enum LoadingFileProgress : int {
        LOADING_STARTS = 0,
        PART_LAID_OUT = 1,
        PART_FAILED = 2,
        ALL_DONE = 3,
        DONE_WITH_ERRORS = 4
    };
    struct ProgressReport {
        int percent = 0;
        const char* displayName = nullptr;
        // Parts laid out and failed so far.
        int parts = 0;
        int failed = 0;
    };
    using ProgressCallback = void (*)(void* userData, const ProgressReport& report);

    DocumentProcessor();
    virtual ~DocumentProcessor();
    DocumentProcessor(const DocumentProcessor&) = delete;
    DocumentProcessor& operator=(const DocumentProcessor&) = delete;

    void registerCallback(ProgressCallback callback, void* userData) {
        m_callback = callback;
        m_userData = userData;
    }
    bool setRootNode(Node* root) { return m_print.setRootNode(root); }
    // Lays every part out, going on after a part that fails; the page count
    // of all of them.
    int loadFile(const PrintEngineDocument& document);
    // Context node, form number and person of the part; pictures and bold
    // form fonts stay off.
    void mapRuntimeVars(const PrintEngineDocPart& part, PrintInterface::RunTimeVars& vars);
    void onRenderingError(const char* frbFile) const;

    PrintInterface& printInterface() { return m_print; }
    int pageCount() const { return m_pageCount; }

protected:
    virtual IRenderingDevice* createRenderingDevice() { return nullptr; }
    virtual void loadingNextDocument(const ProgressReport& report);
    virtual void updateLoadFileProgress(LoadingFileProgress, int) {}
    virtual void reportError(const char*) const {}
    virtual bool callDisplayPrintPage(const char* frbFile, bool firstPart);

    PrintInterface m_print;
    PrintInterface::RunTimeVars m_vars;
    IRenderingDevice* m_device = nullptr;
    PrintEngineDocument m_document;
    int m_pageCount = 0;

private:
    ProgressCallback m_callback = nullptr;
    void* m_userData = nullptr;
};
