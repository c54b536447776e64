/*
 * Reads and runs the control statements of the script language. Each read loads the base record
 * through DMScriptElement::read, then its own u16 string ids and any child bodies through
 * readChild, and fails on the first short read. At run time the ids become expression texts or
 * paths through the script context, and expressions are evaluated with evaluate or evaluateWith.
 * Problems are reported with setScriptErrorMsg, which sets the stop flag that ends the enclosing
 * loops. Loops and selections pass any result other than EXEC_DONE, such as ABORT from ERROR or
 * RETURN, up to their caller unchanged.
 */
#include "datamodel/interpreter/script/DMScriptControlElements.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/script/DMScriptVariableSlot.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <cstdint>

namespace {
// Reads the base record and then each u16 field in turn.
bool readFields(DMScriptElement& element, DMScriptFileContext& fileContext,
                std::initializer_list<std::uint16_t*> fields) {
    // The qualified call reads only the base record, even though the caller is the element's own
    // read override; a virtual call would recurse back into that override.
    if (!element.DMScriptElement::read(fileContext)) return false;
    // Fields are filled in the order of the list, which must match their order in the file.
    for (std::uint16_t* field : fields)
        if (!fileContext.readU16(*field)) return false;
    return true;
}

// Gives the text used in error messages; a null node gives an empty name.
std::string nodeText(Node* node) { return node ? node->getVQName().asString() : std::string(); }

// Looks up a path string by its id and resolves it relative to from. An unknown id or a null start
// gives null and no lookup is made.
Node* resolvePath(DMScriptContext& context, Node* from, std::uint16_t pathId) {
    const char* path = context.getResString(pathId);
    if (!from || !path) return nullptr;
    return from->getNode(NDX(path));
}

// Runs a body with the node selected; the stack is balanced also when the
// body reports an error.
int runSelected(DMScriptContext& context, Node* node, DMScriptElement& body) {
    // The node is pushed before the guarded block and popped after it, so the body and the
    // statements nested in it start from this node through selNode.
    context.pushNode(node);
    int result;
    {
        DMScriptElement::ErrorState guard(context);
        result = body.execute(context);
    }
    context.popNode();
    return result;
}
}  // namespace

// --- WHILE ------------------------------------------------------------------

int DMScriptElementWhile::type() const { return DMScriptFactory::TYPE_WHILE; }
const char* DMScriptElementWhile::typeName() const { return "WHILE"; }

bool DMScriptElementWhile::read(DMScriptFileContext& fileContext) {
    if (!readFields(*this, fileContext, {&m_conditionId})) return false;
    // A null body fails the read, so execute can call m_pBody without a check.
    m_pBody.reset(readChild(fileContext, true));
    return m_pBody != nullptr;
}

bool DMScriptElementWhile::checkCondition(DMScriptContext& context, Node* baseNode, DMIVariable* variables) {
    // Evaluated against the base node and the variable table that execute captured once, so the
    // condition always sees the node that was selected when the loop started.
    const DataType value = evaluateWith(context, m_conditionId, baseNode, variables);
    if (value.getType() == DataType::BOOL) return value.getBool();
    // A non-BOOL condition ends the loop as if it were false. The reported error also sets the
    // stop flag for the enclosing statements.
    setScriptErrorMsg(context, "Fehler: Der Bedingungsausdruck (" + resText(context, m_conditionId) +
                                   ") im WHILE Befehl ergibt keinen BOOL.");
    return false;
}

int DMScriptElementWhile::execute(DMScriptContext& context) {
    Node* baseNode = context.selNode();
    DMIVariable* variables = getVar();
    // The stop flag is checked both before and after the body. A true condition after a stop set
    // earlier still keeps the body from running, and a body that reports an error but returns
    // EXEC_DONE still ends the loop.
    while (checkCondition(context, baseNode, variables)) {
        if (context.stop()) return EXEC_DONE;
        const int result = m_pBody->execute(context);
        if (result != EXEC_DONE) return result;
        if (context.stop()) return EXEC_DONE;
    }
    // Reached when the condition turns false or is not BOOL.
    return streamCheck(context);
}

