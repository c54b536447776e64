#pragma once
// Stores an LRUList in a section of the program's settings: "Count" with
// the number of entries (-1 while a save runs, so an interrupted save loads
// as an empty list) and the entries, newest first, under the keys "0",
// "1", ... Keys of a former longer list stay; "Count" bounds what is read,
// and never more than the list's capacity is read.
//
// The element type gives its stored form through two functions found by
// argument-dependent lookup:
//   std::string lruStoredText(const T& value);
//   bool lruFromStoredText(const std::string& text, T& value);  // false: skip

#include "app/Core/Configuration.h"
#include "app/Main/LRUList.h"

#include <algorithm>
#include <string>

template <class T>
class LRUListSaver {
public:
    virtual ~LRUListSaver() = default;

    void save(const LRUList<T>& list, const char* section) const {
        cConfiguration& settings = *cConfiguration::theInstance();
        settings.Write(section, kCount, -1);
        int written = 0;
        for (const T& entry : list) {
            settings.Write(section, std::to_string(written).c_str(), lruStoredText(entry).c_str());
            ++written;
        }
        settings.Write(section, kCount, written);
    }

    // Reads the oldest first, so entry "0" ends first; a missing or empty
    // key makes no entry.
    void load(LRUList<T>& list, const char* section) const {
        list.clear();
        cConfiguration& settings = *cConfiguration::theInstance();
        const long stored = settings.GetInt(section, kCount, 0);
        const long count = std::min<long>(stored, static_cast<long>(list.maxCount()));
        for (long index = count - 1; index >= 0; --index) {
            const std::string text = settings.GetString(section, std::to_string(index).c_str(), "");
            T value;
            if (!text.empty() && lruFromStoredText(text, value)) list.add(value);
        }
    }

private:
    static constexpr const char* kCount = "Count";
};
