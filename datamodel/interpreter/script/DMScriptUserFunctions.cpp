/*
 * Reads the script file's own functions and carries out the CALL_FUNCTION statement. The container
 * reads each function record in file order, owns the function and registers it under its name.
 * CALL_FUNCTION resolves a name through the run context and checks the argument count and block
 * rule against the function's info. It then evaluates the arguments into a one-based array and
 * either stores the return value in "FuncResult" or runs its block with a call table. A defined
 * function binds the arguments into its body block's local table, uses one body copy per recursion
 * level, and is bounded by a depth shared by all script functions.
 */
#include "datamodel/interpreter/script/DMScriptUserFunctions.h"

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptControlElements.h"
#include "datamodel/interpreter/script/DMScriptElementBlock.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMIVariable.h"
#include "services/Encoding.h"

#include <istream>

namespace {

const char* const kCrLf = "\r\n";

// Counts a call as running for as long as the scope lasts.
class RunningScope {
public:
    // The function's own count and the depth shared by all script functions rise together, and the
    // destructor lowers both, so an early return or an exception from the body keeps them
    // balanced.
    RunningScope(std::size_t& running, int& depth) : m_running(running), m_depth(depth) {
        ++m_running;
        ++m_depth;
    }
    ~RunningScope() {
        --m_running;
        --m_depth;
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    std::size_t& m_running;
    int& m_depth;
};

// Detaches and deletes the call table of a call with a block, also when
// the function throws.
class CallTableScope {
public:
    // The new table's parent is the caller's table, so the block after the function sees the
    // caller's variables through the chain; while m_pCallVars is set, the call element's getVar
    // answers this table.
    CallTableScope(std::unique_ptr<DMIVariable>& table, DMIVariable* parent) : m_table(table) {
        m_table.reset(new DMIVariable());
        m_table->setGlobalVar(parent);
    }
    ~CallTableScope() {
        // The parent link is cleared before deletion, and the reset leaves m_pCallVars null, so
        // getVar falls back to the parent's table afterwards.
        m_table->setGlobalVar(nullptr);
        m_table.reset();
    }
    CallTableScope(const CallTableScope&) = delete;
    CallTableScope& operator=(const CallTableScope&) = delete;

private:
    std::unique_ptr<DMIVariable>& m_table;
};

// Id 0 means no text, and an id without a resource string also gives an empty name.
std::string textOf(const DMScriptContext& context, std::uint16_t id) {
    const char* text = id ? context.getResString(id) : nullptr;
    return text ? std::string(text) : std::string();
}

}  // namespace

// --- parameters ---------------------------------------------------------------

DMScriptDefinedFunctionParams::~DMScriptDefinedFunctionParams() = default;

bool DMScriptDefinedFunctionParams::read(DMScriptFileContext& fileContext) {
    // Reset first so that a repeated read does not append to an earlier parameter list.
    m_params.clear();
    m_varArgs = false;
    std::uint16_t count = 0;
    if (!fileContext.readU16(count)) return false;
    // Three bytes a parameter and the flag behind them.
    if (!fileContext.canHold(count, 3)) return false;
    // The entries are sized before reading; a read that fails partway leaves the later entries at
    // their zero defaults.
    m_params.resize(count);
    for (Param& param : m_params)
        if (!fileContext.readU16(param.m_nameId) || !fileContext.readU8(param.m_attribute)) return false;
    std::uint8_t varArgs = 0;
    if (!fileContext.readU8(varArgs)) return false;
    if (varArgs > 1) {
        m_params.clear();
        return false;
    }
    m_varArgs = varArgs == 1;
    return true;
}

// --- one function -------------------------------------------------------------

int DMScriptDefinedFunction::sm_callDepth = 0;

DMScriptDefinedFunction::DMScriptDefinedFunction(std::string name) : m_name(std::move(name)) {}

DMScriptDefinedFunction::~DMScriptDefinedFunction() = default;

bool DMScriptDefinedFunction::read(DMScriptFileContext& fileContext) {
    if (!fileContext.readU8(m_reserved)) return false;
    if (!m_params.read(fileContext)) return false;
    // Script functions never take a block. Every named parameter must be supplied, and only
    // varArgs lifts the upper limit of 1000. Example: two parameters without varArgs accept
    // exactly 2 arguments, so 1 or 3 arguments abort the call.
    m_info.blockRule = 2;
    m_info.minArgs = static_cast<std::int16_t>(m_params.count());
    if (!m_params.hasVarArgs()) m_info.maxArgs = static_cast<std::int16_t>(m_params.count());

    std::istream& in = fileContext.getInStream();
    m_pFileContext = &fileContext;
    // The stream position where the body record starts lets bodyForLevel read the same body again
    // for nested calls.
    m_bodyOffset = static_cast<std::int64_t>(in.tellg());
    // The error text length before the body is read tells an absent body (no new message) from a
    // failed one.
    const std::size_t reported = fileContext.errorMsg().size();
    m_pBody.reset(fileContext.create(nullptr));
    // A missing body is allowed; one that was there but could not be read
    // leaves the file position unknown, so the function is unreadable.
    if (!m_pBody && fileContext.errorMsg().size() != reported) return false;
    return !in.fail();
}

// The value lives in a static shared by every RETURN. Execute clears it before each body runs, so
// a body without RETURN does not report an earlier call's value; a function without a body answers
// whatever the last RETURN left.
DataType DMScriptDefinedFunction::getReturnValue() const { return DMScriptElementReturn::sm_lastReturnValue; }

// Level 0 is the body read with the function. Level n uses m_nestedBodies[n-1], read on demand
// from m_bodyOffset. Example: the first recursive call (level 1) reads one copy, and a call at
// level 3 reads two more, which are kept for later calls.
DMScriptElement* DMScriptDefinedFunction::bodyForLevel(std::size_t level) {
    if (level == 0) return m_pBody.get();
    while (m_nestedBodies.size() < level) {
        // Without a recorded file context and offset no copy can be read.
        if (!m_pFileContext || m_bodyOffset < 0) return nullptr;
        std::istream& in = m_pFileContext->getInStream();
        // The stream is cleared before tellg, because tellg on a failed stream answers -1.
        in.clear();
        const std::streampos resume = in.tellg();
        in.seekg(m_bodyOffset);
        std::unique_ptr<DMScriptElement> copy(m_pFileContext->create(nullptr));
        // Clear again since create may leave fail bits; when the earlier position was unknown (-1)
        // the stream stays where the copy's read ended.
        in.clear();
        if (resume != std::streampos(-1)) in.seekg(resume);
        if (!copy) return nullptr;
        m_nestedBodies.push_back(std::move(copy));
    }
    return m_nestedBodies[level - 1].get();
}

void DMScriptDefinedFunction::bindArguments(DMScriptContext& context, DMIVariable& table, const DataType& arguments) {
    DMContainerType values;
    arguments.get(values);
    // Only a container argument counts; the INVALID value for "no arguments" binds nothing.
    const unsigned n = arguments.getType() == DataType::CONTAINER ? values.size() : 0;
    const unsigned named = m_params.count();
    // The arguments are one-based: parameter i receives element i+1. Example: two parameters and
    // four arguments bind elements 1 and 2 by name, and elements 3 and 4 form varArgs.
    for (unsigned i = 0; i < named && i < n; ++i)
        table.defineValue(textOf(context, m_params.param(static_cast<std::uint16_t>(i)).m_nameId),
                          values.getConstRef(i + 1));
    // varArgs is defined even when no arguments are left over, as an empty list.
    if (m_params.hasVarArgs()) {
        auto* surplus = new DMContainerList();
        DMContainerType list(surplus);
        for (unsigned i = named + 1; i <= n; ++i) *surplus += values.getConstRef(i);
        table.defineValue("varArgs", DataType(list));
    }
}

bool DMScriptDefinedFunction::execute(DMScriptContext& context, DMIVariable&, const DataType& arguments) {
    // A function without a body succeeds at once, binding nothing and not clearing the return
    // value.
    if (!m_pBody) return true;
    // The shared depth counts nesting across all script functions, so mutual recursion is bounded
    // too; it is checked before this call adds itself.
    if (sm_callDepth >= kMaxCallDepth) {
        m_errorMsg = "Fehler: Die Funktion >" + m_name + "< ist zu tief verschachtelt aufgerufen worden.";
        return false;
    }
    // The running count taken before RunningScope raises it is this call's nesting level, so the
    // outermost call uses the original body.
    DMScriptElement* body = bodyForLevel(m_running);
    if (!body) {
        m_errorMsg = "Fehler: Funktion >" + m_name + "< konnte nicht gelesen werden.";
        return false;
    }
    RunningScope running(m_running, sm_callDepth);

    // The body block's own table, without parent: the function sees none
    // of its caller's variables.
    DMIVariable* table = body->defLocalVar(context.getFileContext());
    // A body that is not a block has no table, which is acceptable only when there is nothing to
    // bind.
    if (!table && (m_params.count() > 0 || m_params.hasVarArgs())) {
        m_errorMsg = "Fehler: Der Rumpf der Funktion >" + m_name + "< ist kein Block.";
        return false;
    }
    if (table) bindArguments(context, *table, arguments);

    DMScriptElementReturn::sm_lastReturnValue.del_ptr();
    int result = body->execute(context);
    // A RETURN ends only the function, so the caller sees a normal completion.
    if (result == DMScriptElement::EXEC_RETURN) result = DMScriptElement::EXEC_DONE;
    // A body that did not run its block (a stop flag on entry) would keep
    // the arguments for the next call.
    if (auto* block = dynamic_cast<DMScriptElementBlock*>(body)) block->restoreBlockEnvironment(context);

    if (result != DMScriptElement::EXEC_DONE || context.stop()) m_errorMsg = "Fehler: Ausfuehren des Funktionsrumpfes.";
    return result == DMScriptElement::EXEC_DONE;
}

// --- the file's functions -----------------------------------------------------

DMScriptDefinedFunctionContainer::DMScriptDefinedFunctionContainer() = default;

// The names are unregistered before the member vector deletes the functions they point to.
DMScriptDefinedFunctionContainer::~DMScriptDefinedFunctionContainer() { clear(); }

bool DMScriptDefinedFunctionContainer::read(DMScriptFileContext& fileContext) {
    std::uint16_t count = 0;
    if (!fileContext.readU16(count)) return false;
    // Name, reserved byte, parameter count, flag and the body's type byte.
    if (!fileContext.canHold(count, 7)) return false;
    m_functions.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t nameId = 0;
        if (!fileContext.readU16(nameId)) return false;
        const char* text = fileContext.getResString(nameId);
        const std::string name = text ? text : "";
        // The duplicate check runs before the record is read. A missing resource string gives the
        // empty name, so two such functions also collide.
        if (getFunc(name)) {
            fileContext.appendErrorMsg("Fehler: Der Funktionsname >" + name + "< wurde mehrfach vergeben." + kCrLf);
            return false;
        }
        // The vector owns the function only after registration succeeds; on any earlier failure
        // the unique_ptr deletes it, so the registry never holds a dangling pointer from this
        // loop.
        auto function = std::make_unique<DMScriptDefinedFunction>(name);
        if (!function->read(fileContext)) {
            fileContext.appendErrorMsg("Fehler: Funktion >" + name + "< konnte nicht gelesen werden." + kCrLf);
            return false;
        }
        if (!registerFunction(name, function.get())) {
            fileContext.appendErrorMsg("Fehler: Funktion >" + name + "< konnte nicht registriert werden." + kCrLf);
            return false;
        }
        m_functions.push_back(std::move(function));
    }
    return !fileContext.getInStream().fail();
}

