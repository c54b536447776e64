#pragma once

#include <cstdint>

// Whether the schema file being loaded puts a 4-byte debug position before
// every node record.
class DMTreeLoader {
public:
    static std::uint8_t sm_fileHasDebugInfo;
};
