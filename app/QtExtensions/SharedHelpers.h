#pragma once
// The application's organisation domain and name from the program's bundle
// identifier ("a.b.c" gives the domain "b.a" and the name "c"). Where the
// identifier comes from can be replaced: on this platform programs carry
// none, so the standard source answers "unknownBundleID" and the start
// leaves the application's name as it is.

#include <functional>
#include <string>

class SharedHelpers {
public:
    using BundleIdProvider = std::function<std::string()>;

    // False for a null name, and, after a debug line, for an identifier
    // that is not three parts separated by dots (empty parts count).
    static bool SetOrganizationDomainAndApplicationName(const char* name);

    // An empty provider restores the standard one (mainBundleId).
    static void setBundleIdProvider(BundleIdProvider provider);
};
