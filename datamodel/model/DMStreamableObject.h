#pragma once
// An object that can store itself as one object of the enciphered object
// container: it writes itself into a memory stream and reads itself back.

#include <cstdint>
#include <iosfwd>

class DMStreamableObject {
public:
    virtual ~DMStreamableObject() = default;
    virtual bool read(std::istream& in) = 0;
    virtual bool write(std::ostream& out) const = 0;
    virtual std::uint32_t getBinaryStoreSize() const = 0;
};
