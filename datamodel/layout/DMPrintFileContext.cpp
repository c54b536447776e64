/*
 * Holds one form's file-wide registrations, all as pointers into the element tree. The form and
 * offset elements, and each layout's header, margin and orientation, are set only while their slot
 * is still null, so the first registration wins. Layouts sit in a map keyed by name, where
 * newLayout and setActiveLayout choose which entry later header, margin and orientation
 * registrations fill. The getters read the active entry first and fall back to the default
 * layout's entry.
 */
#include "datamodel/layout/DMPrintFileContext.h"

const std::string DMPrintFileContext::sm_defaultLayoutName;

DMPrintFileContext::DMPrintFileContext(const std::string& path, const DMScriptFactoryBase& factory)
    : DMScriptFileContext(path, factory) {
    // operator[] inserts the default layout with all entries null, so the fallback find in lookUp
    // always succeeds.
    m_layouts[sm_defaultLayoutName];
}

DMPrintFileContext::~DMPrintFileContext() = default;

bool DMPrintFileContext::setForm(DMPrintElementForm* element) {
    if (m_form) return false;
    m_form = element;
    return true;
}

bool DMPrintFileContext::setSensiOffset(DMPrintElementSensiOffset* element) {
    if (m_sensiOffset) return false;
    m_sensiOffset = element;
    return true;
}

bool DMPrintFileContext::newLayout(const std::string& name) {
    if (m_layouts.count(name)) return false;
    // The new entry starts with null entries, and becoming active directs the following setHeader,
    // setMargin and setOrientation calls into it.
    m_layouts[name];
    m_activeLayout = name;
    return true;
}

bool DMPrintFileContext::setActiveLayout(const std::string& name) {
    if (!m_layouts.count(name)) return false;
    m_activeLayout = name;
    return true;
}

namespace {
// A null element leaves the entry free and still answers true.
template <class Element>
bool setOnce(Element*& entry, Element* element) {
    if (entry) return false;
    entry = element;
    return true;
}
}  // namespace

bool DMPrintFileContext::setHeader(DMPrintElementHeader* element) {
    return setOnce(activeLayout().header, element);
}

bool DMPrintFileContext::setMargin(DMPrintElementMargin* element) {
    return setOnce(activeLayout().margin, element);
}

bool DMPrintFileContext::setOrientation(DMPrintElementOrientation* element) {
    return setOnce(activeLayout().orientation, element);
}

template <class Element>
Element* DMPrintFileContext::lookUp(Element* PageLayoutElements::*entry) const {
    // find, not operator[], because the method is const. With layout "B" holding only a margin,
    // getHeader returns the default layout's header.
    auto active = m_layouts.find(m_activeLayout);
    if (active != m_layouts.end() && active->second.*entry) return active->second.*entry;
    // The active layout is the default one, so there is nowhere else to look.
    if (isDefaultLayout()) return nullptr;
    auto fallback = m_layouts.find(sm_defaultLayoutName);
    return fallback != m_layouts.end() ? fallback->second.*entry : nullptr;
}

DMPrintElementHeader* DMPrintFileContext::getHeader() const { return lookUp(&PageLayoutElements::header); }

DMPrintElementMargin* DMPrintFileContext::getMargin() const { return lookUp(&PageLayoutElements::margin); }

DMPrintElementOrientation* DMPrintFileContext::getOrientation() const {
    return lookUp(&PageLayoutElements::orientation);
}

void DMPrintFileContext::setGeneratedFilenName(const char* name) {
    m_designerMetaData.generatedFileName = name ? name : "";
}

void DMPrintFileContext::setRootFileName(const char* name) {
    m_designerMetaData.rootFileName = name ? name : "";
    // A null or empty name clears the flag again.
    m_designerMetaData.hasRootFileName = !m_designerMetaData.rootFileName.empty();
}
