#include "services/BinaryStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <type_traits>

namespace {

// Up to this size a read takes its buffer at once: a lying count costs at
// most this much memory, and the common short string needs no seek (a seek
// on a file stream throws its read buffer away).
constexpr std::size_t kDirectReadLimit = 64 * 1024;
// Streams that cannot tell their size are read in chunks of this size, so a
// lying count fails at the end of the stream instead of allocating it.
constexpr std::size_t kChunkSize = 1024 * 1024;
// Stored texts up to this count are read through a buffer on the stack.
constexpr std::uint32_t kLocalStringBytes = 256;

template <typename T>
bool readLittleEndian(std::istream& in, T& value) {
    // Taken from the stream's buffer directly, byte by byte: these reads are
    // the bulk of every file, read() sets up a sentry per call, and a byte
    // the buffer already holds is taken without a virtual call. The stream's
    // state ends as read() leaves it (failed on a failed stream, at its end
    // and failed on a short read, the bytes there were consumed).
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::streambuf& buffer = *in.rdbuf();
    using U = std::make_unsigned_t<T>;
    U v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        const std::streambuf::int_type byte = buffer.sbumpc();
        if (std::streambuf::traits_type::eq_int_type(byte, std::streambuf::traits_type::eof())) {
            in.setstate(std::ios::eofbit | std::ios::failbit);
            return false;
        }
        const auto bits = static_cast<unsigned char>(std::streambuf::traits_type::to_char_type(byte));
        v = static_cast<U>(v | static_cast<U>(static_cast<U>(bits) << (8 * i)));
    }
    value = static_cast<T>(v);
    return true;
}

template <typename T>
bool writeLittleEndian(std::ostream& out, T value) {
    using U = std::make_unsigned_t<T>;
    auto v = static_cast<U>(value);
    char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<char>(v & 0xFF);
        v = static_cast<U>(v >> 8);
    }
    out.write(bytes, sizeof(T));
    return out.good();
}

// A stored count that can stand for a string: neither 0 nor negative when
// taken as a signed 32-bit number.
bool isUsableCount(std::uint32_t count) { return count != 0 && count <= 0x7FFFFFFFu; }

long leadingNumber(const char* text) { return std::strtol(text, nullptr, 10); }

}  // namespace

bool readU8(std::istream& in, std::uint8_t& value) { return readLittleEndian(in, value); }
bool readU16(std::istream& in, std::uint16_t& value) { return readLittleEndian(in, value); }
bool readU32(std::istream& in, std::uint32_t& value) { return readLittleEndian(in, value); }
bool readI32(std::istream& in, std::int32_t& value) { return readLittleEndian(in, value); }
bool writeU8(std::ostream& out, std::uint8_t value) { return writeLittleEndian(out, value); }
bool writeU16(std::ostream& out, std::uint16_t value) { return writeLittleEndian(out, value); }
bool writeU32(std::ostream& out, std::uint32_t value) { return writeLittleEndian(out, value); }
bool writeI32(std::ostream& out, std::int32_t value) { return writeLittleEndian(out, value); }

std::optional<std::uint64_t> bytesLeftInStream(std::istream& in) {
    std::streambuf* buf = in.rdbuf();
    if (!buf || !in.good()) return std::nullopt;
    const std::streampos here = buf->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here == std::streampos(-1)) return std::nullopt;
    const std::streampos end = buf->pubseekoff(0, std::ios::end, std::ios::in);
    if (end == std::streampos(-1) || buf->pubseekpos(here, std::ios::in) != here) {
        in.setstate(std::ios::badbit);  // the read position is lost
        return std::nullopt;
    }
    if (end < here) return 0;
    return static_cast<std::uint64_t>(end - here);
}

bool readBytes(std::istream& in, std::size_t size, std::string& bytes) {
    if (!in.good()) return false;
    if (size > kDirectReadLimit) {
        const std::optional<std::uint64_t> left = bytesLeftInStream(in);
        if (left && *left < size) {
            // What reading would have done, without the allocation.
            in.seekg(0, std::ios::end);
            in.setstate(std::ios::eofbit | std::ios::failbit);
            return false;
        }
        if (!left) {
            bytes.clear();
            while (bytes.size() < size) {
                const std::size_t have = bytes.size();
                const std::size_t chunk = std::min(size - have, kChunkSize);
                bytes.resize(have + chunk);
                if (!in.read(&bytes[have], static_cast<std::streamsize>(chunk))) return false;
            }
            return true;
        }
    }
    bytes.assign(size, '\0');
    return static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(size)));
}

bool writeString(const std::string& text, std::ostream& out) {
    writeU32(out, static_cast<std::uint32_t>(text.size() + 1));
    out.write(text.c_str(), static_cast<std::streamsize>(text.size() + 1));
    return out.good();
}

char* readStoredText(std::istream& in, char* local, std::size_t localSize, std::string& spill, std::size_t& length) {
    std::uint32_t count = 0;
    if (!readU32(in, count) || !isUsableCount(count)) return nullptr;
    length = count - 1;  // the stored zero byte, whatever it holds, is not part of the text
    if (count <= localSize) {
        // Nearly every stored text is short: it is taken through the
        // caller's buffer, without a read() sentry or a string of its own.
        if (in.rdbuf()->sgetn(local, count) != static_cast<std::streamsize>(count)) {
            in.setstate(std::ios::eofbit | std::ios::failbit);
            return nullptr;
        }
        return local;
    }
    if (!readBytes(in, count, spill) || !in.good()) return nullptr;
    return &spill[0];
}

bool readString(std::string& text, std::istream& in) {
    char local[kLocalStringBytes];
    std::string spill;
    std::size_t length = 0;
    const char* bytes = readStoredText(in, local, sizeof local, spill, length);
    if (!bytes) return false;
    if (bytes == local) {
        text.assign(local, length);
    } else {
        spill.resize(length);
        text = std::move(spill);
    }
    return true;
}

std::uint32_t readStringFromStream(std::istream& in, std::string& text, std::uint32_t maxBytes) {
    std::uint32_t count = 0;
    if (!readU32(in, count)) return 0;
    const std::uint32_t size = std::min(count, maxBytes);
    if (!isUsableCount(size)) return 0;
    std::string buffer;
    if (!readBytes(in, size, buffer)) return 0;
    buffer.resize(size - 1);
    text = std::move(buffer);
    return count;
}

unsigned getBinaryStoreSize(const std::string& text) { return static_cast<unsigned>(text.size() + 5); }

std::string wordToVersionString(std::uint16_t version) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d.%02d", version / 100, version % 100);
    return buf;
}

std::uint16_t versionStringToWord(const std::string& text) {
    const char* s = text.c_str();
    const char* point = std::strchr(s, '.');
    const long minor = point ? leadingNumber(point + 1) : 0;
    const long major = leadingNumber(s);
    // Unsigned arithmetic: out-of-range numbers wrap to 16 bits instead of
    // overflowing.
    return static_cast<std::uint16_t>(static_cast<unsigned long>(major) * 100u + static_cast<unsigned long>(minor));
}
