/*
 * Turns a failed condition into a message box built from file, line and expression, then acts on
 * the pressed button: it ends the process, returns false or returns true.
 */
#include "services/Assertion.h"

#include "services/CrossPlatformApi.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kExitCodeAfterAssertion = 99;
}  // namespace

bool processAssertion(bool condition, const char* file, int line, const char* expression) {
    if (condition) return true;

    const char* fileText = file ? file : "";
    // The first snprintf only measures. The string gets room for the zero byte, which is cut off
    // after the second call.
    const int length = std::snprintf(nullptr, 0, "%s, line %d.", fileText, line);
    std::string where(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, '\0');
    std::snprintf(where.data(), where.size(), "%s, line %d.", fileText, line);
    where.resize(where.size() - 1);

    const std::string message = "ASSERTION in " + where + "\nAusdruck:\n" + (expression ? expression : "") +
                                "\nAbbrechen = Beenden" + "\nWiederholen = Debuggen" + "\nWeiter = Weitermachen";
    switch (CrossPlatformApi::messageBox(message.c_str(), "ASSERTION", MB_CANCELTRYCONTINUE | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        std::fflush(nullptr);
        // _Exit runs no atexit handlers or destructors, so all open streams are flushed just
        // before it.
        std::_Exit(kExitCodeAfterAssertion);
    case IDCONTINUE: return true;
    default: return false;
    }
}

std::string getErrorMsgForErrorCode(unsigned long) {
    return "WindowsApi-Fehler auf Mac oder Linux? Das ist ein wenig absurd.";
}
