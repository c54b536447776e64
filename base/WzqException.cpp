/*
 * Implements the base exception, whose what() gives an empty text, and the message exception,
 * which keeps a cUserMessageStack and joins it on demand.
 */
#include "base/WzqException.h"

xWzqException::~xWzqException() = default;

const char* xWzqException::what() const
{
    return "";
}

xWzqMessageExc::xWzqMessageExc(const cRef<cUserMessage>& message)
{
    m_messages.Push(message);
}

xWzqMessageExc::xWzqMessageExc(const xWzqMessageExc& other)
    : xWzqException(other), m_messages(other.m_messages)
{
}

xWzqMessageExc& xWzqMessageExc::operator=(const xWzqMessageExc& other)
{
    xWzqException::operator=(other);
    m_messages = other.m_messages;
    return *this;
}

xWzqMessageExc::~xWzqMessageExc() = default;

const char* xWzqMessageExc::what() const
{
    static const std::string lineFeed = "\n";
    // Joined anew on every call, so messages pushed after an earlier call still show.
    m_joined = m_messages.GetMessage(lineFeed);
    return m_joined.c_str();
}

xWzqMessageExc& xWzqMessageExc::Push(const cRef<cUserMessage>& message)
{
    m_messages.Push(message);
    return *this;
}
