/*
 * Posted commands wait as QPointers in a vector that is read from the cursor m_next. execute
 * drains the vector, including commands posted by the entries it runs. triggerAsync only forwards
 * the delay to the current CommandHost, which decides when execute is called.
 */
#include "app/CommandHandler/CommandCommandQueue.h"

#include "app/CommandHandler/CommandHost.h"
#include "services/Encoding.h"

#include <utility>

CommandCommandQueue::CommandCommandQueue() : Command("CommandQueue", "App") {}

bool CommandCommandQueue::isExecutable() const { return true; }

std::string CommandCommandQueue::getDescription() const {
    static const std::string description = w1252("Führt alle Commands der Command-Queue aus");
    return description;
}

bool CommandCommandQueue::execute() {
    bool result = true;
    while (m_next < m_queue.size()) {
        // Off the queue before it runs: it may delete itself or post more.
        const QPointer<Command> next = std::move(m_queue[m_next++]);
        if (next && next->isExecutable()) {
            const bool answer = next->execute();
            result = result && answer;
        }
    }
    // Cleared only once the cursor has reached the end; clear keeps the vector's capacity for the
    // next posts.
    m_queue.clear();
    m_next = 0;
    return result;
}

void CommandCommandQueue::addCommand(Command* command) { m_queue.emplace_back(command); }

void CommandCommandQueue::triggerAsync(int delayMs) { CommandHost::current().triggerCommandQueue(delayMs); }
