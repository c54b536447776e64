#pragma once
// A message responder for tests: records every box it is asked and answers
// with scripted buttons. It installs itself for its lifetime and puts the
// previous responder back when it goes.

#include "services/UserInteraction.h"

#include <deque>
#include <string>
#include <vector>

namespace testkit {

class RecordingResponder : public MessageResponder {
public:
    RecordingResponder();
    ~RecordingResponder() override;
    RecordingResponder(const RecordingResponder&) = delete;
    RecordingResponder& operator=(const RecordingResponder&) = delete;

    // The next unanswered box presses the button with this text
    // (Windows-1252); a text the box does not have makes the box fail.
    void answerWith(const std::string& buttonText);
    // The next unanswered box answers with this button index as it is.
    void answerWithIndex(int index);

    // Boxes without a scripted answer press the default button.
    int answer(const MessageBoxRequest& request) override;

    const std::vector<MessageBoxRequest>& requests() const { return m_requests; }

private:
    struct Answer {
        std::string text;
        int index;
    };
    std::deque<Answer> m_answers;
    std::vector<MessageBoxRequest> m_requests;
    MessageResponder* m_previous;
};

}  // namespace testkit
