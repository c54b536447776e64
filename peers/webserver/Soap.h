#pragma once
// The SOAP 1.2 side of the test web server: reading the method and its
// parameter out of an envelope, and writing answers.

#include <string>

namespace peer {

// The name of the first element inside the envelope's body; empty when
// there is none.
std::string soapMethod(const std::string& envelope);
// The text of the method's first parameter element (its CDATA sections and
// text joined); `found` tells whether there is one.
std::string soapParameter(const std::string& envelope, bool& found);
// Text with "&", "<" and ">" written as entities.
std::string xmlEscaped(const std::string& text);
// A complete answer envelope whose "<method>Result" holds the (escaped)
// text.
std::string soapAnswer(const std::string& method, const std::string& resultText);
std::string soapFault(const std::string& reason);

}  // namespace peer
