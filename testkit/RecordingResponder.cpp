/*
 * Answers each box from a queue of scripted answers, first in first out, and records every
 * request, including unanswered ones, which get 0.
 */
#include "testkit/RecordingResponder.h"

#include <algorithm>

namespace testkit {

RecordingResponder::RecordingResponder() : m_previous(UserInteraction::setResponder(this)) {}

RecordingResponder::~RecordingResponder() { UserInteraction::setResponder(m_previous); }

void RecordingResponder::answerWith(const std::string& buttonText) {
    m_answers.push_back({buttonText, -1});
}

void RecordingResponder::answerWithIndex(int index) { m_answers.push_back({std::string(), index}); }

int RecordingResponder::answer(const MessageBoxRequest& request) {
    m_requests.push_back(request);
    if (m_answers.empty()) return 0;
    const Answer next = m_answers.front();
    m_answers.pop_front();
    // An answer from answerWithIndex has empty text, so its index is returned even when negative;
    // a text answer stores -1 and is looked up among the request's buttons.
    if (next.index >= 0 || next.text.empty()) return next.index;
    const auto found = std::find(request.buttons.begin(), request.buttons.end(), next.text);
    return found == request.buttons.end() ? -1 : static_cast<int>(found - request.buttons.begin());
}

}  // namespace testkit
