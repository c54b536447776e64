#pragma once
// The keys that the filing format fixes, read from the shipped format
// file "Dateiformat.ini" of the installation, never from code: the
// communication key of the containers that cross the plug-in interface and
// the key of the cached tax-office list. Empty when the installation lacks
// them (nothing is enciphered then). Read once per process; never traced.

#include <string>

namespace FilingSecrets {

constexpr const char* kCommunicationKey = "CommunicationKey";
constexpr const char* kOfficeListKey = "FinAmtListKey";

const std::string& communicationKey();
const std::string& officeListKey();

}  // namespace FilingSecrets
