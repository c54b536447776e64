#pragma once
// Counts, per trace group, how deeply traced operations are nested, so that
// their lines can be indented two blanks per level. A scope object raises
// its group's level for its lifetime. The levels may be used from several
// threads; they are shared by all threads of the process.

#include <string>

class cTraceScope {
public:
    explicit cTraceScope(int group);
    cTraceScope(const cTraceScope&) = delete;
    cTraceScope& operator=(const cTraceScope&) = delete;
    virtual ~cTraceScope();

    // 0 for a group that has no open scope.
    static unsigned getLevel(int group);
    // Two blanks per level.
    static std::string getIndent(int group);

private:
    int m_group;
};
