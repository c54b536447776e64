/*
 * Runs commands by name on request from another process. processMessage takes a message of the
 * form Name(parameters) and splits it. call then looks the command up in the registry and posts it
 * to the registered CommandQueue, which runs it about 10 ms later, and the numeric result is
 * mapped to an IPC code. A clonable command called with parameters runs as a temporary clone,
 * followed in the queue by a command that deletes it.
 */
#include "app/CommandHandler/CommandCaller.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandDeleteCommands.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

namespace {

constexpr int kQueueDelayMs = 10;

}  // namespace

CommandCaller* CommandCaller::theInstance() {
    // Created on the first call and never deleted.
    static CommandCaller* const instance = new CommandCaller;
    return instance;
}

QString CommandCaller::getIpcCommandMessageName() const { return QStringLiteral("CallCommand"); }

QString CommandCaller::getIpcCommandMessageExplain() const {
    return QStringLiteral("Message zum Aufruf eines JVX Commands");
}

DataType CommandCaller::evaluateParameters(const std::string& parameterText) {
    // A fresh interpreter: no variables of an earlier evaluation leak in.
    DMInterpreter interpreter;
    return interpreter.containerFromParamList(parameterText.c_str(), CommandHost::current().parameterContextNode(),
                                              nullptr, true);
}

Command* CommandCaller::makeTemporaryClone(Command& command, const std::string& parameterText) {
    DataType parameters = evaluateParameters(parameterText);
    // The clone is named after the command plus "_temp", so Foo gives Foo_temp.
    return command.clone(command.getName() + "_temp", &parameters);
}

int CommandCaller::call(const QString& commandName, const QString& parameters) {
    CommandRegistry* registry = CommandRegistry::theInstance();
    Command* command = registry->getCommand(Encoding::fromQString(commandName));
    if (!command) return UnknownCommand;
    auto* queue = dynamic_cast<CommandCommandQueue*>(registry->getCommand("CommandQueue"));
    if (!queue) return NoCommandQueue;

    // A command that is not clonable, or is called without parameters, is queued itself, and any
    // parameters are dropped.
    if (command->isClonable() && !parameters.isEmpty()) {
        Command* clone = makeTemporaryClone(*command, Encoding::fromQString(parameters));
        if (!clone) return NotCloned;
        auto* cleanUp = new CommandDeleteCommands;
        cleanUp->addCommand(clone);
        // The clean-up follows the clone in the queue, so the clone is deleted only after it has
        // run.
        queue->addCommand(clone);
        queue->addCommand(cleanUp);
    } else {
        queue->addCommand(command);
    }
    // Posted only means queued; the command's own result is not reported.
    queue->triggerAsync(kQueueDelayMs);
    return Posted;
}

int CommandCaller::splitMessageContent(const QString& content, QString& name, QString& parameters) {
    const int open = content.indexOf(QLatin1Char('('));
    name = content.left(open);
    if (name.isEmpty() || open < 0) return IpcBadCommand;
    const int secondOpen = content.indexOf(QLatin1Char('('), open + 1);
    // The parameters run from after the first '(' to just before a second one, with every ')'
    // removed: "Foo(1,2)" gives the name Foo and the parameters 1,2.
    parameters = content.mid(open + 1, secondOpen < 0 ? -1 : secondOpen - open - 1);
    parameters.remove(QLatin1Char(')'));
    return 0;
}

int CommandCaller::translateToIpcError(int callResult) {
    switch (callResult) {
    case Posted:
        return IpcDone;
    case UnknownCommand:
    case 11:
        return IpcBadCommand;
    case NoCommandQueue:
        return IpcNoQueue;
    default:
        return IpcFailed;
    }
}

int CommandCaller::processMessage(const QString& msgName, const QString& msgContent, quintptr /*senderWinId*/,
                                  bool senderVerified) {
    // A window id proves nothing about who sent it; only the channel can.
    if (!senderVerified) return IpcNotHandled;
    QString name;
    QString parameters;
    // Splitting comes before the name check, so malformed content gets IpcBadCommand whatever the
    // message name.
    if (const int split = splitMessageContent(msgContent, name, parameters)) return split;
    if (msgName != getIpcCommandMessageName()) return IpcNotHandled;
    return translateToIpcError(call(name, parameters));
}