// --- SELECT -----------------------------------------------------------------

int DMScriptElementSelect::type() const { return DMScriptFactory::TYPE_SELECT; }
const char* DMScriptElementSelect::typeName() const { return "SELECT"; }

bool DMScriptElementSelect::read(DMScriptFileContext& fileContext) {
    std::uint16_t count = 0;
    if (!readFields(*this, fileContext, {&m_defaultPathId, &count})) return false;
    // Four bytes a case and at least the body's type byte.
    if (!fileContext.canHold(count, 4)) return false;
    m_cases.resize(count);
    for (SelectCaseElement& entry : m_cases)
        if (!fileContext.readU16(entry.m_conditionId) || !fileContext.readU16(entry.m_pathId)) return false;
    m_pBody.reset(readChild(fileContext, true));
    return m_pBody != nullptr;
}

// Unlike WHILE and IF ELSE, a non-BOOL condition here counts as false and reports no error. Cases
// are tried in file order.
Node* DMScriptElementSelect::getNodeToSelect(DMScriptContext& context) {
    Node* baseNode = context.selNode();
    DMIVariable* variables = getVar();
    for (const SelectCaseElement& entry : m_cases) {
        const DataType value = evaluateWith(context, entry.m_conditionId, baseNode, variables);
        if (value.getType() == DataType::BOOL && value.getBool())
            return resolvePath(context, baseNode, entry.m_pathId);
    }
    // A default path id of 0 means there is no default. For example, no true case together with id
    // 0 gives null, which execute reports.
    return m_defaultPathId ? resolvePath(context, baseNode, m_defaultPathId) : nullptr;
}

int DMScriptElementSelect::execute(DMScriptContext& context) {
    // Captured before the lookup, so the error text names the node the search started from.
    Node* selectedOnEntry = context.selNode();
    if (Node* node = getNodeToSelect(context)) return runSelected(context, node, *m_pBody);
    setScriptErrorMsg(context, "Fehler: Der Knoten in >" + nodeText(selectedOnEntry) +
                                   "< konnte nicht selektiert werden.");
    return EXEC_DONE;
}

// --- SELECTNUM --------------------------------------------------------------

int DMScriptElementSelectNum::type() const { return DMScriptFactory::TYPE_SELECTNUM; }
const char* DMScriptElementSelectNum::typeName() const { return "SELECTNUM"; }

bool DMScriptElementSelectNum::read(DMScriptFileContext& fileContext) {
    if (!readFields(*this, fileContext, {&m_indexId})) return false;
    m_pBody.reset(readChild(fileContext, true));
    return m_pBody != nullptr;
}

int DMScriptElementSelectNum::execute(DMScriptContext& context) {
    // An INT picks a child by number under the current node, and a NODE value is selected
    // directly. For example, 3 calls getNodeNum(3) on selNode(). The cast to u16 takes the value
    // modulo 65536, so 65537 becomes 1.
    const DataType value = evaluate(context, m_indexId);
    Node* node = nullptr;
    if (value.getType() == DataType::INT) {
        if (Node* base = context.selNode()) node = base->getNodeNum(static_cast<std::uint16_t>(value.getInt()));
    } else if (value.getType() == DataType::NODE) {
        node = value.getNode();
    } else {
        // The text goes through w1252 once, on first use, because the literal holds a non-ASCII
        // letter.
        static const std::string invalid = w1252("Ungültiger Ausdruck: ");
        setScriptErrorMsg(context, invalid + resText(context, m_indexId));
    }
    // Any value that gives no node falls through to the second error. A value that is neither INT
    // nor NODE therefore reports two errors and raises the error count by two.
    if (node) return runSelected(context, node, *m_pBody);
    setScriptErrorMsg(context, "Fehler: Der Knoten-Index (" + resText(context, m_indexId) +
                                   ") konnte nicht selektiert werden.");
    return EXEC_DONE;
}

