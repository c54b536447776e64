#pragma once
// A container file (".cnt", such as the picture container
// "images_mac.cnt"): named entries one after another, each stored raw or as
// one bzip2 stream, with no header, index or trailer. Per entry, 32-bit
// little-endian integers: method (0 raw, 1 bzip2), name length (the NUL
// included; 0 ends the entry, which reads as "#ERROR"), the name, the
// uncompressed size, the stored size, the stored bytes.
//
// Reading searches the file front to back once: every entry passed is
// cached with its position, so a later request seeks straight to it, and a
// name that is not there is known missing without opening the file again.
// Sizes read from the file are checked against the bytes that remain; an
// entry that does not fit ends the reading, one whose data cannot be
// unpacked (unknown method, damaged stream, more than 256 MB) is left out.
// Names compare lower-cased (ASCII letters). Texts are Windows-1252; file
// names reach the file system in its encoding. GUI thread only.

#include "online/Buffer.h"
#include "online/Compress.h"

#include <cstdint>
#include <fstream>
#include <list>
#include <map>
#include <string>

class cArchive {
public:
    class CacheItem {
    public:
        virtual ~CacheItem() = default;
        std::int32_t method = 0;
        std::string name;
        // Offset of the entry's first byte; -1 until read.
        std::int64_t position = -1;
        // The uncompressed data when loaded, else a buffer without data.
        cBuffer data;
    };

    // The largest uncompressed entry the reader unpacks.
    static constexpr std::uint32_t kMaxUncompressedSize = 256u << 20;

    // Read access. With `keepData` off the cache forgets an entry's data
    // once GetFile has handed it out.
    cArchive(std::string archiveFileName, bool keepData);
    // Read access to one file and appending to another (created when
    // missing). Data is not kept after GetFile.
    cArchive(std::string archiveFileName, std::string outputFileName);
    virtual ~cArchive();
    cArchive(const cArchive&) = delete;
    cArchive& operator=(const cArchive&) = delete;

    // Cache, search position and the exists flag stay.
    void SetArchiveFileName(std::string archiveFileName);

    // The entry's uncompressed data; an empty buffer (null data) when the
    // archive did not exist at construction or has no such entry.
    cBuffer GetFile(std::string name);
    // Every entry with its data into the cache; a later entry of a name
    // replaces an earlier one.
    void readAll();
    // All names in file order; with `markCompressed` a bzip2 entry's name
    // is followed by "*".
    std::list<std::string> GetFilenames(bool markCompressed);
    // Appends the file's content as an entry of that (lower-cased) name,
    // raw when `storeRawIfNotSmaller` is set and bzip2 would not make it
    // smaller. False, nothing written, when there is no output file, the
    // input cannot be read or compression fails; false when the write fails.
    bool AddFile(const std::string& fileName, const std::string& entryName, compression::compressName method,
                 bool storeRawIfNotSmaller);

private:
    enum class EntryRead {
        Complete,  // read in full: cache it
        Unusable,  // its bytes are passed, but its data cannot be had: leave it out
        Broken     // runs past the end or a read failed: stop reading
    };
    class Reader;

    // Reads the entry at the reader's position; data only when its name is
    // `wantedName` or that is "*".
    EntryRead getCacheItem(Reader& reader, const std::string& wantedName, CacheItem& item);
    bool openForReading(std::ifstream& in, std::int64_t& fileSize) const;
    void store(const CacheItem& item);

    std::map<std::string, CacheItem> m_cache;
    bool m_keepData;
    // Where the sequential search resumes; -1 once it reached the end.
    std::int64_t m_nextReadPosition = 0;
    std::string m_archiveFileName;
    std::ofstream m_output;
    bool m_exists;
};
