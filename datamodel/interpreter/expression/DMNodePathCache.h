#pragma once
// Node paths by their text. Formulas name the same nodes on every
// evaluation; a path met again is not split again nor are its names looked
// up in the name table. The expression text itself is still scanned every
// time: only the step from a reference's text to its path is remembered.
//
// A path is kept only when every name in it is known to the name table
// (an unknown name may become known later); everything is forgotten when a
// name table is reset, since ids then change. Shared by all interpreters
// and, like their other shared tables, not locked.

#include "datamodel/model/NDX.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DMNodePathCache {
public:
    // The path the reference text gives, as NDX(text) reads it.
    static NDX pathOf(const char* text);
    // The same for a text of the given length (no "@n" reference).
    static NDX pathOf(std::string_view text);
    // The same for a text whose hash the caller took while reading it: a
    // path the cache keeps is answered as its own, valid until the cache is
    // next asked; any other is built in `unkept`.
    static const NDX& pathOf(std::string_view text, std::uint32_t hash, NDX& unkept);

    // The hash of a text, one character at a time: hashAdd from kHashStart
    // over every character, then hashFinish.
    static constexpr std::uint32_t kHashStart = 2166136261u;
    static std::uint32_t hashAdd(std::uint32_t hash, char c) {
        return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    static std::uint32_t hashFinish(std::uint32_t hash) { return hash ^ (hash >> 16); }

private:
    struct Entry {
        std::uint32_t hash = 0;
        std::string text;
        NDX path;
    };

    static DMNodePathCache& instance();
    const NDX* find(std::string_view text, std::uint32_t hash);
    void keep(std::string_view text, std::uint32_t hash, const NDX& path);

    // Open-addressed, a power of two in size and at most half full; an
    // empty text marks a free place.
    std::vector<Entry> m_entries;
    std::size_t m_used = 0;
    std::uint64_t m_nameTableResets = 0;
};
