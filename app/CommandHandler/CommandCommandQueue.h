#pragma once
// "CommandQueue": commands that code must not run inside the current event
// wait here, in posting order, until the application runs the queue from
// its timer. To post: look the queue up in the registry, addCommand each
// command in the order they must run, then triggerAsync (as a rule 10 ms).
//
// The queue owns none of its entries: a registered command stays the
// registry's, and a command made for one run is followed by a
// CommandDeleteCommands holding it. An entry deleted before its turn (a
// command replaced in the registry or removed with its group) reads as null
// and is dropped.

#include "app/CommandHandler/Command.h"

#include <QPointer>

#include <vector>

class CommandCommandQueue : public Command {
public:
    CommandCommandQueue();

    bool isExecutable() const override;
    std::string getDescription() const override;
    // Runs until the queue is empty: each entry is taken off before it runs
    // (so it may delete itself), an entry that is gone or not executable is
    // dropped, and commands posted meanwhile run in the same call. True
    // unless an entry that ran answered false.
    bool execute() override;

    void addCommand(Command* command);
    // Asks the application to run the queue once the delay has passed.
    void triggerAsync(int delayMs);

    // The entries still waiting.
    std::size_t size() const { return m_queue.size() - m_next; }

private:
    // First in, first out: m_next is the entry whose turn is next. The
    // storage is kept from run to run, so posting allocates nothing once the
    // queue has held as many entries before.
    std::vector<QPointer<Command>> m_queue;
    std::size_t m_next = 0;
};