// --- IF ELSE ----------------------------------------------------------------

int DMScriptElementIfElse::type() const { return DMScriptFactory::TYPE_IFELSE; }
const char* DMScriptElementIfElse::typeName() const { return "IF ELSE"; }

bool DMScriptElementIfElse::read(DMScriptFileContext& fileContext) {
    if (!readFields(*this, fileContext, {&m_conditionId})) return false;
    // The then body is required. The u8 flag after it says whether an else body follows, and 0
    // ends the record.
    m_pThen.reset(readChild(fileContext, true));
    std::uint8_t hasElse = 0;
    if (!m_pThen || !fileContext.readU8(hasElse)) return false;
    if (!hasElse) return true;
    m_pElse.reset(readChild(fileContext, true));
    return m_pElse != nullptr;
}

int DMScriptElementIfElse::execute(DMScriptContext& context) {
    const DataType value = evaluate(context, m_conditionId);
    // A non-BOOL condition runs neither branch.
    if (value.getType() != DataType::BOOL) {
        setScriptErrorMsg(context, "Fehler: Der IF-Ausdruck (" + resText(context, m_conditionId) +
                                       ") liefert keinen BOOL.");
        return EXEC_DONE;
    }
    DMScriptElement* branch = value.getBool() ? m_pThen.get() : m_pElse.get();
    // A false condition with no else body does nothing and reports no error.
    if (!branch) return EXEC_DONE;
    ErrorState guard(context);
    return branch->execute(context);
}

// --- Assign -----------------------------------------------------------------

int DMScriptElementAssign::type() const { return DMScriptFactory::TYPE_ASSIGN; }
const char* DMScriptElementAssign::typeName() const { return "Assign"; }

bool DMScriptElementAssign::read(DMScriptFileContext& fileContext) {
    return readFields(*this, fileContext, {&m_textId});
}

int DMScriptElementAssign::execute(DMScriptContext& context) {
    // An id of 0 passes a null text to assign.
    const char* text = m_textId ? context.getResString(m_textId) : nullptr;
    bool assigned;
    // The shared interpreter gets this statement's variable table with each call. When it is busy,
    // because this statement runs inside an evaluation, a local interpreter is built with the
    // table for this one assignment.
    if (DMInterpreter* shared = context.idleInterpreter()) {
        assigned = shared->assign(text, context.selNode(), getVar());
    } else {
        DMInterpreter own(&context.getSchemaContext(), getVar());
        assigned = own.assign(text, context.selNode());
    }
    // A failed assignment is reported and still gives EXEC_DONE; the stop flag set by the error is
    // what halts the enclosing loops.
    if (!assigned) setScriptErrorMsg(context, "Fehler: Zuweisung ist fehlgeschlagen: " + resText(context, m_textId));
    return EXEC_DONE;
}

// --- ERROR ------------------------------------------------------------------

int DMScriptElementError::type() const { return DMScriptFactory::TYPE_ERROR; }
const char* DMScriptElementError::typeName() const { return "ERROR"; }

bool DMScriptElementError::read(DMScriptFileContext& fileContext) {
    return readFields(*this, fileContext, {&m_messageId});
}

int DMScriptElementError::execute(DMScriptContext& context) {
    // The evaluated value becomes the error text. Unlike the other statements that report errors,
    // ERROR returns EXEC_ABORT, which loops and branches pass up until a TRY takes it.
    setScriptErrorMsg(context, evaluate(context, m_messageId).asString(false, 2));
    return EXEC_ABORT;
}

// --- Define -----------------------------------------------------------------

int DMScriptElementDefine::type() const { return DMScriptFactory::TYPE_DEFINE; }
const char* DMScriptElementDefine::typeName() const { return "Variablendeklaration"; }

