#pragma once
// The main program's access point to its settings. Values are read by
// section and key from the layered program ini (cWzqWinIni) on every read;
// the cache keeps one shared value per section and key, so a read handle
// shows every later read or write of that name, and it tells the observers
// of a section when a value of it changes through the cache.
//
// Section and key names are kept as the callers write them: "Help" and
// "help" are two entries (with two bodies) that read the same ini value.
// Integer and text values of one key are separate entries too. Observers
// are registered per section without regard to case and are told the
// section and key upper-cased. Texts are Windows-1252. GUI thread only.

#include "app/Core/ConfigurationHandle.h"

#include <map>
#include <set>
#include <string>

class cWzqWinIni;

class cConfiguration {
public:
    class Observer : public virtual cRefCounted {
    public:
        // Does not unregister: the owner unregisters before it goes.
        ~Observer() override = default;
        // Section and key upper-cased. May read and write settings.
        virtual void notifyConfigurationChanged(const std::string& section, const std::string& key) = 0;
    };

    // Created on first use, reading through cWzqWinIni::theInstance().
    static cConfiguration* theInstance();
    virtual ~cConfiguration();

    cConfiguration(const cConfiguration&) = delete;
    cConfiguration& operator=(const cConfiguration&) = delete;

    // Reads the ini value (the default when no layer holds one) into the
    // cached entry and returns a handle on it. A read never notifies. An
    // empty section or key reads as the default and is not cached.
    cReadHandle<long> GetHInt(const char* section, const char* key, int defaultValue);
    int GetInt(const char* section, const char* key, int defaultValue);
    cReadHandle<std::string> GetHString(const char* section, const char* key, const char* defaultValue);
    std::string GetString(const char* section, const char* key, const char* defaultValue);

    // Changes the cached value only (nothing is written) and notifies the
    // section's observers when it differs from the value held. Without a
    // section nothing happens. The text form without a key empties the
    // section's text entries: held handles keep their last value but no
    // longer follow, and nobody is notified.
    void Set(const char* section, const char* key, const char* value);
    void Set(const char* section, const char* key, int value);

    // Writes through the ini layer, then Set. False, with the cache and the
    // observers untouched, when the ini layer refuses the write or section
    // or key is missing.
    bool Write(const char* section, const char* key, const char* value);
    bool Write(const char* section, const char* key, int value);

    // One registration per observer and section; the observer is not owned.
    void Register(Observer* observer, const std::string& section);
    void Unregister(Observer* observer, const std::string& section);
    void NotifyObservers(const std::string& section, const std::string& key);

protected:
    // Tests make caches of their own over settings of their own.
    explicit cConfiguration(cWzqWinIni& settings);

private:
    template <class T>
    using Cache = std::map<std::string, std::map<std::string, cHandle<T>>>;

    template <class T>
    static cHandle<T>& entry(Cache<T>& cache, const char* section, const char* key);
    template <class T>
    void setCached(Cache<T>& cache, const char* section, const char* key, const T& value);

    cWzqWinIni& m_settings;
    std::map<std::string, std::set<Observer*>> m_observers;
    Cache<long> m_intCache;
    Cache<std::string> m_stringCache;
};
