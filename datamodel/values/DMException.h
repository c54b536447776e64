#pragma once
// The exception of the data model and of the script interpreter: one German
// message text (Windows-1252). Thrown by value, caught by reference; it
// derives from nothing so that handlers for standard exceptions never
// swallow it by accident.

#include <string>
#include <utility>

class DMException {
public:
    explicit DMException(std::string message) : m_message(std::move(message)) {}
    virtual ~DMException();

    const std::string& message() const { return m_message; }

    std::string m_message;
};