bool DMScriptElementDefine::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext)) return false;
    return fileContext.readU8(m_kind) && fileContext.readU16(m_nameId) && fileContext.readU16(m_initId);
}

int DMScriptElementDefine::execute(DMScriptContext& context) {
    const std::string name = resText(context, m_nameId);
    // The initial value cannot see the variable it initialises.
    const DataType value = m_initId ? evaluate(context, m_initId) : DataType();
    // The table is fetched only after the initial value has been evaluated. A null table means no
    // variable may be defined here; that is reported and nothing is defined.
    DMIVariable* variables = defLocalVar(context.getFileContext());
    if (!variables) {
        setScriptErrorMsg(context, "Fehler: Die Variable >" + name + "< kann hier nicht definiert werden.");
        return EXEC_DONE;
    }
    // The name is defined even without an initial value. A failed initialisation still leaves the
    // variable defined.
    variables->define(name, m_kind);
    if (m_initId && !variables->modify(name, value))
        setScriptErrorMsg(context, "Fehler: Initialisierung einer Variablen ist fehlgeschlagen: " + name + " = " +
                                       resText(context, m_initId));
    return EXEC_DONE;
}

// --- RETURN -----------------------------------------------------------------

DataType DMScriptElementReturn::sm_lastReturnValue;

int DMScriptElementReturn::type() const { return DMScriptFactory::TYPE_RETURN; }
const char* DMScriptElementReturn::typeName() const { return "RETURN"; }

bool DMScriptElementReturn::read(DMScriptFileContext& fileContext) {
    return readFields(*this, fileContext, {&m_resultId});
}

int DMScriptElementReturn::execute(DMScriptContext& context) {
    // The value goes into the static, and the result code only signals RETURN. Loops, IF ELSE and
    // SWITCH_CASE pass this code on unchanged, so a caller can read the value once the code
    // reaches it.
    sm_lastReturnValue = evaluate(context, m_resultId);
    return EXEC_RETURN;
}

// --- FOR --------------------------------------------------------------------

DMScriptElementFor::~DMScriptElementFor() = default;

int DMScriptElementFor::type() const { return DMScriptFactory::TYPE_FOR; }
const char* DMScriptElementFor::typeName() const { return "FOR"; }

int DMScriptElementFor::typeFromByte(std::uint8_t mode) {
    return (mode == MODE_RANGE || mode == MODE_CONTAINER) ? static_cast<int>(mode) : static_cast<int>(MODE_NONE);
}

bool DMScriptElementFor::read(DMScriptFileContext& fileContext) {
    std::uint8_t mode = 0;
    if (!DMScriptElement::read(fileContext) || !fileContext.readU8(mode) || !fileContext.readU8(m_kind) ||
        !fileContext.readU16(m_nameId) || !fileContext.readU16(m_firstId) || !fileContext.readU16(m_secondId))
        return false;
    // An unknown mode fails the read with an error here rather than at execute.
    m_mode = typeFromByte(mode);
    if (m_mode == MODE_NONE) {
        setScriptErrorMsg(fileContext, "Fehler: Undefinierter FOR-Typ");
        return false;
    }
    m_pBody.reset(readChild(fileContext, true));
    return m_pBody != nullptr;
}

DMIVariable* DMScriptElementFor::getVar() const {
    return m_pLoopVars ? m_pLoopVars.get() : DMScriptElement::getVar();
}

int DMScriptElementFor::execute(DMScriptContext& context) {
    int result;
    switch (m_mode) {
        case MODE_RANGE:
            result = executeRange(context);
            break;
        case MODE_CONTAINER:
            result = executeContainer(context);
            break;
        default:
            setScriptErrorMsg(context, "Fehler: Undefinierter FOR-Typ");
            result = EXEC_ABORT;
            break;
    }
    // The loop table is dropped after every run, whatever the result, so getVar falls back to the
    // parent's answer and the next run starts with a new table.
    m_pLoopVars.reset();
    return result;
}

