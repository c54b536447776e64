/*
 * TraceRecorder captures trace lines. Its constructor saves the current filter, installs one that
 * passes only the command trace group, and adds a strategy that stores each line. The destructor
 * removes the strategy and restores the saved filter.
 */
#include "CommandTestDoubles.h"

#include "app/CommandHandler/CommandTrace.h"
#include "base/Filter.h"

namespace commandtest {

class TraceRecorder::Strategy : public cTraceStrategy {
public:
    std::vector<std::string> lines;

protected:
    void TraceImplementation(const char* text) override { lines.push_back(text); }
};

TraceRecorder::TraceRecorder()
    : m_previousFilter(cTrace::theInstance().getFilter()), m_strategy(new Strategy) {
    cTrace::theInstance().setFilter(new cFilterPassMatched<int>({kCommandTraceGroup}));
    cTrace::theInstance().add(m_strategy);
}

TraceRecorder::~TraceRecorder() {
    cTrace::theInstance().remove(m_strategy);
    cTrace::theInstance().setFilter(m_previousFilter);
}

const std::vector<std::string>& TraceRecorder::lines() const {
    return static_cast<const Strategy*>(m_strategy.GetPtr())->lines;
}

}  // namespace commandtest
