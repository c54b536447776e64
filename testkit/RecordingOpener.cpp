/*
 * Records each opened address in order and returns the configured result, while construction and
 * destruction swap the global opener in and out.
 */
#include "testkit/RecordingOpener.h"

namespace testkit {

RecordingOpener::RecordingOpener(bool result)
    : m_result(result), m_previous(UserInteraction::setOpener(this)) {}

RecordingOpener::~RecordingOpener() { UserInteraction::setOpener(m_previous); }

bool RecordingOpener::open(const QUrl& url) {
    m_urls.push_back(url);
    return m_result;
}

}  // namespace testkit
