#pragma once
// What a tool that writes a dialog file supplies: the number of controls
// and the control records themselves, in the main program's format.

#include <iosfwd>

namespace AdbService {

class AdlNodeWriterIF {
public:
    virtual ~AdlNodeWriterIF() = default;
    virtual int getObjectCount() = 0;
    // Writes all control records; false on failure.
    virtual bool writeObjects(std::ostream& out) = 0;
    virtual void reportProgress(const char* text) = 0;
};

}  // namespace AdbService