DMIVariable* DMScriptElementFor::loopVariables(DMScriptContext& context, const std::string& name) {
    DMIVariable* variables = getVar();
    if (variables && variables->isDefined(name)) return variables;
    setScriptErrorMsg(context, "Fehler: FOR-Variable ist nicht definiert");
    return nullptr;
}

int DMScriptElementFor::executeRange(DMScriptContext& context) {
    const std::string name = resText(context, m_nameId);
    // A kind of 0 declares no new variable. The loop then counts an existing INT variable from the
    // enclosing table, and that variable keeps its last value after the loop.
    if (m_kind != 0) {
        m_pLoopVars.reset(new DMIVariable(getVar()));
        m_pLoopVars->define(name, m_kind);
    }
    DMIVariable* variables = loopVariables(context, name);
    if (!variables) return EXEC_DONE;
    // The variable's current type is checked, so a declared kind other than INT fails here.
    if (variables->get(name).getType() != DataType::INT) {
        setScriptErrorMsg(context, "Fehler: FOR-Variable ist kein INT");
        return EXEC_DONE;
    }
    const DataType first = evaluate(context, m_firstId);
    const DataType last = evaluate(context, m_secondId);
    if (first.getType() != DataType::INT || last.getType() != DataType::INT) {
        setScriptErrorMsg(context, "Fehler: FOR-Bereichs-Definition hat falschen Typ");
        return EXEC_DONE;
    }
    ErrorState guard(context);
    // Counted wider than the variable, so a range that ends at the largest
    // INT ends instead of wrapping around.
    const std::int64_t end = last.getInt();
    DMScriptVariableSlot variable(variables, name);
    // Both ends are inclusive: first 1 and last 3 run the body three times, and first 5 with last
    // 4 runs it not at all.
    for (std::int64_t i = first.getInt(); i <= end; ++i) {
        // When the slot exists and still holds an INT, the value is written straight into it.
        // Otherwise the value goes through modify.
        DataType* slot = variable.get();
        if (slot && slot->getType() == DataType::INT)
            *slot = DataType(static_cast<int>(i));
        else
            variables->modify(name, DataType(static_cast<int>(i)));
        const int result = m_pBody->execute(context);
        if (result != EXEC_DONE) return result;
        if (context.stop()) return EXEC_DONE;
    }
    return streamCheck(context);
}

int DMScriptElementFor::executeContainer(DMScriptContext& context) {
    const std::string name = resText(context, m_nameId);
    m_pLoopVars.reset(new DMIVariable(getVar()));
    // Without a declared kind the variable starts as CHAR, and modifyTypeAndValue then sets each
    // element's type and value in turn.
    m_pLoopVars->define(name, m_kind != 0 ? m_kind : static_cast<std::uint8_t>(DataType::CHAR));
    DMIVariable* variables = loopVariables(context, name);
    if (!variables) return EXEC_DONE;
    const DataType value = evaluate(context, m_firstId);
    if (value.getType() != DataType::CONTAINER) {
        setScriptErrorMsg(context, "Fehler: FOR-EACH-Ausdruck ist kein CONTAINER");
        return EXEC_DONE;
    }
    const DMContainerType container = value.getContainer();
    const std::uint16_t size = container.size();
    ErrorState guard(context);
    // Elements are numbered from 1. The test i != 0 ends the loop when i wraps past 65535, so a
    // container of size 65535 still stops after its last element.
    for (std::uint16_t i = 1; i <= size && i != 0; ++i) {
        variables->modifyTypeAndValue(name, container.getConstRef(i));
        const int result = m_pBody->execute(context);
        if (result != EXEC_DONE) return result;
        if (context.stop()) return EXEC_DONE;
    }
    return streamCheck(context);
}

// --- SWITCH_CASE ------------------------------------------------------------

int DMScriptElementSwitchCase::type() const { return DMScriptFactory::TYPE_SWITCH_CASE; }
const char* DMScriptElementSwitchCase::typeName() const { return "SWITCH_CASE"; }

