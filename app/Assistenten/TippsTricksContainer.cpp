/*
 * Holds the tip topics read from the data model's comma-separated list, plus an index for the
 * current topic, and writes the current topic back to the last-topic node. Construction parses the
 * list and starts on the topic after the saved one. Stepping forward or back wraps around the list
 * and saves at once, and destruction saves again.
 */
#include "app/Assistenten/TippsTricksContainer.h"

#include "app/Core/DataManagement.h"
#include "datamodel/model/NDX.h"
#include "services/Encoding.h"

namespace {

constexpr const char* kTopics = "/.System.Program.Dialogs.TippsTricks.Topics";
constexpr const char* kLastTopic = "/.System.Program.Dialogs.TippsTricks.LastTopic";

}  // namespace

TippsTricksContainer::TippsTricksContainer() { parseDMTopicList(); }

TippsTricksContainer::~TippsTricksContainer() { saveLastTopic(); }

void TippsTricksContainer::parseDMTopicList() {
    m_topics.clear();
    m_current = 0;
    m_startPage.clear();
    std::string list;
    if (cDataManagement::theInstance()->Get(NDX(kTopics), list))
        m_topics = Encoding::toQString(list).split(QLatin1Char(','), Qt::SkipEmptyParts, Qt::CaseSensitive);
    if (m_topics.isEmpty()) return;
    m_startPage = m_topics.first().simplified();
    const int last = m_topics.indexOf(Encoding::toQString(getLastSavedTopic()));
    // With topics A,B,C: a saved "B" gives index 1, so C becomes current. A saved "C" gives 1+2=3,
    // which is not below 3, so it wraps to A. An unknown or empty saved topic gives -1, which also
    // means A.
    m_current = last < 0 || last + 1 >= m_topics.size() ? 0 : last + 1;
}

std::string TippsTricksContainer::topicAt(int index) const { return Encoding::fromQString(m_topics.at(index)); }

std::string TippsTricksContainer::getCurrentTopic() const {
    return m_topics.isEmpty() ? std::string() : topicAt(m_current);
}

std::string TippsTricksContainer::getNewsTopic() {
    if (m_topics.isEmpty()) return std::string();
    // Sets the index only and saves nothing, unlike the step methods.
    m_current = 0;
    return topicAt(0);
}

std::string TippsTricksContainer::getNextTopic() {
    if (m_topics.isEmpty()) return std::string();
    // With three topics, index 2 steps to (2+1)%3=0.
    m_current = (m_current + 1) % m_topics.size();
    saveLastTopic();
    return topicAt(m_current);
}

std::string TippsTricksContainer::getPreviousTopic() {
    if (m_topics.isEmpty()) return std::string();
    // Adding the size before subtracting keeps the sum non-negative, so index 0 with three topics
    // goes to (0+3-1)%3=2.
    m_current = (m_current + m_topics.size() - 1) % m_topics.size();
    saveLastTopic();
    return topicAt(m_current);
}

std::string TippsTricksContainer::getLastSavedTopic() const {
    std::string last;
    // An empty list yields "" even when a value is stored.
    if (m_topics.isEmpty() || !cDataManagement::theInstance()->Get(NDX(kLastTopic), last)) return std::string();
    return last;
}

void TippsTricksContainer::saveLastTopic() {
    if (!m_topics.isEmpty()) cDataManagement::theInstance()->Set(NDX(kLastTopic), getCurrentTopic());
}
