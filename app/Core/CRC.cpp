#include "app/Core/CRC.h"

#include "services/CrossPlatformApi.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const std::size_t kFileBlockSize = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

CCRC::~CCRC() = default;

// zlib presets and complements inside crc32_z; undoing both on the way in
// and out leaves the plain fold.
void CCRC::CalcBlockCRC(std::uint32_t& crc, const void* bytes, std::size_t count) const {
    crc = ~static_cast<std::uint32_t>(crc32_z(~crc & 0xFFFFFFFFul, static_cast<const Bytef*>(bytes), count));
}

std::uint32_t CCRC::CalcFileCRC(const std::string& path) const {
    std::uint32_t crc = 0;
    return calcFileCRC(path, crc) ? crc : 0;
}

bool CCRC::calcFileCRC(const std::string& path, std::uint32_t& crc) const {
    std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(CrossPlatformApi::fileSystemEncoding(path).c_str(), "rb"));
    if (!file) return false;
    std::vector<unsigned char> block(kFileBlockSize);
    std::uint32_t running = 0xFFFFFFFFu;
    std::size_t read = 0;
    while ((read = std::fread(block.data(), 1, block.size(), file.get())) > 0) CalcBlockCRC(running, block.data(), read);
    // A folder opens but does not read.
    if (std::ferror(file.get())) return false;
    crc = ~running;
    return true;
}
