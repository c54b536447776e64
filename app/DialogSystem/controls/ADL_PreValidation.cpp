/*
 * Builds the help topic of a refused input: the topic name, then the typed text as its argument
 * list, then further arguments such as a limit, appended one at a time.
 */
#include "app/DialogSystem/controls/ADL_PreValidation.h"

#include "services/Encoding.h"

ADL_PreValidation::ADL_PreValidation(const std::string& topic, const char* argument)
    : m_topic(Encoding::toQString(topic), QString()) {
    // A null argument becomes an empty text.
    m_topic.setTopicArgumentList(DataType(argument ? argument : ""));
}

ADL_PreValidation::~ADL_PreValidation() = default;

void ADL_PreValidation::addParameter(const DataType& parameter) { m_topic.addArgument(parameter); }
