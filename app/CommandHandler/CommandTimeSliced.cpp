/*
 * Runs a job in time slices. Each execute prepares a job only if none is running, then steps until
 * a step reports completion, which ends the job and returns true, or until the slice's
 * milliseconds are spent.
 */
#include "app/CommandHandler/CommandTimeSliced.h"

#include <QElapsedTimer>

#include <algorithm>

CommandTimeSliced::CommandTimeSliced(const std::string& name, const std::string& plugInName, int sliceMs)
    : Command(name, plugInName), m_sliceMs(std::max(sliceMs, 1)) {}

bool CommandTimeSliced::isExecutable() const { return true; }

int CommandTimeSliced::getState() const { return m_running ? 0 : 1; }

bool CommandTimeSliced::execute() {
    QElapsedTimer stopwatch;
    stopwatch.start();
    if (!m_running) preExecute();
    m_running = true;
    // Time is checked only between steps, so a slice can overrun by one step.
    while (stopwatch.elapsed() < m_sliceMs) {
        m_running = !executeMacroCommand();
        if (!m_running) {
            postExecute();
            return true;
        }
    }
    return false;
}
