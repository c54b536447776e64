/*
 * Implements the recording observer declared in the header: each callback turns its arguments into
 * a short text, and record appends that text to events and then calls onEvent if one is set. only
 * filters the stored texts by their leading kind word, so a caller can look at one kind of event.
 */
#include "RecordingObserver.h"

#include "app/Navigation/TDLNode.h"

#include <utility>

std::string nameOf(const cTDLNode* node) { return node ? node->GetNodeNameID() : "-"; }

RecordingObserver::RecordingObserver(std::uint32_t priority, std::string text) : label(std::move(text)) {
    m_priority = priority;
}

void RecordingObserver::NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) {
    // The flag is written as 1 or 0, e.g. "NodeChanged - > T2 1" for a change from null to T2.
    record("NodeChanged " + nameOf(previous) + " > " + nameOf(current) + (flag ? " 1" : " 0"));
}

std::vector<std::string> RecordingObserver::only(const std::string& kind) const {
    std::vector<std::string> matching;
    for (const std::string& event : events)
        if (event.compare(0, kind.size(), kind) == 0) matching.push_back(event);
    return matching;
}

void RecordingObserver::note(const char* kind, cTDLNode* node) { record(std::string(kind) + " " + nameOf(node)); }

void RecordingObserver::record(const std::string& event) {
    events.push_back(event);
    if (onEvent) onEvent(event);
}
