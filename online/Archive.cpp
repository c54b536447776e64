/*
 * Implements the container: reading walks entries through a Reader bounded by the file size, and
 * getCacheItem parses one entry at a time. store puts each parsed entry in m_cache by lower-cased
 * name, together with its offset. GetFile first looks in the cache, then rereads a cached entry at
 * its offset or resumes the front-to-back search at m_nextReadPosition, which becomes -1 once a
 * search reaches the end. Each reading call opens the archive anew. AddFile compresses a file and
 * appends one entry in the same little-endian layout to the stream opened by the second
 * constructor.
 */
#include "online/Archive.h"

#include "base/FilePath.h"
#include "base/StringFunctions.h"
#include "services/CrossPlatformApi.h"

#include <cstring>
#include <memory>

namespace {

// Name given to an entry whose name length is 0.
const char* const kErrorName = "#ERROR";
// As the wanted name, makes getCacheItem unpack every entry it reads.
const char* const kAllEntries = "*";

// One shared buffer without data, returned for every miss.
const cBuffer& emptyBuffer() {
    static const cBuffer empty;
    return empty;
}

// Writes low byte first whatever the host order, matching readInt32; for example 0x01020304
// becomes 04 03 02 01.
void putInt32(std::ostream& out, std::int32_t value) {
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xff), static_cast<char>((bits >> 8) & 0xff),
                           static_cast<char>((bits >> 16) & 0xff), static_cast<char>((bits >> 24) & 0xff)};
    out.write(bytes, 4);
}

}  // namespace

// The archive file opened for one reading operation, with the bytes it
// holds, so that no size read from it is believed beyond its end.
class cArchive::Reader {
public:
    // Holds a reference to the stream, so it must not outlive it; fileSize comes from
    // openForReading.
    Reader(std::ifstream& in, std::int64_t fileSize) : m_in(in), m_fileSize(fileSize) {}

    std::int64_t position() { return static_cast<std::int64_t>(m_in.tellg()); }
    std::int64_t remaining() { return m_fileSize - position(); }
    // Also true on a failed stream, so the read loops stop there.
    bool atEnd() { return !m_in || position() >= m_fileSize; }
    bool seek(std::int64_t position) {
        // Clears the error flags first, so a seek after an earlier failed read can still succeed.
        m_in.clear();
        m_in.seekg(position);
        return static_cast<bool>(m_in);
    }
    bool readInt32(std::int32_t& value) {
        unsigned char bytes[4];
        if (remaining() < 4 || !m_in.read(reinterpret_cast<char*>(bytes), 4)) return false;
        // Little-endian assembly from unsigned bytes, so no byte is sign-extended.
        value = static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                          std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
        return true;
    }
    // Reads `length` bytes; false, nothing allocated, when fewer remain.
    bool read(std::int32_t length, std::unique_ptr<char[]>& bytes) {
        // Negative or oversized lengths are refused before allocating, so a damaged length field
        // does not cause a huge allocation.
        if (length < 0 || length > remaining()) return false;
        bytes.reset(new char[static_cast<std::size_t>(length)]);
        return static_cast<bool>(m_in.read(bytes.get(), length));
    }
    bool skip(std::int32_t length) {
        if (length < 0 || length > remaining()) return false;
        m_in.seekg(length, std::ios::cur);
        return static_cast<bool>(m_in);
    }

private:
    std::ifstream& m_in;
    std::int64_t m_fileSize;
};

// m_exists is set only here; later renames do not change it.
cArchive::cArchive(std::string archiveFileName, bool keepData)
    : m_keepData(keepData), m_archiveFileName(std::move(archiveFileName)),
      m_exists(FilePath(m_archiveFileName).exists()) {}

cArchive::cArchive(std::string archiveFileName, std::string outputFileName)
    : m_keepData(false), m_archiveFileName(std::move(archiveFileName)),
      m_exists(FilePath(m_archiveFileName).exists()) {
    // Opened in append mode, so entries add to an existing file; if the open fails, the stream
    // stays closed and AddFile returns false.
    m_output.open(CrossPlatformApi::fileSystemEncoding(outputFileName), std::ios::binary | std::ios::app);
}

cArchive::~cArchive() = default;

void cArchive::SetArchiveFileName(std::string archiveFileName) { m_archiveFileName = std::move(archiveFileName); }

