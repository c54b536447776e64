/*
 * Reads a SOAP request by plain text search rather than a full XML parser: it finds the first
 * "Body>" and walks start tags from there, taking the first element as the method and that
 * element's first child element as the parameter. Parameter text is gathered character by
 * character up to the matching closing tag, with CDATA sections copied without their markers;
 * entities are not decoded. Answers and faults are built as fixed SOAP 1.2 envelope strings, with
 * the caller's text passed through xmlEscaped.
 */
#include "Soap.h"

namespace peer {

namespace {

const char* const kBodyTag = "Body>";
const char* const kCdataStart = "<![CDATA[";
const char* const kCdataEnd = "]]>";

// A name ends at a blank, a line break, '>' or '/', so "<Echo/>" and "<Echo a=\"1\">" both give
// "Echo".
bool isNameChar(char c) { return c != ' ' && c != '>' && c != '/' && c != '\t' && c != '\n' && c != '\r'; }

// The name of the element that opens at `at` ('<'), and where its tag ends.
std::string elementName(const std::string& text, std::size_t at, std::size_t& tagEnd) {
    std::size_t end = at + 1;
    while (end < text.size() && isNameChar(text[end])) ++end;
    // tagEnd is npos when the tag is never closed; soapMethod ignores it and soapParameter checks
    // it.
    tagEnd = text.find('>', end);
    return text.substr(at + 1, end - at - 1);
}

// The next element start tag at or after `from` (skipping closing tags,
// comments and declarations).
std::size_t nextStartTag(const std::string& text, std::size_t from) {
    // A '<' followed by '/', '!' or '?' is passed over, so closing tags, comments, CDATA and
    // declarations never count as elements; a '<' that is the last character is passed over too.
    for (std::size_t at = text.find('<', from); at != std::string::npos; at = text.find('<', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] != '/' && text[at + 1] != '!' && text[at + 1] != '?') return at;
    }
    return std::string::npos;
}

}  // namespace

std::string soapMethod(const std::string& envelope) {
    // "Body>" matches the end of the opening body tag whatever its prefix, so the search for the
    // method starts right after it.
    const std::size_t body = envelope.find(kBodyTag);
    if (body == std::string::npos) return std::string();
    const std::size_t at = nextStartTag(envelope, body);
    if (at == std::string::npos) return std::string();
    std::size_t tagEnd = 0;
    return elementName(envelope, at, tagEnd);
}

std::string soapParameter(const std::string& envelope, bool& found) {
    found = false;
    const std::size_t body = envelope.find(kBodyTag);
    if (body == std::string::npos) return std::string();
    std::size_t methodEnd = 0;
    const std::size_t method = nextStartTag(envelope, body);
    if (method == std::string::npos) return std::string();
    elementName(envelope, method, methodEnd);
    // A self-closing method such as "<Echo/>" has no parameter, so the result is empty and found
    // stays false.
    if (methodEnd == std::string::npos || envelope[methodEnd - 1] == '/') return std::string();
    std::size_t tagEnd = 0;
    const std::size_t parameter = nextStartTag(envelope, methodEnd);
    if (parameter == std::string::npos) return std::string();
    const std::string name = elementName(envelope, parameter, tagEnd);
    if (tagEnd == std::string::npos) return std::string();
    // Example: "<Echo><text>a<![CDATA[<b>]]>c</text></Echo>" yields "a<b>c" with found set; an
    // unclosed CDATA section or a missing "</text>" yields empty text with found false.
    const std::string closing = "</" + name + ">";
    std::string text;
    std::size_t at = tagEnd + 1;
    while (at < envelope.size()) {
        if (envelope.compare(at, closing.size(), closing) == 0) {
            found = true;
            return text;
        }
        // 9 and 3 are the lengths of kCdataStart and kCdataEnd.
        if (envelope.compare(at, 9, kCdataStart) == 0) {
            const std::size_t end = envelope.find(kCdataEnd, at + 9);
            if (end == std::string::npos) return std::string();
            text += envelope.substr(at + 9, end - at - 9);
            at = end + 3;
        } else {
            text += envelope[at++];
        }
    }
    return std::string();
}

// Only these three characters are replaced; quotes and apostrophes pass unchanged.
std::string xmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

// Example: method "Echo" and text "a<b" give
// "<EchoResponse><EchoResult>a&lt;b</EchoResult></EchoResponse>" inside the body; the method name
// is inserted as it stands.
std::string soapAnswer(const std::string& method, const std::string& resultText) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><" +
           method + "Response><" + method + "Result>" + xmlEscaped(resultText) + "</" + method + "Result></" +
           method + "Response></soap:Body></soap:Envelope>";
}

// Always a soap:Receiver fault whose escaped reason text is tagged as German.
std::string soapFault(const std::string& reason) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
           "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"de\">" +
           xmlEscaped(reason) + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
}

}  // namespace peer
