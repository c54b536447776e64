/*
 * Answers every password prompt from one fixed string, and clears that string's characters when
 * the console is destroyed.
 */
#include "datamodel/host/DMPasswordConsole.h"

#include <algorithm>

DMPasswordConsole::DMPasswordConsole(const std::string& password) : m_password(password) {}

DMPasswordConsole::~DMPasswordConsole() {
    // Passwords do not linger in released memory.
    std::fill(m_password.begin(), m_password.end(), '\0');
}

bool DMPasswordConsole::askForPassword(const std::string& /*prompt*/) {
    return m_password != "-";
}

// Still returns "-" after a decline.
std::string DMPasswordConsole::getPassword() const {
    return m_password;
}
