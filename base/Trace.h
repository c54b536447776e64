#pragma once
// The process-wide trace dispatcher: code that traces hands a line and its
// trace group here; a line whose group passes the dispatcher's filter goes
// to every strategy, which applies its own filter and writes it.
//
// Tracing is safe from several threads: the strategy set and the filter are
// guarded by a lock, and each strategy serialises its own writes.

#include "base/Filter.h"
#include "base/RefCounted.h"
#include "base/TraceStrategy.h"

#include <mutex>
#include <set>

class cTrace {
public:
    // Created on first use, destroyed at process exit (which closes and
    // trims the log files of the strategies still held).
    static cTrace& theInstance();

    cTrace(const cTrace&) = delete;
    cTrace& operator=(const cTrace&) = delete;
    virtual ~cTrace();

    // Adding a strategy that is already there changes nothing.
    void add(const cRef<cTraceStrategy>& strategy);
    void remove(const cRef<cTraceStrategy>& strategy);
    void clear();

    // An empty filter reference lets only the override group through.
    void setFilter(const cRef<cFilter<int> >& filter);
    cRef<cFilter<int> > getFilter() const;

    // False without a filter; else true for the override group and for a
    // group the filter passes.
    bool isGroupActive(int group) const;

    void trace(const char* text, int group);

private:
    cTrace();

    typedef std::set<cRef<cTraceStrategy> > StrategySet;

    // Recursive, so that a strategy that traces while it ends cannot
    // deadlock the dispatcher.
    mutable std::recursive_mutex m_mutex;
    StrategySet m_strategies;
    cRef<cFilter<int> > m_filter;
};
