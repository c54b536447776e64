#include "import/ImportInputParams.h"

#include <cstring>

void ImportInputParams::setInputFileBuffer(const char* buffer, unsigned long size) {
    // Storing a memory buffer clears fileName.
    fileName = nullptr;
    m_buffer = buffer;
    // A null buffer keeps the all-ones size as given.
    m_bufferSize = (size == static_cast<unsigned long>(-1) && buffer) ? std::strlen(buffer) : size;
}
