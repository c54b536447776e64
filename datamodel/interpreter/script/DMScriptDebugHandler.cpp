/*
 * Holds the script debugger's state: the break point list, debug mode, the element where a run is
 * halted, and the last composed debug text. checkDebugBreak decides whether to stop at a file and
 * line, switching debug mode on at a break point. StoreHaltedState records the halted context and
 * elements for its lifetime. sendDebugData turns the current node and variables into text. The
 * base class keeps that text in m_lastDebugText, while the callback variant passes it to a
 * registered C callback, whose default handler writes it to the platform debug output.
 */
#include "datamodel/interpreter/script/DMScriptDebugHandler.h"

#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/Node.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"
#include "services/DMStringFunctions.h"

#include <sstream>

namespace {
// The separator line placed before and after the variable dump in composeDebugText.
const std::string kRule(26, '-');

std::string comparableName(const std::string& file) {
    // Only the name and extension parts of DMFileName take part, lowercased, so "Main.DMS" and
    // "main.dms" compare equal.
    const DMFileName name(file);
    std::string part = name.m_fileName;
    if (!name.m_extension.empty()) part += std::string(1, DMFileName::sm_extensionChar) + name.m_extension;
    return DMStringFunctions::lower(part);
}

std::string variablesText(DMIVariable* variables) {
    // No variable block gives an empty text, which composeDebugText prints as nothing between the
    // rules.
    if (!variables) return std::string();
    std::ostringstream out;
    variables->print(out);
    return out.str();
}
}  // namespace

// --- BreakPointSpec ---------------------------------------------------------

std::string DMScriptDebugHandler::BreakPointSpec::asString() const {
    return m_fileName + " -#" + DMStringFunctions::intToString(m_line);
}

bool DMScriptDebugHandler::BreakPointSpec::operator==(const BreakPointSpec& other) const {
    // Lines are compared first, so file names are only normalised when the lines match.
    return m_line == other.m_line && comparableName(m_fileName) == comparableName(other.m_fileName);
}

// --- StoreHaltedState -------------------------------------------------------

DMScriptDebugHandler::StoreHaltedState::StoreHaltedState(DMScriptDebugHandler* handler, DMScriptContext* context,
                                                         DMScriptElement* element, DMScriptElement* second)
    : m_pHandler(handler) {
    // A null handler makes the guard do nothing. Otherwise the halted state lasts exactly as long
    // as this object.
    if (m_pHandler) m_pHandler->enterHaltedState(context, element, second);
}

DMScriptDebugHandler::StoreHaltedState::~StoreHaltedState() {
    if (m_pHandler) m_pHandler->leaveHaltedState();
}

// --- DMScriptDebugHandler ---------------------------------------------------

DMScriptDebugHandler::~DMScriptDebugHandler() = default;

void DMScriptDebugHandler::debugStart() { m_debugMode = true; }

void DMScriptDebugHandler::debugStop() { m_debugMode = false; }

bool DMScriptDebugHandler::handleScriptDebug(const std::string&, int, Node*, DMIVariable*) { return true; }

void DMScriptDebugHandler::setFileBreakPoint(const std::string& file, int line) {
    // Duplicates are appended as they come, and getNumberOfBreakPoints counts them.
    m_breakPoints.push_back(BreakPointSpec{file, line});
}

bool DMScriptDebugHandler::clearBreakPoint(const std::string&, int) { return false; }

void DMScriptDebugHandler::clearBreakPoints() { m_breakPoints.clear(); }

int DMScriptDebugHandler::getNumberOfBreakPoints() const { return static_cast<int>(m_breakPoints.size()); }

std::string DMScriptDebugHandler::getBreakPointString(int) const { return std::string(); }

bool DMScriptDebugHandler::handleScriptDebugForDMScript(DMScriptContext&, DMScriptElement*, DMScriptElement*) {
    return true;
}

void DMScriptDebugHandler::sendDebugData(const std::string& file, int line, Node* node, DMIVariable* variables) {
    const std::string nodeText = node ? node->getVQName().asString() : std::string("Kein Knoten vorhanden");
    m_lastDebugText = composeDebugText(file, line, nodeText, variablesText(variables));
}

bool DMScriptDebugHandler::checkDebugBreak(const std::string& file, int line) {
    // Once debug mode is on, every checked line stops, whether or not it holds a break point.
    if (m_debugMode) return true;
    if (!isBreakPoint(file, line)) return false;
    // Reaching a break point switches debug mode on, so the run stops at each following line until
    // debugStop.
    debugStart();
    return true;
}

bool DMScriptDebugHandler::isBreakPoint(const std::string&, int) const { return false; }

void DMScriptDebugHandler::enterHaltedState(DMScriptContext* context, DMScriptElement* element,
                                            DMScriptElement* second) {
    m_pHaltedContext = context;
    m_pHaltedElement = element;
    m_pSecondElement = second;
    m_halted = true;
}

void DMScriptDebugHandler::leaveHaltedState() {
    m_pHaltedContext = nullptr;
    m_pHaltedElement = nullptr;
    m_pSecondElement = nullptr;
    m_halted = false;
}

std::string DMScriptDebugHandler::composeDebugText(const std::string& file, int line, const std::string& nodeText,
                                                   const std::string& variablesText) {
    return file + " " + DMStringFunctions::intToString(line) + "\n" + "Aktueller Knoten: " + nodeText + "\n" +
           kRule + "\n" + variablesText + (variablesText.empty() || variablesText.back() == '\n' ? "" : "\n") +
           kRule + "\n";
}

// --- DMScriptDebugHandlerProvidingCallbackFunction --------------------------

DMScriptDebugHandlerProvidingCallbackFunction::Callback
DMScriptDebugHandlerProvidingCallbackFunction::setScriptDebugHandler(Callback callback) {
    // The previous callback is returned so a caller can restore it. A null callback turns sending
    // off.
    const Callback previous = m_callback;
    m_callback = callback;
    return previous;
}

void DMScriptDebugHandlerProvidingCallbackFunction::sendDebugData(const std::string& file, int line, Node* node,
                                                                  DMIVariable* variables) {
    if (!m_callback) return;
    const std::string nodeText = node ? node->getVQName().asString() : std::string("Kein Knoten vorhanden.");
    // Placeholder texts stand in for a missing node or variable block, so the callback always
    // receives non-null strings.
    const std::string varText = variables ? variablesText(variables) : std::string("Keine Variablen definiert.");
    m_callback(file.c_str(), line, nodeText.c_str(), varText.c_str());
}

void DMScriptDebugHandlerProvidingCallbackFunction::defaultScriptDebugInfoHandler(const char* file, int line,
                                                                                  const char* nodeText,
                                                                                  const char* variablesText) {
    // Null pointers count as empty texts, so the handler can be called with any of them missing.
    const std::string text = composeDebugText(file ? file : "", line, nodeText ? nodeText : "",
                                              variablesText ? variablesText : "");
    CrossPlatformApi::outputDebugString(text.c_str());
}
