#pragma once
// The result of a failed syntax check of typed text: the help page that
// explains the error, with the typed text as its first argument.

#include "app/Core/HelpTopic.h"

#include <string>

class DataType;

class ADL_PreValidation {
public:
    ADL_PreValidation(const std::string& topic, const char* argument);
    virtual ~ADL_PreValidation();

    HelpTopic getHelpTopic() const { return m_topic; }
    void addParameter(const DataType& parameter);

private:
    HelpTopic m_topic;
};
