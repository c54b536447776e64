#pragma once
// Runs a registered command by name with its parameters given as text, for
// code that does not know the command: the developers' command window, and
// a message channel between programs through the message "CallCommand",
// whose content is written like a call, a name followed by bracketed
// parameters: FileSave() or OpenUrl("https://example.org").
//
// The command never runs inside the call: it is posted to "CommandQueue",
// a clonable command with parameters as a clone "<name>_temp" followed by
// the clean-up command that deletes the clone, and the queue is armed.
//
// No message channel is connected. One that is connected later must be a
// per-user local socket in a folder only the user may enter that checks the
// peer's user id, deliver on the GUI thread, and pass its verdict on the
// sender to processMessage: the caller never infers it from the window id.

#include <QObject>
#include <QString>

#include <string>

class Command;
class DataType;

class CommandCaller : public QObject {
    Q_OBJECT

public:
    // Results of call.
    enum CallResult { Posted = 0, UnknownCommand = 10, NoCommandQueue = 20, NotCloned = 30 };
    // Answers of processMessage to the channel.
    enum IpcAnswer {
        IpcDone = 10,
        IpcNotHandled = 11,
        IpcBadCommand = 13,
        IpcNoQueue = 14,
        IpcFailed = 100,
    };

    // The process's caller, made on the first call.
    static CommandCaller* theInstance();

    // The message's name and explanation for registering it with a channel.
    QString getIpcCommandMessageName() const;
    QString getIpcCommandMessageExplain() const;

    // Posts the command (or its clone with the evaluated parameters) and
    // arms the queue; a CallResult. Parameters given for a command that
    // makes no clones are not used.
    int call(const QString& commandName, const QString& parameters);

    // Splits "name(parameters)": the name is the text before the first "(",
    // the parameters run to the second "(" or the end, every ")" removed.
    // 13 when the name is empty or there is no "(", else 0.
    static int splitMessageContent(const QString& content, QString& name, QString& parameters);
    static int translateToIpcError(int callResult);

    // The parameter text as the value a clone is made with: the comma
    // separated expressions evaluated at the host's context node; INVALID
    // for none, the value for one, a list for several. Texts are
    // Windows-1252.
    static DataType evaluateParameters(const std::string& parameterText);
    // A new clone "<name>_temp" of the command with the parameters, owned
    // by the caller; null when the command makes none with them.
    static Command* makeTemporaryClone(Command& command, const std::string& parameterText);

public slots:
    // Handles one message of a channel; an IpcAnswer. Only a sender that
    // the channel has verified as a process of the same user is served.
    virtual int processMessage(const QString& msgName, const QString& msgContent, quintptr senderWinId,
                               bool senderVerified);

private:
    CommandCaller() = default;
};
