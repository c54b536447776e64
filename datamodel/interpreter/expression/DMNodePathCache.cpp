/*
 * Maps reference texts to NDX paths through one process-wide open-addressed table, so a reference
 * met again is neither split nor looked up in the name table again. pathOf first compares the name
 * table's reset count and drops every entry when it has changed. It then finds the text by hash
 * and exact text; otherwise it builds the path and keeps it only when no name in it has id zero.
 * keep doubles the table before it would pass half full, and empties it once kMaxEntries paths are
 * held.
 */
#include "datamodel/interpreter/expression/DMNodePathCache.h"

#include "datamodel/model/NodeNameTable.h"

namespace {

// Texts of programs are many but finite; a cache this full is started over.
constexpr std::size_t kMaxEntries = 1 << 16;

// Uses the same steps a caller takes with hashAdd and hashFinish while reading, so a hash taken
// there equals this one.
std::uint32_t textHash(std::string_view text) {
    std::uint32_t hash = DMNodePathCache::kHashStart;
    for (char c : text) hash = DMNodePathCache::hashAdd(hash, c);
    return DMNodePathCache::hashFinish(hash);
}

// Reference texts are a few characters: compared in place, not by a call.
bool sameText(const std::string& kept, std::string_view text) {
    if (kept.size() != text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kept[i] != text[i]) return false;
    return true;
}

// An empty path also counts as unknown, so it is never kept; a zero at any position makes the
// whole path unkept.
bool allNamesKnown(const NDX& path) {
    for (std::uint16_t i = 0; i < path.count(); ++i)
        if (path[i] == 0) return false;
    return path.count() > 0;
}

}  // namespace

DMNodePathCache& DMNodePathCache::instance() {
    static DMNodePathCache cache;
    return cache;
}

NDX DMNodePathCache::pathOf(const char* text) {
    // Prepared paths ("@n") are already held by number.
    if (!text || !*text || *text == '@') return NDX(text);
    return pathOf(std::string_view(text));
}

NDX DMNodePathCache::pathOf(std::string_view view) {
    NDX unkept;
    return pathOf(view, textHash(view), unkept);
}

// A kept path is answered by reference into m_entries, which a later keep may move or clear, so
// callers must copy it before asking again.
const NDX& DMNodePathCache::pathOf(std::string_view view, std::uint32_t hash, NDX& unkept) {
    if (view.empty()) return unkept = NDX();
    DMNodePathCache& cache = instance();
    // After a name table reset the stored ids may be stale, so every entry is dropped before any
    // lookup.
    if (cache.m_nameTableResets != NodeNameTable::resets()) {
        cache.m_entries.clear();
        cache.m_used = 0;
        cache.m_nameTableResets = NodeNameTable::resets();
    }
    if (const NDX* known = cache.find(view, hash)) return *known;
    unkept = std::string(view);
    // An unknown name might gain an id later, so such a path is rebuilt on every request rather
    // than frozen with a zero in it.
    if (allNamesKnown(unkept)) cache.keep(view, hash, unkept);
    return unkept;
}

const NDX* DMNodePathCache::find(std::string_view text, std::uint32_t hash) {
    if (m_entries.empty()) return nullptr;
    // Probing relies on the size being a power of two: with 256 places, hash 1000 starts at 1000 &
    // 255 = 232 and steps forward, wrapping after 255. The table is never more than half full, so
    // an empty place always ends the search.
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t i = hash & mask; !m_entries[i].text.empty(); i = (i + 1) & mask)
        if (m_entries[i].hash == hash && sameText(m_entries[i].text, text)) return &m_entries[i].path;
    return nullptr;
}

void DMNodePathCache::keep(std::string_view text, std::uint32_t hash, const NDX& path) {
    // Once full, the table is emptied rather than evicting single entries; the growth step below
    // then starts again at 256 places.
    if (m_used >= kMaxEntries) {
        m_entries.clear();
        m_used = 0;
    }
    // Grows before this insert would pass half: with 256 places the 128th path fits (2*128 = 256)
    // but the 129th doubles the table to 512.
    if (2 * (m_used + 1) > m_entries.size()) {
        std::vector<Entry> old;
        old.swap(m_entries);
        m_entries.resize(old.empty() ? 256 : 2 * old.size());
        const std::size_t mask = m_entries.size() - 1;
        // Entries are placed again under the new mask by the same linear probing, and the old free
        // places are skipped.
        for (Entry& entry : old) {
            if (entry.text.empty()) continue;
            std::size_t i = entry.hash & mask;
            while (!m_entries[i].text.empty()) i = (i + 1) & mask;
            m_entries[i] = std::move(entry);
        }
    }
    const std::size_t mask = m_entries.size() - 1;
    std::size_t i = hash & mask;
    while (!m_entries[i].text.empty()) i = (i + 1) & mask;
    m_entries[i] = Entry{hash, std::string(text), path};
    ++m_used;
}
