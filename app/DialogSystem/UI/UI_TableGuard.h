#pragma once
// The table widget runs much of its work under Qt's event handling, where
// an exception must not escape: the abort of an invalid editor value, the
// signal handlers' exception and standard exceptions are caught there.

#include "app/Core/MacSystemException.h"
#include "base/WzqException.h"

#include <exception>

namespace TableGuard {

// Runs the work; false when it threw one of the caught kinds.
template <class Work>
bool swallow(Work&& work) {
    try {
        work();
        return true;
    } catch (const AbortCurrentWorkflowException&) {
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace TableGuard
