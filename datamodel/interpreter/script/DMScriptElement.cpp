/*
 * Gives every statement its shared behaviour: skipping the debug field when reading, walking up
 * the parent chain for variable tables and the enclosing block, routing messages and evaluating
 * expressions stored as string ids. Reading goes through readChild, which has the file context
 * create the next record with this element as parent. Running goes through evaluate and
 * evaluateWith, which fetch the expression text from the run-time context and hand it to an
 * interpreter.
 */
#include "datamodel/interpreter/script/DMScriptElement.h"

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "services/CrossPlatformApi.h"
#include "services/DMStringFunctions.h"

#include <istream>
#include <ostream>

DMScriptElement::ErrorState::ErrorState(DMScriptContext& context)
    : m_context(context), m_wasStopped(context.stop()) {
    // Without this reset, a statement that checks stop() first, as a block does, would skip its
    // work because of an error raised before the guard.
    m_context.setStop(false);
}

DMScriptElement::ErrorState::~ErrorState() {
    // This never clears the flag, so a stop raised inside the guarded code survives whether or not
    // one was set before.
    if (m_wasStopped) m_context.setStop(true);
}

DMScriptElement::DMScriptElement(DMScriptElement* parent) : m_pParent(parent) {}

DMScriptElement::~DMScriptElement() = default;

int DMScriptElement::type() const { return DMScriptFactory::TYPE_NONE; }

const char* DMScriptElement::typeName() const { return "Base"; }

bool DMScriptElement::read(DMScriptFileContext& fileContext) {
    std::istream& in = fileContext.getInStream();
    if (fileContext.hasDebugInfo()) {
        // The reader only moves past these bytes so that the element's own fields start at the
        // right position.
        in.ignore(4);
        // ignore stops at the end without failing; a cut debug field is a
        // cut record all the same.
        if (in.gcount() < 4) in.setstate(std::ios::failbit);
    }
    // This is also false for a stream that had already failed on entry, so derived readers can
    // stop at the first false.
    return !in.fail();
}

// The walk ends at the first element up the chain that overrides this, such as a block with
// locals, or with null at an element without a parent.
DMIVariable* DMScriptElement::getVar() const { return m_pParent ? m_pParent->getVar() : nullptr; }

DMIVariable* DMScriptElement::defLocalVar(DMScriptFileContext* fileContext) {
    return m_pParent ? m_pParent->defLocalVar(fileContext) : nullptr;
}

DMScriptElementBlock* DMScriptElement::getParentBlock() {
    return m_pParent ? m_pParent->getParentBlock() : nullptr;
}

std::string DMScriptElement::dbgStr(const DMScriptFileContext&) const { return std::string(); }

std::string DMScriptElement::dbgStr(const DMScriptContext&) const { return std::string(); }

void DMScriptElement::setScriptErrorMsg(DMScriptContext& context, const std::string& text) const {
    context.setScriptErrorMsg(dbgStr(context) + text);
}

void DMScriptElement::setScriptErrorMsg(DMScriptFileContext& fileContext, const std::string& text) const {
    fileContext.appendErrorMsg(dbgStr(fileContext) + text + "\r\n");
}

DMScriptElement* DMScriptElement::readChild(DMScriptFileContext& fileContext, bool required) {
    // Comparing the error text's length with this value afterwards shows whether a nested reader
    // already reported the failure.
    const std::size_t reported = fileContext.errorMsg().size();
    DMScriptElement* child = fileContext.create(this);
    if (child || !required) return child;
    // A cut or unreadable record was reported where it failed; here only
    // a child that is not there at all.
    if (fileContext.errorMsg().size() == reported && !fileContext.getInStream().fail())
        setScriptErrorMsg(fileContext, std::string("Fehler: Dem Element >") + typeName() +
                                           "< fehlt ein Unterelement (Typ " +
                                           DMStringFunctions::intToString(fileContext.lastElementType()) + ").");
    return nullptr;
}

std::string DMScriptElement::resText(const DMScriptContext& context, std::uint16_t id) {
    const char* text = id ? context.getResString(id) : nullptr;
    return text ? std::string(text) : std::string();
}

DataType DMScriptElement::evaluateWith(DMScriptContext& context, std::uint16_t id, Node* baseNode,
                                       DMIVariable* variables) {
    const char* text = id ? context.getResString(id) : nullptr;
    if (!text || !*text) return DataType();
    // An idle interpreter of the context is reused when there is one; otherwise an Expression is
    // built over the schema context, the base node and the table.
    DMInterpreter* shared = context.idleInterpreter();
    if (!shared) return Expression(context.getSchemaContext(), baseNode, variables, text);
    DataType value;
    shared->interpret(value, text, baseNode, variables);
    return value;
}

DataType DMScriptElement::evaluate(DMScriptContext& context, std::uint16_t id) const {
    return evaluateWith(context, id, context.selNode(), getVar());
}

int DMScriptElement::streamCheck(const DMScriptContext& context) {
    return (context.getInStream().fail() || context.getOutStream().fail()) ? EXEC_ABORT : EXEC_DONE;
}

void AssertTypeSize_DMScriptElement::assertTypeSize(std::size_t sizeSeenByCaller) {
    static int numCalls = 0;
    // This counts every call, matching or not, so a message shows how many checks had run up to
    // and including the mismatching one.
    ++numCalls;
    if (sizeSeenByCaller == sizeof(DMScriptElement)) return;
    const std::string text = "numCalls = " + DMStringFunctions::intToString(numCalls) +
                             " size = " + DMStringFunctions::intToString(static_cast<int>(sizeSeenByCaller)) +
                             " sizeof(DMScriptElement) = " +
                             DMStringFunctions::intToString(static_cast<int>(sizeof(DMScriptElement))) + "\n";
    CrossPlatformApi::outputDebugString(text.c_str());
}
