/*
 * The base strategy filters each line under its own mutex, masks its secrets and hands it to the
 * subclass's TraceImplementation; the debug-output strategy writes it with a line feed.
 */
#include "base/TraceStrategy.h"

#include "base/TraceSecrets.h"
#include "services/CrossPlatformApi.h"

#include <string>

cTraceStrategy::cTraceStrategy() : m_filter(new cFilterPassAll<int>) {}

cTraceStrategy::cTraceStrategy(const cRef<cFilter<int> >& filter) : m_filter(filter) {}

cTraceStrategy::~cTraceStrategy() = default;

void cTraceStrategy::Trace(const char* text, int group)
{
    // The lock spans the filter check and the write, so TraceImplementation of one strategy never
    // runs twice at once.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (group != OverrideGroup && (m_filter.GetPtr() == nullptr || !m_filter->Pass(group)))
        return;
    // A null text that passes the filter is written as an empty line.
    const std::string line = TraceSecrets::mask(text ? text : "");
    TraceImplementation(line.c_str());
}

void cTraceStrategy::SetFilter(const cRef<cFilter<int> >& filter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filter = filter;
}

cRef<cFilter<int> > cTraceStrategy::GetFilter() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filter;
}

cTraceToDebugWin::cTraceToDebugWin() = default;

cTraceToDebugWin::cTraceToDebugWin(const cRef<cFilter<int> >& filter) : cTraceStrategy(filter) {}

void cTraceToDebugWin::TraceImplementation(const char* text)
{
    // One call per line, so lines of several processes on one terminal
    // do not interleave within a line.
    const std::string line = std::string(text) + '\n';
    CrossPlatformApi::outputDebugString(line.c_str());
}
