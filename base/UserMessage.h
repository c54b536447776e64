#pragma once
// A user message: a German text with numbered placeholders ("%0", "%1", ...)
// and the parameter texts that fill them. Each parameter in turn fills the
// placeholder of its own number, else the first "%s"; a parameter that finds
// neither is dropped. Texts are Windows-1252 byte strings.

#include "base/RefCounted.h"

#include <deque>
#include <list>
#include <string>

class cUserMessage : public cRefCounted {
public:
    typedef std::list<std::string> ParameterList;

    // Puts parameter texts into a text, one after the other, each at its
    // numbered placeholder or else at the first "%s".
    class InsertPara {
    public:
        explicit InsertPara(std::string& text) : m_text(text) {}
        void operator()(const std::string& parameter);

    private:
        std::string& m_text;
        unsigned m_nPlaceholder = 0;
    };

    cUserMessage() = default;
    virtual ~cUserMessage();

    // The formatted text; the first non-empty result is kept, so parameters
    // added after it no longer show.
    virtual std::string GetMessage() const;
    virtual std::string FormatMessage() const;
    virtual std::string GetUnformatedMessage() const = 0;

    static void FormatMessage(std::string& text, ParameterList::const_iterator first,
                              ParameterList::const_iterator last);

    void AddParameter(const std::string& value);
    void AddParameter(const char* value);
    void AddParameter(const signed char* value);
    void AddParameter(const unsigned char* value);
    void AddParameter(char value);
    void AddParameter(signed char value);
    void AddParameter(unsigned char value);
    void AddParameter(short value);
    void AddParameter(unsigned short value);
    void AddParameter(int value);
    void AddParameter(unsigned int value);
    void AddParameter(long value);
    void AddParameter(unsigned long value);
    void AddParameter(float value);
    void AddParameter(double value);
    void AddParameter(long double value);

    template <class V>
    cUserMessage& operator<<(const V& value)
    {
        AddParameter(value);
        return *this;
    }

private:
    ParameterList m_parameters;
    mutable std::string m_formatted;
};

class cStringMessage : public cUserMessage {
public:
    explicit cStringMessage(const std::string& text) : m_text(text) {}
    explicit cStringMessage(const char* text) : m_text(text ? text : "") {}

    std::string GetUnformatedMessage() const override { return m_text; }

private:
    const std::string m_text;
};

// Messages stacked newest first: the message of the failure at the bottom,
// the context added by handlers on the way out above it. Copies share the
// message objects.
class cUserMessageStack {
public:
    cUserMessageStack() = default;
    cUserMessageStack(const cUserMessageStack&) = default;
    cUserMessageStack& operator=(const cUserMessageStack&) = default;
    virtual ~cUserMessageStack();

    // The texts from newest to oldest with `separator` between each two.
    virtual std::string GetMessage(const std::string& separator) const;

    // Puts the message in front; an empty reference is not stacked.
    cUserMessageStack& Push(const cRef<cUserMessage>& message);

    // Adds the parameter to the newest message; without one it is dropped.
    template <class V>
    cUserMessageStack& AddParameter(const V& value)
    {
        if (!m_messages.empty())
            m_messages.front()->AddParameter(value);
        return *this;
    }

    template <class V>
    cUserMessageStack& operator<<(const V& value)
    {
        return AddParameter(value);
    }

    bool Empty() const { return m_messages.empty(); }
    void Clear() { m_messages.clear(); }

private:
    std::deque<cRef<cUserMessage>> m_messages;
};
