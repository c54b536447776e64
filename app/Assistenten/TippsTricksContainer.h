#pragma once
// The tips of the tax content: the topic names listed, separated by ",",
// in "/.System.Program.Dialogs.TippsTricks.Topics", and the tip shown last
// in ".LastTopic". It starts on the tip after the last one shown (the first
// after the end of the list, or when the last one is unknown), steps
// forward and back around the list writing each new tip at once, and
// writes the current tip again when it goes. The first topic, with its
// white space simplified, is the start page. Texts are Windows-1252.

#include <QString>
#include <QStringList>

#include <string>

class TippsTricksContainer {
public:
    TippsTricksContainer();
    virtual ~TippsTricksContainer();

    TippsTricksContainer(const TippsTricksContainer&) = delete;
    TippsTricksContainer& operator=(const TippsTricksContainer&) = delete;

    void parseDMTopicList();
    // "" for an empty list.
    std::string getCurrentTopic() const;
    // The first topic as listed; makes it current without writing it.
    std::string getNewsTopic();
    std::string getNextTopic();
    std::string getPreviousTopic();
    bool hasNewsPage() const { return !m_startPage.isEmpty(); }
    // Both with more than one topic: stepping goes around.
    bool hasPreviousTopic() const { return m_topics.size() > 1; }
    bool hasNextTopic() const { return m_topics.size() > 1; }
    std::string getLastSavedTopic() const;
    void saveLastTopic();

    const QStringList& getTopics() const { return m_topics; }
    int getCurrentIndex() const { return m_current; }

private:
    std::string topicAt(int index) const;

    QStringList m_topics;
    int m_current = 0;
    QString m_startPage;
};
