// Plausibility rules of a control: the syntax check of typed text, the
// rules run in order of severity, the message of the rule that fired, and
// the report of errors in the dialog description.

#include "app/DialogSystem/controls/ADL_Control.h"

#include "app/Core/ContainerManager.h"
#include "app/Core/DataManagement.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "base/StringFunctions.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <memory>
#include <sstream>

namespace {

// Only one syntax-error message is open at a time, program-wide.
bool InValidation = false;



// Pretty-prints an expression with a fresh interpreter on each call, for the error report; nothing
// is kept between calls.
std::string formatted(const char* expression) {
    DMInterpreter interpreter;
    return interpreter.formatExpression(expression);
}

// The line of an internal error; a null data source prints nothing.
std::string errorLine(ADL_Control::eErrCode code, const char* dataSource, const std::string& detail) {
    // A null data source becomes the empty string so the concatenations below stay defined.
    // EC_CURRENCY and the default case ignore it.
    const std::string source = dataSource ? dataSource : "";
    switch (code) {
        case ADL_Control::EC_NODE_NOT_FOUND: return "Datenknoten >" + source + "< nicht gefunden.";
        case ADL_Control::EC_WRONG_TYPE: return "Datentyp von >" + source + "< falsch.";
        case ADL_Control::EC_INVALID: return "Datentyp von  >" + source + "< ist INVALID.";
        case ADL_Control::EC_CURRENCY: return "Control mit Currencyflag muss auch auf Currency Knoten arbeiten!!";
        case ADL_Control::EC_EXPRESSION:
            // Only this case uses `detail`, which holds the text of the expression that failed.
            return "Auswertung der Expression \n\r\t" + formatted(detail.c_str()) + "\n\rfehlgeschlagen.";
        default: return "Unbekannter Fehler!!";
    }
}

// The help page that frames the message of a rule of that kind.
std::string messagePage(eValidationType type) {
    // Chooses page 0 for errors, 1 for warnings and 2 for any other type, information included.
    // The page name is taken from the container named "assist".
    const std::uint16_t page = type == VT_ERROR ? 0 : type == VT_WARNING ? 1 : 2;
    return Encoding::fromQString(ContainerManager::theInstance()->getContainer("assist")->getPageName(page));
}

}  // namespace

// Drops any pending pre-validation message before the check, so showPreValidationMsg reports only
// what this run set.
bool ADL_Control::doPreValidation(const char* text, int row) {
    m_pPreValidation.reset();
    return preValidate(text, row);
}

// The base control accepts any text; subclasses that check syntax override this.
bool ADL_Control::preValidate(const char*, int) { return true; }

// Takes ownership; a previous message object is deleted.
void ADL_Control::setPreValidation(ADL_PreValidation* preValidation) { m_pPreValidation.reset(preValidation); }

// Returns true only when no message is pending. Otherwise it returns false: after showing the
// message, and also when another message is already open, in which case this one is kept and
// nothing is shown.
bool ADL_Control::showPreValidationMsg() {
    if (!m_pPreValidation) return true;
    if (InValidation) return false;
    InValidation = true;
    const HelpTopic topic = m_pPreValidation->getHelpTopic();
    // The flag is cleared before the exception is rethrown; otherwise every later message would be
    // blocked for the rest of the program.
    try {
        AssistentenManager::theInstance()->showValidierungsAssistent(topic, nullptr, true);
    } catch (...) {
        InValidation = false;
        throw;
    }
    // Cleared after display, so the next call returns true unless a new check sets a message.
    m_pPreValidation.reset();
    InValidation = false;
    return false;
}

bool ADL_Control::doValidation(int row, eValidationType kinds) { return validate(row, kinds); }

bool ADL_Control::validate(int, eValidationType) { return true; }

bool ADL_Control::globalValidation(eValidationType) { return true; }

// A control bound to a node inside a table that has its own source node is evaluated against the
// owner of that node. Every other control is evaluated against the engine's dialog node.
Node* ADL_Control::getValidationContextNode() {
    Node* bound = getSourceNode();
    ADL_TableControl* table = getTableControl();
    if (bound && table && table->getSourceNode()) return bound->getOwner();
    return engineDialogNode();
}

bool ADL_Control::executeValidation(eValidationType kinds) {
    // Cleared first, so a rule that fired in an earlier run is never shown after this run passes.
    m_pPresValidation = nullptr;
    // An unmodified virtual dialog passes without running any rule.
    if (isVirtualDialog() && !isModified()) return true;
    if (m_validations.empty()) return true;
    Node* context = getValidationContextNode();
    DMSchemaContext& schema = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    for (ADL_Validation* rule : m_validations) {
        const eValidationType type = rule->getValType();
        // Warnings and information rules that were already shown are skipped; error rules are
        // checked every time.
        if (type != VT_ERROR && rule->getIsAlreadyShown()) continue;
        // VT_ALL runs every kind. Any other value runs only rules of exactly that type; for
        // example, VT_WARNING skips errors and information.
        if (kinds != VT_ALL && kinds != type) continue;
        const DataType condition = Expression(schema, context, getDialogVariables(), rule->m_szCondition);
        // A broken rule is reported and passed over; the rules after it
        // still guard the input.
        if (condition.getType() != DataType::BOOL) {
            showInternalError(EC_EXPRESSION, rule->m_szCondition ? rule->m_szCondition : "");
            continue;
        }
        // The condition is evaluated before this type check, so a rule of unknown type can first
        // report an expression error instead.
        if (type != VT_ERROR && type != VT_INFORMATION && type != VT_WARNING) {
            showInternalError(EC_WRONG_TYPE, std::string());
            continue;
        }
        // The first rule whose condition is true stops the walk. It is kept for showValidationMsg,
        // and false means the input failed.
        if (condition.getBool()) {
            m_pPresValidation = rule;
            return false;
        }
    }
    return true;
}

