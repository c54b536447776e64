/*
 * Sets a get area over the caller's bytes and, when seeking, moves only its read position.
 */
#include "services/MemoryReadBuf.h"

MemoryReadBuf::MemoryReadBuf(const char* bytes, std::size_t size) { reset(bytes, size); }

void MemoryReadBuf::reset(const char* bytes, std::size_t size) {
    // The get area is never written through: there is no put area and no
    // put-back of other characters.
    char* begin = const_cast<char*>(bytes);
    setg(begin, begin, begin + size);
}

MemoryReadBuf::pos_type MemoryReadBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                               std::ios_base::openmode which) {
    if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
    const off_type size = egptr() - eback();
    const off_type from = direction == std::ios_base::beg ? 0 : direction == std::ios_base::cur ? gptr() - eback() : size;
    const off_type target = from + offset;
    // A request without the input mode, or a target outside 0 to size, returns -1 and leaves the
    // position as it was. With size 10, read position 4 and offset -6 from cur, the target is -2
    // and fails.
    if (target < 0 || target > size) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

MemoryReadBuf::pos_type MemoryReadBuf::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}
