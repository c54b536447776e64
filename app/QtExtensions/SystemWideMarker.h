#pragma once
// A named marker that lives exactly as long as the process holding it: a
// small file in the user's runtime folder, held with an exclusive advisory
// lock and carrying a few bytes. The system lets go of the lock when the
// holder ends, however it ends, so a marker left behind by a crash never
// counts as held.
//
// Names are hashed into file names, so any text is a usable name and two
// names never share a marker (shared-memory keys made with ftok can: they
// keep only 16 bits of a file's inode). GUI thread only.

#include <string>

class SystemWideMarker {
public:
    explicit SystemWideMarker(const std::string& name);
    ~SystemWideMarker();

    SystemWideMarker(const SystemWideMarker&) = delete;
    SystemWideMarker& operator=(const SystemWideMarker&) = delete;

    // Takes the marker and stores the bytes in it; false when another
    // holder (another process, or another object of this one) has it, or
    // when the file cannot be made.
    bool hold(const std::string& payload);
    // Lets go of a marker this object holds; the file goes with it.
    void release();

    bool heldHere() const { return m_fd >= 0; }
    // Held by this object or any other holder.
    bool held() const;
    // The bytes of the holder; false when nobody holds the marker or its
    // bytes are not written yet.
    bool read(std::string& payload) const;

    // The marker's file.
    const std::string& path() const { return m_path; }
    // The folder of the markers: "markers" in the user's runtime folder.
    static std::string folder();

private:
    std::string m_path;
    int m_fd = -1;
};