// --- CALL_FUNCTION ------------------------------------------------------------

DMScriptElementCallFunction::~DMScriptElementCallFunction() = default;

int DMScriptElementCallFunction::type() const { return DMScriptFactory::TYPE_CALL_FUNCTION; }

const char* DMScriptElementCallFunction::typeName() const { return "CALL_FUNCTION"; }

bool DMScriptElementCallFunction::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext)) return false;
    std::uint16_t count = 0;
    // Record layout after the common element part: u16 name id, u16 argument count, that many u16
    // expression ids, and a u8 block flag followed by the child block when the flag is non-zero.
    if (!fileContext.readU16(m_nameId) || !fileContext.readU16(count)) return false;
    if (!fileContext.canHold(count, 2)) return false;
    m_argumentIds.resize(count);
    for (std::uint16_t& id : m_argumentIds)
        if (!fileContext.readU16(id)) return false;
    std::uint8_t withBlock = 0;
    if (!fileContext.readU8(withBlock)) return false;
    if (withBlock) {
        m_pBlock.reset(readChild(fileContext, true));
        if (!m_pBlock) return false;
    }
    return !fileContext.getInStream().fail();
}

DMIVariable* DMScriptElementCallFunction::getVar() const {
    return m_pCallVars ? m_pCallVars.get() : DMScriptElement::getVar();
}

