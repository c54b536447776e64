#pragma once
// The small record parts: the view topic's name and parameters, the list
// definition of a combo box, one entry of the conditional help and an
// explanation.

#include <cstdint>
#include <string>

class ImportInfo;

// The topic of a control's view help; copies of both texts. Empty when the
// control has none.
class TopicProperties {
public:
    TopicProperties() = default;
    TopicProperties(std::string topicName, std::string topicParams)
        : m_topicName(std::move(topicName)), m_topicParams(std::move(topicParams)) {}

    const std::string& getTopicName() const { return m_topicName; }
    void setTopicName(const std::string& name) { m_topicName = name; }
    const std::string& getTopicParams() const { return m_topicParams; }
    void setTopicParams(const std::string& params) { m_topicParams = params; }

private:
    std::string m_topicName;
    std::string m_topicParams;
};

// Two numbers kept unused and the expression that yields the items.
class ComboInfo {
public:
    void import(ImportInfo* info);

    std::uint16_t m_first = 0;
    std::uint16_t m_second = 0;
    const char* m_szListItems = nullptr;
};

// A help page that applies while its condition holds.
class CondHelp {
public:
    void import(ImportInfo* info);

    const char* m_szCondition = nullptr;
    std::uint16_t m_helpPage = 0;
};

// A text with a number; no part mask bit selects it.
class Explain {
public:
    void import(ImportInfo* info);

    const char* m_szText = nullptr;
    std::uint16_t m_number = 0;
};
