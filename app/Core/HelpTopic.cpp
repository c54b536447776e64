/*
 * Implements the handling of the argument list and the equality of topics; the other members are
 * plain fields with inline accessors.
 */
#include "app/Core/HelpTopic.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMContainerType.h"

namespace {
// Each call builds a fresh, empty list container to start an argument list from.
DataType newList() { return DataType(DMContainerType(new DMContainerList())); }
}  // namespace

HelpTopic::HelpTopic(const QString& topicName, const QString& groupTopicName)
    : m_topicName(topicName), m_groupTopicName(groupTopicName) {}

HelpTopic::~HelpTopic() = default;

void HelpTopic::setScreenPosition(int x, int y) {
    m_screenX = x;
    m_screenY = y;
}

void HelpTopic::setTopicArgumentList(const DataType& arguments) {
    if (arguments.getType() == DataType::CONTAINER) {
        m_arguments = arguments;
        return;
    }
    m_arguments = newList();
    // A single value, say the INT 5, becomes the list [5].
    m_arguments.getContainerRef() += arguments;
}

void HelpTopic::addArgument(const DataType& argument) {
    // A default topic holds an invalid value, so its first argument starts a new list.
    if (m_arguments.getType() != DataType::CONTAINER) m_arguments = newList();
    m_arguments.getContainerRef() += argument;
}

bool HelpTopic::operator==(const HelpTopic& other) const {
    return m_topicName == other.m_topicName && m_groupTopicName == other.m_groupTopicName &&
           m_topicTitle == other.m_topicTitle && m_sex == other.m_sex &&
           m_pDMSelectNode == other.m_pDMSelectNode &&
           (m_arguments.getType() == DataType::INVALID || m_arguments == other.m_arguments);
}