bool DMScriptElementSwitchCase::read(DMScriptFileContext& fileContext) {
    std::uint16_t count = 0;
    if (!readFields(*this, fileContext, {&m_switchId, &count})) return false;
    // A case is its u16 text and at least the type byte of its body.
    if (!fileContext.canHold(count, 3)) return false;
    m_cases.resize(count);
    for (CaseElement& entry : m_cases) {
        if (!fileContext.readU16(entry.m_caseId)) return false;
        entry.m_pBody.reset(readChild(fileContext, false));
        if (fileContext.getInStream().fail()) return false;
    }
    m_pDefault.reset(readChild(fileContext, false));
    return !fileContext.getInStream().fail();
}

int DMScriptElementSwitchCase::execute(DMScriptContext& context) {
    // The switch value is evaluated once. Case texts are evaluated in order, only until the first
    // one that compares equal to it with DataType's ==.
    const DataType value = evaluate(context, m_switchId);
    for (std::size_t i = 0; i < m_cases.size(); ++i) {
        if (!(evaluate(context, m_cases[i].m_caseId) == value)) continue;
        // A case without a body falls through to the next body; past the
        // last case that is the default body.
        for (std::size_t k = i; k < m_cases.size(); ++k)
            if (m_cases[k].m_pBody) return m_cases[k].m_pBody->execute(context);
        break;
    }
    if (m_pDefault) return m_pDefault->execute(context);
    // With no match and no default body, nothing runs.
    return streamCheck(context);
}

// --- TRY --------------------------------------------------------------------

int DMScriptElementTry::type() const { return DMScriptFactory::TYPE_TRY; }
const char* DMScriptElementTry::typeName() const { return "TRY"; }

bool DMScriptElementTry::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext)) return false;
    m_pBody.reset(readChild(fileContext, true));
    return m_pBody != nullptr;
}

int DMScriptElementTry::execute(DMScriptContext& context) {
    // _tryFailed is reset to false before every run, so an earlier failure does not show. Without
    // a local table neither flag is set.
    DMIVariable* variables = defLocalVar(context.getFileContext());
    if (variables) variables->redefineValue("_tryFailed", DataType(false));
    ErrorState guard(context);
    const int errorsBefore = context.errorCount();
    int result = m_pBody->execute(context);
    // The body counts as failed when it aborted or when a reported error set the stop flag. The
    // errors raised inside are then counted as handled, and the text is copied to _tryErrorMsg.
    // The error text and the stop flag are cleared, so the run goes on after the TRY.
    if (result == EXEC_ABORT || context.stop()) {
        context.addHandledErrors(context.errorCount() - errorsBefore);
        if (variables) {
            variables->redefineValue("_tryFailed", DataType(true));
            variables->redefineValue("_tryErrorMsg", DataType(context.scriptErrorMsg()));
        }
        context.clearScriptErrorMsg();
        context.setStop(false);
        // Any other result, EXEC_RETURN included, passes through unchanged.
        result = EXEC_DONE;
    }
    return result;
}

// --- DELETE -----------------------------------------------------------------

int DMScriptElementDelete::type() const { return DMScriptFactory::TYPE_DELETE; }
const char* DMScriptElementDelete::typeName() const { return "DELETE"; }

bool DMScriptElementDelete::read(DMScriptFileContext& fileContext) {
    return readFields(*this, fileContext, {&m_pathId});
}

int DMScriptElementDelete::execute(DMScriptContext& context) {
    Node* node = context.selNode();
    // Path id 0 acts on the selected node itself; any other id is a path relative to that node.
    if (m_pathId) node = resolvePath(context, node, m_pathId);
    if (!node) {
        setScriptErrorMsg(context, "Fehler: DELETE-Knoten nicht gefunden");
        return EXEC_DONE;
    }
    // Deleting the node means calling setDefault on it.
    node->setDefault();
    return streamCheck(context);
}
