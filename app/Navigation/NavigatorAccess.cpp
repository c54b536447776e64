/*
 * Stores the installed access in a function-local static pointer and falls back to a base-class
 * instance whose virtuals report no windows and do nothing.
 */
#include "app/Navigation/NavigatorAccess.h"

namespace {

NavigatorAccess*& installedAccess() {
    static NavigatorAccess* access = nullptr;
    return access;
}

}  // namespace

NavigatorAccess::~NavigatorAccess() = default;

bool NavigatorAccess::frameHasFocus(const std::string&) const { return false; }

void NavigatorAccess::focusFrame(const std::string&) {}

void NavigatorAccess::setSlidingNavigatorOpen(bool) {}

NavigatorAccess& NavigatorAccess::theInstance() {
    static NavigatorAccess withoutWindows;
    NavigatorAccess* installed = installedAccess();
    // Each call reads the pointer anew, so setInstance takes effect on the next call.
    return installed ? *installed : withoutWindows;
}

void NavigatorAccess::setInstance(NavigatorAccess* access) { installedAccess() = access; }