bool cArchive::openForReading(std::ifstream& in, std::int64_t& fileSize) const {
    in.open(CrossPlatformApi::fileSystemEncoding(m_archiveFileName), std::ios::binary);
    if (!in) return false;
    // The size is measured by seeking to the end and then rewinding; a failed tellg gives -1,
    // which is refused.
    in.seekg(0, std::ios::end);
    fileSize = static_cast<std::int64_t>(in.tellg());
    in.seekg(0);
    return fileSize >= 0 && static_cast<bool>(in);
}

cArchive::EntryRead cArchive::getCacheItem(Reader& reader, const std::string& wantedName, CacheItem& item) {
    // Resets the item so nothing from a previous entry lingers, and records the start offset so
    // GetFile can seek back to this entry.
    item = CacheItem();
    item.position = reader.position();
    std::int32_t nameLength = 0;
    if (!reader.readInt32(item.method) || !reader.readInt32(nameLength)) return EntryRead::Broken;
    // A zero name length ends the entry after its two integers; the next entry starts right after
    // them.
    if (nameLength == 0) {
        item.name = kErrorName;
        return EntryRead::Complete;
    }
    std::unique_ptr<char[]> name;
    if (!reader.read(nameLength, name)) return EntryRead::Broken;
    // The name ends at its first NUL, or at its full length when it has none.
    item.name.assign(name.get(), strnlen(name.get(), static_cast<std::size_t>(nameLength)));
    StringFunctions::toLower(item.name);

    std::int32_t uncompressedSize = 0;
    std::int32_t storedSize = 0;
    if (!reader.readInt32(uncompressedSize) || !reader.readInt32(storedSize)) return EntryRead::Broken;
    // An entry with no stored bytes counts as complete and keeps a buffer without data.
    if (storedSize == 0) return EntryRead::Complete;

    const cCompress* compressor = compression::compressFunc(item.method);
    const bool wanted = item.name == wantedName || wantedName == kAllEntries;
    // The uncompressed size is cast to unsigned, so a negative value such as -1 becomes 4294967295
    // and exceeds the limit. A skipped entry that was wanted, or whose method is unknown, is
    // Unusable and left out; an unwanted entry with a known method is Complete but holds no data.
    if (!wanted || !compressor || static_cast<std::uint32_t>(uncompressedSize) > kMaxUncompressedSize) {
        if (!reader.skip(storedSize)) return EntryRead::Broken;
        return wanted || !compressor ? EntryRead::Unusable : EntryRead::Complete;
    }
    std::unique_ptr<char[]> stored;
    if (!reader.read(storedSize, stored)) return EntryRead::Broken;
    const cBuffer data =
        compressor->Decompress(cBuffer(stored.release(), storedSize), static_cast<std::uint32_t>(uncompressedSize));
    // A stream that fails to unpack makes the entry Unusable.
    if (!data.GetBuffer()) return EntryRead::Unusable;
    item.data = data;
    return EntryRead::Complete;
}

// A later entry of the same name replaces the earlier one.
void cArchive::store(const CacheItem& item) { m_cache[item.name] = item; }

cBuffer cArchive::GetFile(std::string name) {
    if (!m_exists) return emptyBuffer();
    StringFunctions::toLower(name);

    auto cached = m_cache.find(name);
    if (cached == m_cache.end()) {
        // -1 means an earlier search reached the end, so a name not in the cache is missing and
        // the file is not opened.
        if (m_nextReadPosition < 0) return emptyBuffer();
        std::ifstream in;
        std::int64_t fileSize = 0;
        if (!openForReading(in, fileSize)) return emptyBuffer();
        Reader reader(in, fileSize);
        // Resumes after the last entry the search passed; everything before it is already cached.
        if (!reader.seek(m_nextReadPosition)) return emptyBuffer();
        CacheItem item;
        while (!reader.atEnd()) {
            const EntryRead read = getCacheItem(reader, name, item);
            if (read == EntryRead::Broken) break;
            if (read == EntryRead::Unusable) continue;
            // Every entry the search passes is cached with its offset, but only the wanted one
            // carries data.
            store(item);
            if (item.data.GetBuffer()) {
                // The search stops at the first wanted entry that has data, and the next search
                // resumes after it.
                m_nextReadPosition = reader.position();
                // The cached copy drops its data but keeps its offset, so a later request rereads
                // only this entry.
                if (!m_keepData) m_cache[item.name].data = emptyBuffer();
                return item.data;
            }
        }
        m_nextReadPosition = -1;
        return emptyBuffer();
    }

    CacheItem& entry = cached->second;
    // A cached entry without data is reread at its offset; a name that differs there gives an
    // empty buffer.
    if (!entry.data.GetBuffer() && entry.position >= 0) {
        std::ifstream in;
        std::int64_t fileSize = 0;
        if (!openForReading(in, fileSize)) return emptyBuffer();
        Reader reader(in, fileSize);
        CacheItem item;
        if (!reader.seek(entry.position) || getCacheItem(reader, name, item) != EntryRead::Complete ||
            item.name != name)
            return emptyBuffer();
        entry = item;
    }
    // An entry still holding data, after readAll or with keepData on, is returned without reading
    // the file.
    const cBuffer data = entry.data.GetBuffer() ? entry.data : emptyBuffer();
    if (!m_keepData) entry.data = emptyBuffer();
    return data;
}

