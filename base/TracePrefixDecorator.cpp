/*
 * Stamps each line with the current local time in the decorator's strftime format and hands it to
 * the wrapped strategy, whose Trace does the filtering and masks secrets across the whole stamped
 * line.
 */
#include "base/TracePrefixDecorator.h"

#include "services/CrossPlatformApi.h"

#include <ctime>

cTracePrefixDecorator::cTracePrefixDecorator(const cRef<cTraceStrategy>& decorated, const char* format)
    : m_decorated(decorated), m_format(format ? format : "")
{
}

void cTracePrefixDecorator::Trace(const char* text, int group)
{
    if (m_decorated.GetPtr() == nullptr) return;
    std::string line = GetPrefix();
    if (text) line += text;
    m_decorated->Trace(line.c_str(), group);
}

const char* cTracePrefixDecorator::GetPrefix() const
{
    // One buffer per thread, so that threads tracing at once do not
    // overwrite each other's prefix.
    thread_local char buffer[4096];
    buffer[0] = '\0';
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == std::time_t(-1) || CrossPlatformApi::localtime_s(&local, &now) != 0) return buffer;
    // strftime gives 0 when the stamp does not fit in the buffer or comes out empty; the buffer is
    // then reset so an empty prefix is returned.
    if (std::strftime(buffer, sizeof buffer, m_format.c_str(), &local) == 0) buffer[0] = '\0';
    return buffer;
}
