#pragma once
// The base of long jobs that the application's idle processing runs in
// slices of a fixed number of milliseconds, so the user interface stays
// responsive between them. Each execute() runs steps until the job is done
// (true) or the slice is used up (false; the next call goes on). A step
// that has begun always runs to its end, so steps must be short.

#include "app/CommandHandler/Command.h"

class CommandTimeSliced : public Command {
public:
    // A slice shorter than 1 ms is taken as 1 ms.
    CommandTimeSliced(const std::string& name, const std::string& plugInName, int sliceMs);

    bool isExecutable() const override;
    // 0 while a job runs, else 1.
    int getState() const override;
    bool execute() override;

    int getSliceMs() const { return m_sliceMs; }

protected:
    // One step; true when the job is complete after it.
    virtual bool executeMacroCommand() = 0;
    // Prepares a job; its time counts toward the first slice.
    virtual void preExecute() = 0;
    // Ends a job.
    virtual void postExecute() = 0;

private:
    int m_sliceMs;
    bool m_running = false;
};
