#pragma once
// Writes trace lines into a log file, flushed after every line. When the
// strategy ends, the file is cut down to its size limit, keeping the newest
// whole lines behind a line "[...]".

#include "base/TraceStrategy.h"

#include <cstdint>
#include <fstream>
#include <string>

class cTraceToFile : public virtual cTraceStrategy {
public:
    // `path` is in the internal code page. With `append` the lines are added
    // to an existing file, else the file starts empty. `limitKB` 0 means no
    // limit. A file that cannot be opened leaves the strategy silent.
    cTraceToFile(const std::string& path, unsigned limitKB, bool append);
    cTraceToFile(const cRef<cFilter<int> >& filter, const std::string& path, unsigned limitKB, bool append);
    ~cTraceToFile() override;

    const std::string& GetPath() const { return m_path; }
    // The size limit in bytes; 0 means none.
    std::uint32_t GetLimit() const { return m_limit; }

protected:
    void TraceImplementation(const char* text) override;

private:
    void Open(bool append);
    void TruncateFile();

    std::ofstream m_stream;
    std::string m_path;
    std::uint32_t m_limit;
};
