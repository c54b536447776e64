/*
 * Sets and restores environment variables for tests. ScopedEnvVar keeps the previous value in its
 * constructor and reapplies it in its destructor. IsolatedHome holds one ScopedEnvVar per home and
 * XDG variable, each pointing into its TempDir.
 */
#include "testkit/Environment.h"

#include <cstdlib>
#include <ctime>

namespace testkit {

namespace {
void applyValue(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
    // tzset makes the C library re-read TZ, both when it is changed and when the old value is put
    // back.
    if (name == "TZ") tzset();
}
}  // namespace

ScopedEnvVar::ScopedEnvVar(const char* name, const std::optional<std::string>& value) : m_name(name) {
    // If the variable was unset, m_old stays empty and the destructor unsets it again.
    if (const char* old = std::getenv(name)) m_old = old;
    applyValue(m_name, value);
}

ScopedEnvVar::~ScopedEnvVar() { applyValue(m_name, m_old); }

IsolatedHome::IsolatedHome() {
    set("HOME", m_home.path());
    set("XDG_CONFIG_HOME", m_home.file(".config"));
    set("XDG_DATA_HOME", m_home.file(".local/share"));
    set("XDG_CACHE_HOME", m_home.file(".cache"));
    set("XDG_STATE_HOME", m_home.file(".local/state"));
}

void IsolatedHome::set(const char* name, const std::string& value) {
    // Kept behind unique_ptr because ScopedEnvVar can be neither copied nor moved. m_vars is
    // declared after m_home, so the variables are restored before m_home is destroyed.
    m_vars.emplace_back(std::make_unique<ScopedEnvVar>(name, value));
}

}  // namespace testkit
