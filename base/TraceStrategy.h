#pragma once
// A trace strategy is one output of the trace dispatcher: it passes a line
// through its own group filter and writes it somewhere.
//
// Lines may be traced from several threads: each strategy serialises its
// filter check and its write with a mutex of its own. Secret values of
// key=value pairs are masked before any output sees them (TraceSecrets.h).

#include "base/Filter.h"
#include "base/RefCounted.h"

#include <mutex>

class cTraceStrategy : public virtual cRefCounted {
public:
    // A line of this group passes every filter.
    static constexpr int OverrideGroup = 2147483647;

    // Without a filter the strategy passes every group.
    cTraceStrategy();
    explicit cTraceStrategy(const cRef<cFilter<int> >& filter);
    cTraceStrategy(const cTraceStrategy&) = delete;
    cTraceStrategy& operator=(const cTraceStrategy&) = delete;
    virtual ~cTraceStrategy();

    // Writes the text when the group is the override group or passes the
    // filter; an empty filter reference passes no other group.
    virtual void Trace(const char* text, int group);

    void SetFilter(const cRef<cFilter<int> >& filter);
    cRef<cFilter<int> > GetFilter() const;

protected:
    // Writes one line that passed the filter, its secrets already masked.
    virtual void TraceImplementation(const char* text) = 0;

private:
    mutable std::mutex m_mutex;
    cRef<cFilter<int> > m_filter;
};

// Writes each line, followed by a line feed, to the debug output.
class cTraceToDebugWin : public virtual cTraceStrategy {
public:
    cTraceToDebugWin();
    explicit cTraceToDebugWin(const cRef<cFilter<int> >& filter);

protected:
    void TraceImplementation(const char* text) override;
};
