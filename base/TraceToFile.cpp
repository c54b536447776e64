#include "base/TraceToFile.h"

#include "base/File.h"
#include "services/CrossPlatformApi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::uint32_t limitInBytes(unsigned limitKB)
{
    // A limit beyond the 32-bit range means "as large as can be" rather
    // than wrapping round to a small limit.
    const std::uint64_t bytes = std::uint64_t(limitKB) * 1024u;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

cTraceToFile::cTraceToFile(const std::string& path, unsigned limitKB, bool append)
    : m_path(path), m_limit(limitInBytes(limitKB))
{
    Open(append);
}

cTraceToFile::cTraceToFile(const cRef<cFilter<int> >& filter, const std::string& path, unsigned limitKB, bool append)
    : cTraceStrategy(filter), m_path(path), m_limit(limitInBytes(limitKB))
{
    Open(append);
}

cTraceToFile::~cTraceToFile()
{
    if (m_stream.is_open()) m_stream.close();
    TruncateFile();
}

void cTraceToFile::Open(bool append)
{
    const std::ios::openmode mode = std::ios::out | std::ios::binary | (append ? std::ios::app : std::ios::trunc);
    m_stream.open(CrossPlatformApi::fileSystemEncoding(m_path), mode);
}

void cTraceToFile::TraceImplementation(const char* text)
{
    if (!m_stream.is_open()) return;
    m_stream << text << '\n';
    m_stream.flush();
}

void cTraceToFile::TruncateFile()
{
    if (m_limit == 0) return;
    // Keeps the newest whole lines of at most the limit behind a "[...]"
    // line; the log stays as it was until the shortened copy is complete.
    const std::int32_t limit = static_cast<std::int32_t>(std::min<std::uint32_t>(m_limit, INT32_MAX));
    cFile(m_path).truncateFileBeginning(limit, limit, true);
}
