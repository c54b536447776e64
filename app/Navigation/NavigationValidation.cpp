/*
 * Keeps the validations in a set of references and asks them one by one through askAll, stopping
 * at the first false. CanChangeNode adds a flag so a question asked from inside a running one
 * answers true at once; SaveData has no such flag.
 */
#include "app/Navigation/NavigationValidation.h"

#include "app/Core/MessageBox.h"
#include "app/Navigation/NavigatorFilterSetting.h"
#include "app/Navigation/TDLNode.h"
#include "services/Encoding.h"

cNavigationValidations::~cNavigationValidations() = default;

void cNavigationValidations::Register(const cRef<cNavigationValidation>& validation) {
    // Null is ignored.
    if (validation != nullptr) m_validations.insert(validation);
}

void cNavigationValidations::Unregister(const cRef<cNavigationValidation>& validation) {
    m_validations.erase(validation);
}

template <class Ask>
bool cNavigationValidations::askAll(Ask ask) {
    // The next one is found from the one just asked, so a validation may
    // leave the set while it is asked.
    auto it = m_validations.begin();
    while (it != m_validations.end()) {
        cRef<cNavigationValidation> validation = *it;
        if (!ask(*validation)) return false;
        // upper_bound works from the held copy even when that entry was erased meanwhile; a
        // validation added during the walk at a later position is asked too.
        it = m_validations.upper_bound(validation);
    }
    return true;
}

bool cNavigationValidations::SaveData(cTDLNode* node) {
    return askAll([node](cNavigationValidation& v) { return v.SaveData(node); });
}

bool cNavigationValidations::CanChangeNode(cTDLNode* from, cTDLNode* to) {
    if (m_checking) return true;
    struct Guard {
        explicit Guard(bool& flag) : m_flag(flag) { m_flag = true; }
        ~Guard() { m_flag = false; }
        bool& m_flag;
    } guard(m_checking);
    return askAll([from, to](cNavigationValidation& v) { return v.CanChangeNode(from, to); });
}

bool NavigationValidationFilter::CanChangeNode(cTDLNode*, cTDLNode* to) {
    if (!to || to->matchFilter()) return true;
    // Built once, on the first refused target.
    static const std::string question =
        w1252("Der Eingabedialog ist aktuell nicht erreichbar, da der Navigationsbaum gefiltert ist.<br>"
              "Soll der Filter zurückgesetzt werden, damit der Dialog angezeigt werden kann?");
    // Any answer but Yes refuses the step, and the filter stays as it is.
    if (JVX_MessageBox::YesNo(question, QMessageBox::Information, nullptr) != QMessageBox::Yes) return false;
    writeNavigatorFilter(0);
    return true;
}
