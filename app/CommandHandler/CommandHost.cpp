/*
 * Holds the standard CommandHost's fallbacks and the installed-host pointer: current hands out the
 * installed host if one is set, else a function-local standard instance built on first use.
 */
#include "app/CommandHandler/CommandHost.h"

#include "app/CommandHandler/CommandTrace.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "services/Encoding.h"

namespace {

// Not owned; install swaps it and returns the old one, so a caller can put it back.
CommandHost* installedHost = nullptr;

}  // namespace

CommandHost::~CommandHost() = default;

void CommandHost::triggerCommandQueue(int delayMs) {
    traceCommand("CommandQueue: kein Zeitgeber der Anwendung, der Lauf nach " + std::to_string(delayMs) +
                 w1252(" ms entfällt; die Commands warten auf den nächsten Lauf."));
}

DataType CommandHost::interpret(const std::string& expression) {
    DMInterpreter interpreter;
    return interpreter.interpret(expression.c_str(), nullptr);
}

Node* CommandHost::parameterContextNode() { return nullptr; }

void CommandHost::destroyStartWindow() {}

CommandHost& CommandHost::current() {
    static CommandHost standard;
    return installedHost ? *installedHost : standard;
}

CommandHost* CommandHost::install(CommandHost* host) {
    CommandHost* previous = installedHost;
    installedHost = host;
    return previous;
}
