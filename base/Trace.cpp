#include "base/Trace.h"

cTrace& cTrace::theInstance()
{
    static cTrace instance;
    return instance;
}

cTrace::cTrace() : m_filter(new cFilterPassAll<int>) {}

cTrace::~cTrace() = default;

void cTrace::add(const cRef<cTraceStrategy>& strategy)
{
    if (strategy.GetPtr() == nullptr) return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_strategies.insert(strategy);
}

void cTrace::remove(const cRef<cTraceStrategy>& strategy)
{
    // The caller's reference keeps the strategy alive past the lock.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_strategies.erase(strategy);
}

void cTrace::clear()
{
    StrategySet released;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        released.swap(m_strategies);
    }
    // Strategies that end here close and trim their files outside the lock,
    // so tracing elsewhere does not wait for that.
}

void cTrace::setFilter(const cRef<cFilter<int> >& filter)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_filter = filter;
}

cRef<cFilter<int> > cTrace::getFilter() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_filter;
}

bool cTrace::isGroupActive(int group) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_filter.GetPtr() == nullptr) return false;
    return group == cTraceStrategy::OverrideGroup || m_filter->Pass(group);
}

void cTrace::trace(const char* text, int group)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (group != cTraceStrategy::OverrideGroup && (m_filter.GetPtr() == nullptr || !m_filter->Pass(group)))
        return;
    // Walked by const reference: copying the references would change their
    // counts, which are not made for several threads. Only the set's
    // elements are const, not the strategies they hold.
    for (const cRef<cTraceStrategy>& strategy : m_strategies)
        const_cast<cTraceStrategy*>(strategy.GetPtr())->Trace(text, group);
}
