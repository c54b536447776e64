#pragma once
// The operating system's list of recently used documents. The desktops
// this program runs on keep no such list for it, so the standard sink
// takes note of nothing; tests install a recording one.

#include <string>

class RecentDocumentsSink {
public:
    virtual ~RecentDocumentsSink() = default;
    // The file's path in the file-system encoding (UTF-8).
    virtual void noteNewRecentDocument(const std::string& fileSystemPath) = 0;

    // The installed sink, or the standard one.
    static RecentDocumentsSink& current();
    // Installs a sink (not owned) and returns the previous one; null
    // restores the standard one.
    static RecentDocumentsSink* install(RecentDocumentsSink* sink);
};