// Returns 0 when no rule fired and 1 when the input must stay: an error, or a warning answered
// with 1. It returns 2 after the value was saved: information, or a warning given any other
// answer.
int ADL_Control::showValidationMsg(std::string sound) {
    ADL_Validation* rule = m_pPresValidation;
    if (!rule) return 0;
    Node* context = getValidationContextNode();
    DMSchemaContext& schema = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    std::string text = getPresValidationMessage();
    // Line breaks in the evaluated message are turned into <br> tags before display.
    StringFunctions::replaceAll(text, "\n", "<br>");
    std::string title;
    if (!rule->m_sTitle.empty()) {
        // The title is itself an expression. A result that is not a string falls back to the raw
        // title text.
        const DataType value = Expression(schema, context, getDialogVariables(), rule->m_sTitle.c_str());
        title = value.getType() == DataType::STRING ? value.getString() : rule->m_sTitle;
    }
    const eValidationType type = rule->getValType();
    const std::string page = messagePage(type);
    AssistentenManager* assistants = AssistentenManager::theInstance();
    switch (type) {
        case VT_INFORMATION:
            assistants->showValidierungInfoAssistent(page, text, title, nullptr, true);
            saveDmValue();
            return 2;
        case VT_WARNING: {
            int answer = 0;
            assistants->showValidierungAssistent(page, text, title, answer, nullptr, true);
            if (answer == 1) return 1;
            saveDmValue();
            return 2;
        }
        default:
            // An empty sound selects the overload that takes no sound argument.
            if (sound.empty())
                assistants->showValidierungErrorAssistent(page, text, title, nullptr, true);
            else
                assistants->showValidierungErrorAssistent(page, text, title, nullptr, sound);
            return 1;
    }
}

ADL_Validation* ADL_Control::getPresValidation() { return m_pPresValidation; }

// The message expression is evaluated again on each call against the current context. A result
// that is not a string yields a single space, not an empty string.
std::string ADL_Control::getPresValidationMessage() {
    if (!m_pPresValidation) return std::string();
    DMSchemaContext& schema = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    const DataType message =
        Expression(schema, getValidationContextNode(), getDialogVariables(), m_pPresValidation->m_szMessage);
    return message.getType() == DataType::STRING ? message.getString() : std::string(" ");
}

// Checks the control's own fired rule first, then the first direct child that has one.
// Grandchildren are not searched.
ADL_Validation* ADL_Control::searchPresValidation() {
    if (m_pPresValidation) return m_pPresValidation;
    for (ADL_Control* child : m_childs)
        if (ADL_Validation* fired = child->getPresValidation()) return fired;
    return nullptr;
}

// Clears the fired rule in the whole subtree, because each child recurses in turn.
void ADL_Control::deleteValidations() {
    m_pPresValidation = nullptr;
    for (ADL_Control* child : m_childs) child->deleteValidations();
}

void ADL_Control::showInternalError(eErrCode code, const std::string& text) {
    // Each control reports at most once. Invisible and virtual controls never report.
    if (!isVisible() || isVirtualDialog() || m_bInternalErrorShown) return;
    std::ostringstream out;
    out << "BaseControl >" << getClassName() << "<\n";
    out << errorLine(code, m_szDataSource, text) << "\n\n";
    out << "Tab-Id     : " << m_wTabId << "\n";
    // The data source is formatted only when it is set and not empty; otherwise "Not set" is
    // printed.
    out << "Data Source: " << (m_szDataSource && *m_szDataSource ? formatted(m_szDataSource) : std::string("Not set"))
        << "\n";
    if (Node* node = engineDialogNode())
        out << "Dlg Path   : " << node->getVQName().asString() << "\n";
    else
        out << "Dlg Path   : not found\n";
    out << "DlgProz State: \n\n";
    out << "DMIVariablen:\n";
    GlobalDMIVariable::theInstance()->getDMIVariable()->print(out);
    out << "\n";
    out << "Sollen weitere Fehler angezeigt werden?\n";
    // The flag is set even when there is no dialog manager, so such a control stays silent from
    // then on.
    m_bInternalErrorShown = true;
    if (m_pDlgMan) m_pDlgMan->showMessage(out.str());
}
