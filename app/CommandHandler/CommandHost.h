#pragma once
// What the command framework needs of the application that runs it: a run
// of the command queue after a delay, the evaluation of a command list's
// parameter expressions, and the closing of the start window. The
// application installs its host at start-up; until then the standard host
// does the least each caller needs and says so in the trace where work
// stays undone.

#include "datamodel/values/DataType.h"

#include <string>

class Node;

class CommandHost {
public:
    virtual ~CommandHost();

    // Runs "CommandQueue" once the delay has passed; arming again before
    // the run moves it to the new delay. The standard host has no timer: it
    // writes a trace line, and the posted commands wait for the next run.
    virtual void triggerCommandQueue(int delayMs);
    // The value of an expression at the data-model root with the global
    // interpreter variables; INVALID when it cannot be evaluated. The
    // standard host evaluates without a node.
    virtual DataType interpret(const std::string& expression);
    // The data node at which the parameter text of a command called by
    // name is evaluated: the node of the dialog on screen, else the root of
    // the data model. The standard host has neither and answers null.
    virtual Node* parameterContextNode();
    // Closes and deletes the start window when one is shown. The standard
    // host has none.
    virtual void destroyStartWindow();

    // The installed host, or the standard one.
    static CommandHost& current();
    // Installs a host (not owned) and returns the previous one, null
    // meaning the standard host; null restores the standard host.
    static CommandHost* install(CommandHost* host);
};
