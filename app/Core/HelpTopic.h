#pragma once
// The value that names a help page to be shown: the topic in its
// container, the group page shown beside it, title, person, scroll
// position, arguments and the data-model node its items are evaluated
// against, and its role in the guided tour. Dialog controls, commands,
// the search, help pages and the viewers pass it around by value.

#include "datamodel/values/DataType.h"

#include <QString>

class Node;

class HelpTopic {
public:
    // The role of a topic as a target of the guided tour.
    enum TarbitTargetType { TARBIT_CONTINUE = 0, TARBIT_YES = 1, TARBIT_NO = 2, TARBIT_NONE = 3 };

    // Orders topics by name (character codes, case-sensitive): two topics
    // of one name are one member of a set.
    struct HelpTopicLess {
        bool operator()(const HelpTopic& a, const HelpTopic& b) const { return a.m_topicName < b.m_topicName; }
    };

    HelpTopic() = default;
    HelpTopic(const QString& topicName, const QString& groupTopicName);
    HelpTopic(const HelpTopic&) = default;
    HelpTopic& operator=(const HelpTopic&) = default;
    virtual ~HelpTopic();

    const QString& getTopicName() const { return m_topicName; }
    void setTopicName(const QString& name) { m_topicName = name; }
    const QString& getGroupTopicName() const { return m_groupTopicName; }
    void setGroupTopicName(const QString& name) { m_groupTopicName = name; }
    const QString& getTopicTitle() const { return m_topicTitle; }
    void setTopicTitle(const QString& title) { m_topicTitle = title; }
    // -1: no particular person.
    int getSex() const { return m_sex; }
    void setSex(int sex) { m_sex = sex; }
    int getScreenXPos() const { return m_screenX; }
    int getScreenYPos() const { return m_screenY; }
    void setScreenPosition(int x, int y);
    Node* getDMSelectNode() const { return m_pDMSelectNode; }
    void setDMSelectNode(Node* node) { m_pDMSelectNode = node; }
    TarbitTargetType getTarbitTargetType() const { return m_tarbitTargetType; }
    void setTarbitTargetType(TarbitTargetType type) { m_tarbitTargetType = type; }

    // Invalid, or always a list container.
    DataType getTopicArgumentList() const { return m_arguments; }
    // A container becomes the list; any other value a list of that one value.
    void setTopicArgumentList(const DataType& arguments);
    // Appends one argument, starting a list first when there is none.
    void addArgument(const DataType& argument);

    bool isValid() const { return !m_topicName.isEmpty(); }

    // Names, title, person and node; the argument lists only when this
    // topic has arguments. Scroll position and tour role do not count.
    bool operator==(const HelpTopic& other) const;
    bool operator!=(const HelpTopic& other) const { return !(*this == other); }

private:
    QString m_topicName;
    QString m_groupTopicName;
    QString m_topicTitle;
    int m_sex = -1;
    int m_screenX = 0;
    int m_screenY = 0;
    DataType m_arguments;
    Node* m_pDMSelectNode = nullptr;
    TarbitTargetType m_tarbitTargetType = TARBIT_NONE;
};
