#pragma once
// One file named by its path, handled as a whole: existence, length,
// modification time, deletion, reading all of it and writing all of it, and
// cutting a growing file down to its tail. Paths are Windows-1252 and reach
// the operating system in the file-system encoding. Nothing throws; failures
// come back as results.

#include <cstdint>
#include <string>

class ValidatedBuffer;

class cFile {
public:
    cFile() = default;
    // Double quotes around the path are dropped.
    cFile(const std::string& path);
    cFile(const char* path);
    virtual ~cFile();

    // Whether anything exists under the path.
    bool Exists() const;
    // Length in bytes of a regular file; 0 when it cannot be opened.
    std::int32_t GetFilelength() const;
    // Seconds since 1970-01-01 UTC; 0 when the file cannot be examined.
    std::int32_t GetModificationTimestamp() const;
    bool Remove() const;

    // Replace the file's content. The bytes go to a temporary file beside
    // it, every write and the close are checked, and only then does it take
    // the file's place; on failure the previous file stays as it was.
    bool WriteFromString(const std::string& content) const;
    bool writeFromBuffer(const ValidatedBuffer& buffer) const;

    // Reads the whole file; `out` gets the text up to the first zero byte.
    // Returns the file length; a missing or empty file leaves `out` alone.
    std::int32_t ReadIntoString(std::string& out);
    // Reads the whole file into `buffer`, resized to the file length.
    std::int32_t readIntoBuffer(ValidatedBuffer& buffer);

    // Once the file reaches `maxSize` bytes, keeps only its last `keptSize`
    // bytes (all of `maxSize` when `keptSize` is 0 or larger). With `mark`
    // the tail starts at a whole line behind a "[...]" line. Returns the
    // length of the file afterwards.
    std::int32_t truncateFileBeginning(std::int32_t maxSize, std::int32_t keptSize, bool mark);

private:
    bool writeBytes(const char* data, std::size_t size) const;

    std::string m_path;
};
