/*
 * Reads take-over entries from the data tree into settings records and looks up their captions.
 * The wizard walks the children of the fixed menu path, gives each child a fresh settings record
 * to fill, and keeps only the records whose import succeeds; caption lookups then search that list
 * in order.
 */
#include "app/Core/Datenuebernahme.h"

#include "app/Core/DataManagement.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMException.h"
#include "services/Encoding.h"

#include <algorithm>
#include <exception>

namespace {

const char* const kTakeOverMenu = "/.System.Program.Menu.MainMenu.SubMenu.Datei.SubMenu.Convert.SubMenu";
const char* const kTakeOverCommand = "Datenuebernahme";

// An invalid DataType stands for a missing child, which requiredText and requiredInt turn into a
// DMException.
DataType childValue(Node* entry, const char* child) {
    Node* node = entry->getNode(NDX(child));
    return node ? node->get() : DataType();
}

// The value's text; a missing value or another kind throws DMException.
std::string requiredText(const DataType& value) {
    if (!value.valid()) throw DMException("fehlt");
    return value.getString();
}

int requiredInt(const DataType& value) {
    if (!value.valid()) throw DMException("fehlt");
    return value.getInt();
}

}  // namespace

// --- DatenuebernahmeSettings ---------------------------------------------------------

DatenuebernahmeSettings::DatenuebernahmeSettings() = default;

DatenuebernahmeSettings::DatenuebernahmeSettings(const std::string& script, const std::string& caption)
    : m_caption(caption), m_script(script) {}

DatenuebernahmeSettings::~DatenuebernahmeSettings() = default;

bool DatenuebernahmeSettings::importSettings(Node* entry) {
    if (!entry) return false;
    try {
        m_baseCommand = requiredText(childValue(entry, "BaseCommand"));
        // Checked first: an entry for another command stops here, before its other children are
        // read.
        if (m_baseCommand != kTakeOverCommand) return false;
        m_caption = requiredText(childValue(entry, "Caption"));
        m_command = requiredText(childValue(entry, "CommandName"));
        const DataType parameters = childValue(entry, "Param");
        if (!parameters.valid()) return false;
        const DMContainerType list = parameters.getContainer();
        // The container's positions 1 and 2 hold the script and the assistant id.
        m_script = requiredText(list.getConstRef(1));
        m_assiID = requiredInt(list.getConstRef(2));
        m_hint = requiredText(childValue(entry, "Hint"));
        const DataType visible = childValue(entry, "Visible");
        m_visible = visible.valid() ? visible.getBool() : true;
        return true;
    } catch (const DMException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// --- DatenuebernahmeWizard -------------------------------------------------------------

DatenuebernahmeWizard::DatenuebernahmeWizard() : m_menuPath(kTakeOverMenu) {}

DatenuebernahmeWizard::~DatenuebernahmeWizard() = default;

void DatenuebernahmeWizard::parseDmStructure() {
    Node* menu = cDataManagement::theInstance()->GetNode(NDX(m_menuPath));
    if (!menu) return;
    const int count = menu->count();
    // Children are numbered from 1 to count; entries from an earlier call stay, as the list is not
    // cleared.
    for (int number = 1; number <= count; ++number) {
        cRef<DatenuebernahmeSettings> entry(new DatenuebernahmeSettings);
        if (entry->importSettings(menu->getNodeNum(static_cast<std::uint16_t>(number)))) m_entries.push_back(entry);
    }
}

std::string DatenuebernahmeWizard::getCaptionOfScript(const std::string& script) const {
    for (const cRef<DatenuebernahmeSettings>& entry : m_entries) {
        if (entry->getScript() != script) continue;
        std::string caption = entry->getCaption();
        // Every '&' goes, so "&Vorjahr übernehmen" gives "Vorjahr übernehmen".
        caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
        return caption;
    }
    // The fallback passes through w1252, matching the Windows-1252 captions.
    return w1252("Datenübernahme");
}
