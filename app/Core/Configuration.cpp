/*
 * Settings are read from the ini layer by section and key and stored into a shared cached handle,
 * which the read then returns. Set changes only the cache and notifies observers on a change.
 * Write first writes to the ini layer and then goes through Set. Integer and text values have
 * separate caches. Observers are kept per upper-cased section, and notification walks a snapshot
 * of that set.
 */
#include "app/Core/Configuration.h"

#include "base/StringFunctions.h"
#include "base/WzqWinIni.h"

#include <vector>

namespace {

// Both a null pointer and "" count as empty.
bool isEmpty(const char* text) { return !text || !*text; }

std::string upperCased(std::string text) {
    StringFunctions::toUpper(text);
    return text;
}

}  // namespace

cConfiguration* cConfiguration::theInstance() {
    static cConfiguration instance(cWzqWinIni::theInstance());
    return &instance;
}

cConfiguration::cConfiguration(cWzqWinIni& settings) : m_settings(settings) {}

cConfiguration::~cConfiguration() = default;

// --- the cache -------------------------------------------------------------

template <class T>
cHandle<T>& cConfiguration::entry(Cache<T>& cache, const char* section, const char* key) {
    // operator[] creates a default entry with a new body on first use. std::map keeps the returned
    // reference valid while other entries are added.
    return cache[section][key];
}

template <class T>
void cConfiguration::setCached(Cache<T>& cache, const char* section, const char* key, const T& value) {
    if (isEmpty(section)) return;
    // An empty key clears the entries of the section.
    if (isEmpty(key)) {
        // Held handles keep their bodies; the next read makes new ones.
        cache[section].clear();
        return;
    }
    cHandle<T>& handle = entry(cache, section, key);
    // The comparison happens before the assignment, so only a real change notifies. A new entry
    // compares against 0 or "".
    const bool changed = handle.Value() != value;
    handle = value;
    // Observers run after the value is stored, so they read the new one.
    if (changed) NotifyObservers(section, key);
}

// --- reading ---------------------------------------------------------------

cReadHandle<long> cConfiguration::GetHInt(const char* section, const char* key, int defaultValue) {
    // The detached handle is not cached, so the returned handle has a body of its own.
    if (isEmpty(section) || isEmpty(key)) {
        cHandle<long> detached;
        detached = defaultValue;
        return detached;
    }
    cHandle<long>& handle = entry(m_intCache, section, key);
    // Each read overwrites the shared body without notifying, so held handles show the re-read
    // value at once.
    handle = static_cast<long>(m_settings.GetInt(section, key, defaultValue));
    return handle;
}

int cConfiguration::GetInt(const char* section, const char* key, int defaultValue) {
    return static_cast<int>(GetHInt(section, key, defaultValue).Value());
}

cReadHandle<std::string> cConfiguration::GetHString(const char* section, const char* key, const char* defaultValue) {
    if (isEmpty(section) || isEmpty(key)) {
        cHandle<std::string> detached;
        detached = std::string(defaultValue ? defaultValue : "");
        return detached;
    }
    cHandle<std::string>& handle = entry(m_stringCache, section, key);
    handle = m_settings.GetString(section, key, defaultValue);
    return handle;
}

std::string cConfiguration::GetString(const char* section, const char* key, const char* defaultValue) {
    return GetHString(section, key, defaultValue).Value();
}

// --- changing ----------------------------------------------------------------

void cConfiguration::Set(const char* section, const char* key, const char* value) {
    setCached(m_stringCache, section, key, std::string(value ? value : ""));
}

void cConfiguration::Set(const char* section, const char* key, int value) {
    setCached(m_intCache, section, key, static_cast<long>(value));
}

// A missing key would make the ini layer empty the whole section.
bool cConfiguration::Write(const char* section, const char* key, const char* value) {
    // A null value is refused here.
    if (isEmpty(section) || isEmpty(key) || !value) return false;
    if (!m_settings.WriteString(section, key, value)) return false;
    Set(section, key, value);
    return true;
}

bool cConfiguration::Write(const char* section, const char* key, int value) {
    if (isEmpty(section) || isEmpty(key)) return false;
    if (!m_settings.WriteInt(section, key, value)) return false;
    Set(section, key, value);
    return true;
}

// --- observers ---------------------------------------------------------------

void cConfiguration::Register(Observer* observer, const std::string& section) {
    // The set makes a repeated registration a no-op; a null observer is ignored.
    if (observer) m_observers[upperCased(section)].insert(observer);
}

void cConfiguration::Unregister(Observer* observer, const std::string& section) {
    // An unknown section or observer changes nothing.
    const auto found = m_observers.find(upperCased(section));
    if (found != m_observers.end()) found->second.erase(observer);
}

void cConfiguration::NotifyObservers(const std::string& section, const std::string& key) {
    const std::string upperSection = upperCased(section);
    const std::string upperKey = upperCased(key);
    const auto found = m_observers.find(upperSection);
    if (found == m_observers.end()) return;
    // An observer may register or unregister others while it is told: walk
    // a copy, and skip whoever left the set in the meantime.
    const std::vector<Observer*> observers(found->second.begin(), found->second.end());
    for (Observer* observer : observers) {
        // The section is looked up again for each observer, because an earlier observer may have
        // changed the map.
        const auto current = m_observers.find(upperSection);
        if (current == m_observers.end() || !current->second.count(observer)) continue;
        observer->notifyConfigurationChanged(upperSection, upperKey);
    }
}
