/*
 * Each key is read from the installed format settings on its first call and kept in a
 * function-local static for the rest of the process.
 */
#include "filing/common/FilingSecrets.h"

#include "services/DMFormatSettings.h"

namespace FilingSecrets {

const std::string& communicationKey() {
    static const std::string key = DMFormatSettings::installedValue(kCommunicationKey);
    return key;
}

const std::string& officeListKey() {
    static const std::string key = DMFormatSettings::installedValue(kOfficeListKey);
    return key;
}

}  // namespace FilingSecrets