// Unpacks every entry into the cache, leaving out Unusable ones, then marks the search finished,
// so GetFile reports any name not cached as missing. Unlike GetFile, it does not check whether the
// archive existed at construction.
void cArchive::readAll() {
    std::ifstream in;
    std::int64_t fileSize = 0;
    if (!openForReading(in, fileSize)) return;
    Reader reader(in, fileSize);
    CacheItem item;
    while (!reader.atEnd()) {
        const EntryRead read = getCacheItem(reader, kAllEntries, item);
        if (read == EntryRead::Broken) break;
        if (read == EntryRead::Complete) store(item);
    }
    // Set even when a Broken entry stopped the loop, so entries after it are never searched.
    m_nextReadPosition = -1;
}

std::list<std::string> cArchive::GetFilenames(bool markCompressed) {
    std::list<std::string> names;
    std::ifstream in;
    std::int64_t fileSize = 0;
    if (!openForReading(in, fileSize)) return names;
    Reader reader(in, fileSize);
    CacheItem item;
    while (!reader.atEnd()) {
        // With an empty wanted name, entries with non-empty names are parsed and skipped without
        // unpacking; their names and offsets are still cached for GetFile.
        const EntryRead read = getCacheItem(reader, "", item);
        if (read == EntryRead::Broken) break;
        // Entries with an unknown method are not listed.
        if (read == EntryRead::Unusable) continue;
        store(item);
        // Any method other than none gets the mark.
        names.push_back(markCompressed && item.method != compression::none ? item.name + "*" : item.name);
    }
    return names;
}

bool cArchive::AddFile(const std::string& fileName, const std::string& entryName, compression::compressName method,
                       bool storeRawIfNotSmaller) {
    // Entries store sizes as 32-bit signed integers, hence the INT32_MAX limit.
    const std::uint32_t fileSize = CrossPlatformApi::getFileSize(fileName.c_str());
    if (!m_output.is_open() || !m_output.good()) return false;
    const cCompress* compressor = compression::compressFunc(method);
    if (!compressor || fileSize > static_cast<std::uint32_t>(INT32_MAX)) return false;

    std::ifstream in(CrossPlatformApi::fileSystemEncoding(fileName), std::ios::binary);
    if (!in) return false;
    std::unique_ptr<char[]> bytes(new char[fileSize]);
    if (!in.read(bytes.get(), fileSize)) return false;
    const cBuffer raw(bytes.release(), static_cast<long>(fileSize));

    cBuffer stored = compressor->Compress(raw);
    if (!stored.GetBuffer()) return false;
    std::int32_t storedMethod = method;
    // Ties go raw: a 100-byte file whose compressed form is also 100 bytes is stored with method
    // none.
    if (storeRawIfNotSmaller && stored.GetBufferLength() >= static_cast<long>(fileSize)) {
        stored = raw;
        storedMethod = compression::none;
    }

    std::string name = entryName;
    StringFunctions::toLower(name);
    putInt32(m_output, storedMethod);
    // The length counts the terminating NUL, and c_str() plus one writes that NUL too; the
    // reader's strnlen drops it again.
    putInt32(m_output, static_cast<std::int32_t>(name.size() + 1));
    m_output.write(name.c_str(), static_cast<std::streamsize>(name.size() + 1));
    putInt32(m_output, static_cast<std::int32_t>(fileSize));
    putInt32(m_output, static_cast<std::int32_t>(stored.GetBufferLength()));
    // A zero-length entry writes no data bytes and reads back as an entry without data.
    if (stored.GetBufferLength() > 0) m_output.write(stored.GetBuffer(), stored.GetBufferLength());
    m_output.flush();
    // The result is the stream state after the flush.
    return m_output.good();
}
