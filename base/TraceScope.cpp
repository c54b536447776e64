/*
 * Keeps one nesting counter per trace group in a map guarded by a mutex; each constructor raises
 * its group's counter, each destructor lowers it, and getIndent turns the counter into blanks.
 */
#include "base/TraceScope.h"

#include <map>
#include <mutex>

namespace {

struct Levels {
    std::mutex mutex;
    std::map<int, unsigned> m_levels;
};

// Made on first use, so scopes opened while other statics are constructed
// find it ready.
Levels& levels()
{
    static Levels instance;
    return instance;
}

}  // namespace

cTraceScope::cTraceScope(int group) : m_group(group)
{
    Levels& l = levels();
    std::lock_guard<std::mutex> lock(l.mutex);
    ++l.m_levels[group];
}

cTraceScope::~cTraceScope()
{
    Levels& l = levels();
    std::lock_guard<std::mutex> lock(l.mutex);
    unsigned& level = l.m_levels[m_group];
    if (level > 0) --level;
}

unsigned cTraceScope::getLevel(int group)
{
    Levels& l = levels();
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.m_levels[group];
}

std::string cTraceScope::getIndent(int group)
{
    // For example level 3 gives six blanks; a group never scoped gives none.
    return std::string(2 * std::size_t(getLevel(group)), ' ');
}
