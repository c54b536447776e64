#pragma once
// Test support for code that reads the user's folders: points HOME and the
// XDG folders at a temporary folder for the lifetime of the object and puts
// the previous values back afterwards.

#include "testkit/TempDir.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Sets (or, with no value, unsets) one environment variable until the end of
// the scope.
class ScopedEnvVar {
public:
    ScopedEnvVar(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvVar() {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnvVar(const ScopedEnvVar&) = delete;
    ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

class IsolatedHome {
public:
    IsolatedHome() {
        set("HOME", m_home.path());
        set("XDG_CONFIG_HOME", m_home.file(".config"));
        set("XDG_DATA_HOME", m_home.file(".local/share"));
        set("XDG_CACHE_HOME", m_home.file(".cache"));
        set("XDG_STATE_HOME", m_home.file(".local/state"));
    }
    const std::string& path() const { return m_home.path(); }

private:
    void set(const char* name, const std::string& value) {
        m_vars.emplace_back(std::make_unique<ScopedEnvVar>(name, value));
    }

    testkit::TempDir m_home;
    std::vector<std::unique_ptr<ScopedEnvVar>> m_vars;
};
