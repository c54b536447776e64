#pragma once
// Scoped changes of the process environment for tests.

#include "testkit/TempDir.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// Sets (or, with no value, unsets) one environment variable until the end of
// the scope, then puts the previous state back. Setting "TZ" also re-reads
// the time zone.
class ScopedEnvVar {
public:
    ScopedEnvVar(const char* name, const std::optional<std::string>& value);
    ~ScopedEnvVar();
    ScopedEnvVar(const ScopedEnvVar&) = delete;
    ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Points HOME and the XDG folders at a fresh temporary folder for the
// lifetime of the object, so code that reads the user's folders never
// touches the real ones.
class IsolatedHome {
public:
    IsolatedHome();
    const std::string& path() const { return m_home.path(); }

private:
    void set(const char* name, const std::string& value);

    TempDir m_home;
    std::vector<std::unique_ptr<ScopedEnvVar>> m_vars;
};

}  // namespace testkit
