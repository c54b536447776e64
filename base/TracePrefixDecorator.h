#pragma once
// Puts a time stamp in front of every line and hands the line on to the
// strategy it decorates, whose filter decides whether it is written.

#include "base/TraceStrategy.h"

#include <string>

class cTracePrefixDecorator : public virtual cTraceStrategy {
public:
    // Day.month.year - hours:minutes:seconds and a TAB.
    static constexpr const char* DefaultTimestamp = "%d.%m.%Y - %H:%M:%S\t";

    // `format` is in the notation of strftime; null counts as empty.
    cTracePrefixDecorator(const cRef<cTraceStrategy>& decorated, const char* format);

    void Trace(const char* text, int group) override;

    // The current local time in the decorator's format, empty when the time
    // cannot be had. The text stays valid until the next call of GetPrefix
    // in the same thread.
    const char* GetPrefix() const;

protected:
    void TraceImplementation(const char*) override {}

private:
    cRef<cTraceStrategy> m_decorated;
    std::string m_format;
};
