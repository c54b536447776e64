#pragma once
// Reporting of failed assertions and of system error codes.

#include <string>

// True when the condition holds. Otherwise asks in a critical box titled
// "ASSERTION" with "Abbrechen" (ends the process with exit code 99),
// "Wiederholen" (returns false, for a debugger) and "Weiter" (returns true).
bool processAssertion(bool condition, const char* file, int line, const char* expression);

// The text for a Windows system error code; on this platform there is none
// to look up.
std::string getErrorMsgForErrorCode(unsigned long code);
