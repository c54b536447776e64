/*
 * Answers typed settings and menu entries by reading nodes through the gateway. Each getter takes
 * its path from one shared cache, which is rebuilt whenever the gateway's schema generation has
 * moved on, and then calls the gateway's typed Get. Get leaves the variable untouched when the
 * node is missing or holds another kind, so the value preset in the getter is its default.
 * GetMenuDef reads each child through childValue and records each success in the mask.
 */
#include "app/Core/DMAccess.h"

#include "app/Core/DMConst.h"
#include "app/Core/DataManagement.h"
#include "app/Core/MessageBox.h"
#include "datamodel/model/Node.h"

namespace {

// The four paths, built again after each schema load: every schema brings
// its own node-name table, so a path built for the previous one would name
// other nodes.
struct SettingPaths {
    // The gateway's schema generation these paths were built for.
    unsigned schemaGeneration = 0;
    NDX nameOfMan;
    NDX nameOfWoman;
    NDX showSpouse;
    NDX referencesEnabled;
};

const SettingPaths& settingPaths(const cDataManagement& gateway) {
    static SettingPaths paths;
    // The empty test builds the paths on the first call even when both generations are still 0, as
    // they are before any schema load.
    if (paths.schemaGeneration != gateway.schemaGeneration() || paths.nameOfMan.isEmpty()) {
        paths.schemaGeneration = gateway.schemaGeneration();
        paths.nameOfMan = NDX(cDMConst::dmNameOfManPath);
        paths.nameOfWoman = NDX(cDMConst::dmNameOfWomanPath);
        paths.showSpouse = NDX(cDMConst::navShowSpousePath);
        paths.referencesEnabled = NDX(cDMConst::dmOptionenVerweiseEnabled);
    }
    return paths;
}

// The child's value when it exists and is of the kind.
bool childValue(Node* entry, const char* child, DataType::Type kind, DataType& value) {
    Node* node = entry->getNode(NDX(child));
    if (!node) return false;
    // The value is assigned before the kind check, so on false the caller's variable may hold a
    // value of another kind; the loops below skip it then.
    value = node->get();
    return value.getType() == kind;
}

}  // namespace

cDMAccess::cDMAccess(cDataManagement* gateway) : m_pGateway(gateway) {}

cDMAccess::~cDMAccess() = default;

std::string cDMAccess::GetNameOfMan() {
    std::string name;
    m_pGateway->Get(settingPaths(*m_pGateway).nameOfMan, name);
    return name;
}

std::string cDMAccess::GetNameOfWoman() {
    std::string name;
    m_pGateway->Get(settingPaths(*m_pGateway).nameOfWoman, name);
    return name;
}

bool cDMAccess::NavShowSpouse() {
    bool shown = true;
    m_pGateway->Get(settingPaths(*m_pGateway).showSpouse, shown);
    return shown;
}

bool cDMAccess::OptionenVerweiseEnabled() {
    bool enabled = true;
    // Of the four settings, only this one reports a node that is missing or holds another kind; it
    // then still answers true.
    if (!m_pGateway->Get(settingPaths(*m_pGateway).referencesEnabled, enabled)) {
        JVX_MessageBox::Ok(std::string("Der Knoten ") + cDMConst::dmOptionenVerweiseEnabled + " ist nicht vorhanden.",
                           QMessageBox::Critical, nullptr);
        return true;
    }
    return enabled;
}

cDMAccess::MenuDef cDMAccess::GetMenuDef(const NDX& relativePath) {
    MenuDef menu;
    NDX path(cDMConst::menuBase);
    path += relativePath;
    Node* entry = m_pGateway->GetNode(path);
    if (!entry) return menu;

    // Member-pointer tables let one loop per value kind fill both the fields and their mask bits.
    static const struct {
        const char* child;
        std::string MenuDef::*field;
        std::uint32_t bit;
    } texts[] = {{cDMConst::menuCaption, &MenuDef::m_caption, MenuDef::CAPTION},
                 {cDMConst::menuHint, &MenuDef::m_hint, MenuDef::HINT},
                 {cDMConst::menuTooltip, &MenuDef::m_tooltip, MenuDef::TOOLTIP}};
    static const struct {
        const char* child;
        bool MenuDef::*field;
        std::uint32_t bit;
    } flags[] = {{cDMConst::menuEnabled, &MenuDef::m_enabled, MenuDef::ENABLED},
                 {cDMConst::menuVisible, &MenuDef::m_visible, MenuDef::VISIBLE}};

    DataType value;
    for (const auto& text : texts) {
        if (!childValue(entry, text.child, DataType::STRING, value)) continue;
        menu.*text.field = value.getString();
        // Only children read with the right kind set their bit: a STRING Caption and a BOOL
        // Visible give mask 0x01 | 0x10 = 0x11.
        menu.m_mask |= text.bit;
    }
    for (const auto& flag : flags) {
        if (!childValue(entry, flag.child, DataType::BOOL, value)) continue;
        menu.*flag.field = value.getBool();
        menu.m_mask |= flag.bit;
    }
    return menu;
}