DataType DMScriptElementCallFunction::evaluateArguments(DMScriptContext& context, DMIVariable* variables) const {
    // No arguments give the INVALID value that execute expects for "none".
    if (m_argumentIds.empty()) return DataType();
    auto* array = new DMContainerArray(static_cast<std::uint16_t>(m_argumentIds.size()));
    DMContainerType values(array);
    for (std::size_t i = 0; i < m_argumentIds.size(); ++i)
        (*array)[static_cast<unsigned>(i + 1)] = evaluateWith(context, m_argumentIds[i], context.selNode(), variables);
    return DataType(values);
}

int DMScriptElementCallFunction::execute(DMScriptContext& context) {
    const std::string name = resText(context, m_nameId);
    // The name is resolved at run time, so a function registered or read after this statement was
    // read is still found.
    DMScriptFunctionInterface* function = context.getScriptFunction(name);
    if (!function) {
        setScriptErrorMsg(context, "Fehler: Funktion >" + name + "< nicht gefunden.");
        return EXEC_ABORT;
    }
    // A function without info accepts any argument count from 0 to 1000 and may be called with or
    // without a block.
    static const DMScriptFunctionInterface::FunctionInfo kAnyCall;
    const DMScriptFunctionInterface::FunctionInfo* info = function->getFunctionInfo();
    if (!info) info = &kAnyCall;
    const int count = static_cast<int>(m_argumentIds.size());
    if (count > info->maxArgs || count < info->minArgs) {
        setScriptErrorMsg(context, "Fehler: Falsche Anzahl Parameter in Funktion >" + name + "<.");
        return EXEC_ABORT;
    }
    if (info->blockRule == 1 && !m_pBlock) {
        setScriptErrorMsg(context, "Fehler: Die Funktion >" + name + w1252("< benötigt einen Block."));
        return EXEC_ABORT;
    }
    if (info->blockRule == 2 && m_pBlock) {
        setScriptErrorMsg(context,
                          "Fehler: Die Funktion >" + name + "< darf nicht mit einem Block aufgerufen werden.");
        return EXEC_ABORT;
    }

    // The guard clears the stop flag for the call; on leaving, the flag is set again if it was set
    // before the call or became set during it.
    ErrorState guard(context);
    // The caller's table is the local table of the enclosing block, the place where "FuncResult"
    // is left.
    DMIVariable* callerTable = defLocalVar(context.getFileContext());
    // Outside any block there is no table to leave "FuncResult" in; the
    // call then works on a table of its own.
    DMIVariable scratch(getVar());
    DMIVariable& variables = callerTable ? *callerTable : scratch;
    const DataType arguments = evaluateArguments(context, &variables);

    int result;
    if (m_pBlock) {
        // The call table lives across both the function and the block, and is deleted at the end
        // of this branch, even on an exception.
        CallTableScope callTable(m_pCallVars, &variables);
        const bool done = function->execute(context, *m_pCallVars, arguments);
        result = done ? EXEC_DONE : EXEC_ABORT;
        // The block runs only when the function succeeded and set no stop. With a block, no
        // "FuncResult" is written.
        if (done && !context.stop()) result = m_pBlock->execute(context);
    } else {
        result = function->execute(context, variables, arguments) ? EXEC_DONE : EXEC_ABORT;
        // "FuncResult" is written even when the function failed.
        variables.redefineValue("FuncResult", function->getReturnValue());
    }

    if (result != EXEC_DONE || context.stop()) {
        // The function's own reason, when it has one, is reported before the generic line naming
        // the function.
        const std::string reason = function->getErrorMsg();
        if (!reason.empty()) setScriptErrorMsg(context, reason);
        setScriptErrorMsg(context, w1252("Fehler: Ausführen der Funktion >") + name + "<.");
    }
    return result;
}
