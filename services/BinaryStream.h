#pragma once
// The binary layout shared by every content file of the data model:
// little-endian integers without padding, byte strings stored as
// u32 count (length + 1), the bytes and one zero byte, and the version word
// (major * 100 + minor). Texts are Windows-1252 bytes and are never converted.
// Nothing here throws; failures come back as results and stream states.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

// Stored byte strings.
bool writeString(const std::string& text, std::ostream& out);
// Reads one stored string. False, with the text unchanged, for a count of 0,
// a count of 2^31 or more, a count the stream cannot still hold, or a stream
// that fails or ends inside the string.
bool readString(std::string& text, std::istream& in);
// The same read into a buffer of the caller's when the stored bytes (the
// zero byte included) fit it, else into `spill`: where the bytes start, or
// null where readString fails. `length` is the text's without the zero byte.
char* readStoredText(std::istream& in, char* local, std::size_t localSize, std::string& spill, std::size_t& length);
// Reads a stored string but takes at most `maxBytes` bytes of it (the stream
// then stands inside the string). Returns the count as stored, 0 on failure.
std::uint32_t readStringFromStream(std::istream& in, std::string& text, std::uint32_t maxBytes);
// Length + 5: what writeString writes for the text.
unsigned getBinaryStoreSize(const std::string& text);

// Version words: 515 <-> "5.15".
std::string wordToVersionString(std::uint16_t version);
std::uint16_t versionStringToWord(const std::string& text);

// Little-endian integers. Readers leave the target unchanged when the stream
// cannot deliver all bytes; every function returns whether the stream is good.
bool readU8(std::istream& in, std::uint8_t& value);
bool readU16(std::istream& in, std::uint16_t& value);
bool readU32(std::istream& in, std::uint32_t& value);
bool readI32(std::istream& in, std::int32_t& value);
bool writeU8(std::ostream& out, std::uint8_t value);
bool writeU16(std::ostream& out, std::uint16_t value);
bool writeU32(std::ostream& out, std::uint32_t value);
bool writeI32(std::ostream& out, std::int32_t value);

// Bytes between the read position and the end of a seekable stream; empty
// when the stream cannot tell (pipes, sockets). Readers check counts read
// from a file against this before they allocate.
std::optional<std::uint64_t> bytesLeftInStream(std::istream& in);

// Reads exactly `size` bytes into `bytes` with one buffer and one read for
// ordinary sizes. A size larger than the stream can still hold fails (stream
// in the fail state, `bytes` unspecified) without allocating that size.
bool readBytes(std::istream& in, std::size_t size, std::string& bytes);
