#pragma once
// A small block of bytes published under a name made from a file path,
// visible to every process of the same user on the machine for as long as
// the publishing object lives. An open tax case publishes the identity of
// its process under the case's path, so a second instance asked to open
// the same case finds it and refuses.
//
// The block is a system-wide marker holding a 32-bit length n in the
// machine's byte order followed by the n bytes. A marker left behind by a
// process that ended abnormally is not held and does not count. Failures
// come back as false; nothing is shown or logged. Texts are Windows-1252.
// GUI thread only.

#include "app/QtExtensions/SystemWideMarker.h"

#include <string>

class ValidatedBuffer;

class JVXSystemWideInfo {
public:
    explicit JVXSystemWideInfo(const std::string& path);
    virtual ~JVXSystemWideInfo();

    JVXSystemWideInfo(const JVXSystemWideInfo&) = delete;
    JVXSystemWideInfo& operator=(const JVXSystemWideInfo&) = delete;

    // A live block exists under the key; false for an empty key.
    bool exists();
    // Publishes the bytes and stays attached; false for an empty key, when
    // a block exists under the key already, or when the segment cannot be
    // made or locked.
    bool create(const ValidatedBuffer& data);
    // Copies the published bytes into the buffer, resized to their number;
    // false when there is no block, it cannot be locked, or its length
    // field does not fit the segment.
    bool readInfo(ValidatedBuffer& data);
    // Lets go of a block this object published.
    void close();

    const std::string& getKey() const { return m_key; }

    // The key of a path: every "\" and "/" becomes "_". Letter case is kept,
    // as paths on this platform compare case-sensitively.
    static std::string getUnifiedFileName(const std::string& path);

private:
    std::string m_key;
    SystemWideMarker m_marker;
};
