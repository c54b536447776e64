/*
 * Turns message parameters into text and puts them into message texts. Each AddParameter overload
 * appends one parameter text to the list; GetMessage asks FormatMessage for the result, which
 * takes the subclass's raw text and feeds the parameters in order to a single InsertPara, so their
 * numbering starts at 0. cUserMessageStack joins the texts of its messages.
 */
#include "base/UserMessage.h"

#include <locale>
#include <sstream>

namespace {

// Default stream settings: at most six significant digits, "%g" notation,
// always a decimal point whatever the process locale.
template <class F>
std::string floatText(F value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // With six significant digits 1234567.0 comes out as "1.23457e+06" and 0.5 as "0.5".
    out << value;
    return out.str();
}

}  // namespace

void cUserMessage::InsertPara::operator()(const std::string& parameter)
{
    static const std::string percentS = "%s";
    // The counter advances on every call, found or not: with "File %0 in %s" and parameters "a",
    // "b", "a" replaces "%0", then "%1" is missing and "b" takes the "%s", giving "File a in b".
    // Only the first occurrence is replaced.
    const std::string placeholder = "%" + std::to_string(m_nPlaceholder++);
    std::string::size_type pos = m_text.find(placeholder);
    if (pos != std::string::npos) {
        m_text.replace(pos, placeholder.size(), parameter);
        return;
    }
    pos = m_text.find(percentS);
    if (pos != std::string::npos)
        m_text.replace(pos, percentS.size(), parameter);
}

cUserMessage::~cUserMessage() = default;

std::string cUserMessage::GetMessage() const
{
    // An empty result is not cached, so a message whose text formats to nothing is formatted again
    // on every call.
    if (m_formatted.empty())
        m_formatted = FormatMessage();
    return m_formatted;
}

std::string cUserMessage::FormatMessage() const
{
    std::string text = GetUnformatedMessage();
    FormatMessage(text, m_parameters.begin(), m_parameters.end());
    return text;
}

void cUserMessage::FormatMessage(std::string& text, ParameterList::const_iterator first,
                                 ParameterList::const_iterator last)
{
    InsertPara insert(text);
    for (; first != last; ++first)
        insert(*first);
}

void cUserMessage::AddParameter(const std::string& value) { m_parameters.push_back(value); }
// A null pointer still adds a parameter, an empty one, so the parameters after it keep their
// placeholder numbers.
void cUserMessage::AddParameter(const char* value) { m_parameters.push_back(value ? value : ""); }
void cUserMessage::AddParameter(const signed char* value) { AddParameter(reinterpret_cast<const char*>(value)); }
void cUserMessage::AddParameter(const unsigned char* value) { AddParameter(reinterpret_cast<const char*>(value)); }
// A character becomes a one-character text, not a number: unsigned char 65 becomes "A".
void cUserMessage::AddParameter(char value) { m_parameters.push_back(std::string(1, value)); }
void cUserMessage::AddParameter(signed char value) { AddParameter(static_cast<char>(value)); }
void cUserMessage::AddParameter(unsigned char value) { AddParameter(static_cast<char>(value)); }
void cUserMessage::AddParameter(short value) { AddParameter(static_cast<int>(value)); }
void cUserMessage::AddParameter(unsigned short value) { AddParameter(static_cast<int>(value)); }
// Integers are written in decimal in full; wider values are not cut to 32 bits.
void cUserMessage::AddParameter(int value) { m_parameters.push_back(std::to_string(value)); }
void cUserMessage::AddParameter(unsigned int value) { m_parameters.push_back(std::to_string(value)); }
void cUserMessage::AddParameter(long value) { m_parameters.push_back(std::to_string(value)); }
void cUserMessage::AddParameter(unsigned long value) { m_parameters.push_back(std::to_string(value)); }
void cUserMessage::AddParameter(float value) { m_parameters.push_back(floatText(value)); }
void cUserMessage::AddParameter(double value) { m_parameters.push_back(floatText(value)); }
void cUserMessage::AddParameter(long double value) { m_parameters.push_back(floatText(value)); }

cUserMessageStack::~cUserMessageStack() = default;

std::string cUserMessageStack::GetMessage(const std::string& separator) const
{
    std::string joined;
    for (auto it = m_messages.begin(); it != m_messages.end(); ++it) {
        // No separator goes before the first text; an empty stack gives an empty text.
        if (it != m_messages.begin())
            joined += separator;
        joined += (*it)->GetMessage();
    }
    return joined;
}

cUserMessageStack& cUserMessageStack::Push(const cRef<cUserMessage>& message)
{
    if (message != nullptr)
        m_messages.push_front(message);
    return *this;
}
