#pragma once
// The exceptions of the base library. They do not derive from
// std::exception: handlers catch them by their own types.

#include "base/UserMessage.h"

#include <cstdint>
#include <string>

class xWzqException {
public:
    xWzqException() = default;
    xWzqException(const xWzqException&) = default;
    xWzqException& operator=(const xWzqException&) = default;
    virtual ~xWzqException();

    virtual const char* what() const;
};

// Carries a stack of user messages; what() joins them newest first, one per
// line. Handlers add context with Push and rethrow.
class xWzqMessageExc : public xWzqException {
public:
    explicit xWzqMessageExc(const cRef<cUserMessage>& message);
    // The copy shares the messages; its joined text starts empty.
    xWzqMessageExc(const xWzqMessageExc& other);
    xWzqMessageExc& operator=(const xWzqMessageExc& other);
    ~xWzqMessageExc() override;

    // The returned text stays valid until the next call or the exception's end.
    const char* what() const override;

    template <class V>
    xWzqMessageExc& AddParameter(const V& value)
    {
        m_messages.AddParameter(value);
        return *this;
    }

    template <class V>
    xWzqMessageExc& operator<<(const V& value)
    {
        return AddParameter(value);
    }

    xWzqMessageExc& Push(const cRef<cUserMessage>& message);

    const cUserMessageStack& GetMessageStack() const { return m_messages; }

private:
    cUserMessageStack m_messages;
    mutable std::string m_joined;
};

// A condition after which the program cannot go on.
class xWzqFatalExc : public xWzqMessageExc {
public:
    explicit xWzqFatalExc(const cRef<cUserMessage>& message) : xWzqMessageExc(message) {}
    xWzqFatalExc(const xWzqFatalExc&) = default;
    xWzqFatalExc& operator=(const xWzqFatalExc&) = default;

    // Return the fatal type itself, so that `throw xWzqFatalExc(m) << p`
    // still throws a fatal exception.
    template <class V>
    xWzqFatalExc& AddParameter(const V& value)
    {
        xWzqMessageExc::AddParameter(value);
        return *this;
    }

    template <class V>
    xWzqFatalExc& operator<<(const V& value)
    {
        return AddParameter(value);
    }

    xWzqFatalExc& Push(const cRef<cUserMessage>& message)
    {
        xWzqMessageExc::Push(message);
        return *this;
    }
};

// Abandons the current workflow; its catchers show nothing.
class AbortCurrentWorkflowException : public xWzqException {
public:
    // The values are given their meaning by the user interface.
    enum AbortHint : std::int32_t {};

    AbortCurrentWorkflowException(AbortHint hint, const char* text)
        : m_hint(hint), m_text(text ? text : "") {}

    AbortHint abortHint() const { return m_hint; }
    const char* what() const override { return m_text.c_str(); }

private:
    AbortHint m_hint;
    std::string m_text;
};
