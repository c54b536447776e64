#pragma once
// One loaded print form: besides what every script file holds, the
// file-wide registrations its elements make while the tree is read (the
// form flag element, the click-area offset, the named page layouts with
// their header, margin and orientation) and the designer information. The
// registered elements belong to the element tree; the context only points
// to them.

#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/layout/DesignerInfo.h"

#include <map>
#include <string>
#include <vector>

class DMPrintElementForm;
class DMPrintElementHeader;
class DMPrintElementMargin;
class DMPrintElementOrientation;
class DMPrintElementSensiOffset;

class DMPrintFileContext : public DMScriptFileContext {
public:
    struct PageLayoutElements {
        DMPrintElementHeader* header = nullptr;
        DMPrintElementMargin* margin = nullptr;
        DMPrintElementOrientation* orientation = nullptr;
    };
    struct DesignerMetaData {
        std::string generatedFileName;
        std::string rootFileName;
        bool hasRootFileName = false;
    };

    // The default page layout's name.
    static const std::string sm_defaultLayoutName;

    DMPrintFileContext(const std::string& path, const DMScriptFactoryBase& factory);
    ~DMPrintFileContext() override;

    // Each keeps the first element registered and answers false for later
    // ones.
    bool setForm(DMPrintElementForm* element);
    bool setSensiOffset(DMPrintElementSensiOffset* element);
    DMPrintElementForm* getForm() const { return m_form; }
    DMPrintElementSensiOffset* getSensiOffset() const { return m_sensiOffset; }

    // False for a name that exists; otherwise creates it and makes it
    // active.
    bool newLayout(const std::string& name);
    // False for an unknown name.
    bool setActiveLayout(const std::string& name);
    const std::string& activeLayoutName() const { return m_activeLayout; }
    bool isDefaultLayout() const { return m_activeLayout == sm_defaultLayoutName; }
    // Into the active layout, when its entry is still free.
    bool setHeader(DMPrintElementHeader* element);
    bool setMargin(DMPrintElementMargin* element);
    bool setOrientation(DMPrintElementOrientation* element);
    // The active layout's entry, or the default layout's where it has none.
    DMPrintElementHeader* getHeader() const;
    DMPrintElementMargin* getMargin() const;
    DMPrintElementOrientation* getOrientation() const;
    PageLayoutElements& activeLayout() { return m_layouts[m_activeLayout]; }
    PageLayoutElements& defaultLayout() { return m_layouts[sm_defaultLayoutName]; }

    void addGridBoxProperties(const DesignerInfo::GridBoxProperties& properties) {
        m_gridBoxProperties.push_back(properties);
    }
    // Null stores "".
    void setGeneratedFilenName(const char* name);
    void setRootFileName(const char* name);
    const DesignerMetaData& getDesignerMetaData() const { return m_designerMetaData; }
    const std::vector<DesignerInfo::GridBoxProperties>& getGridBoxProperties() const { return m_gridBoxProperties; }

private:
    // The named entry of the active layout, else of the default layout.
    template <class Element>
    Element* lookUp(Element* PageLayoutElements::*entry) const;

    DMPrintElementForm* m_form = nullptr;
    DMPrintElementSensiOffset* m_sensiOffset = nullptr;
    std::map<std::string, PageLayoutElements> m_layouts;
    std::string m_activeLayout;
    std::vector<DesignerInfo::GridBoxProperties> m_gridBoxProperties;
    DesignerMetaData m_designerMetaData;
};
