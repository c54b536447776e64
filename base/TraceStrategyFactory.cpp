/*
 * Builds trace strategies from ini sections or from explicit settings and registers them with the
 * dispatcher. Each description takes the same path: a group filter from the filter list, a
 * strategy chosen by kind and, when a time-stamp format is given, a prefix decorator around it. An
 * invalid description raises xTraceConfExc, which both entry points catch, so it adds nothing.
 */
#include "base/TraceStrategyFactory.h"

#include "base/StreamTokenizer.h"
#include "base/Trace.h"
#include "base/TracePrefixDecorator.h"
#include "base/TraceToFile.h"
#include "services/DMFileName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace {

// A field read as atoi reads it (leading blanks and a sign allowed; no
// number gives 0), with values beyond the int range held at its ends.
int fieldToInt(const std::string& field)
{
    const long value = std::strtol(field.c_str(), nullptr, 10);
    // strtol gives LONG_MAX or LONG_MIN on overflow, so for example "99999999999" ends as INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

const char* xTraceConfExc::what() const
{
    return "Fehler bei der Trace-Konfiguration";
}

cTraceStrategyFactory::cTraceStrategyFactory() = default;

cTraceStrategyFactory::~cTraceStrategyFactory() = default;

bool cTraceStrategyFactory::ProcessConfiguration(const char* iniPath)
{
    // Always returns true: a null path or an ini file that SetPath rejects just adds no strategy.
    if (iniPath == nullptr) return true;
    try {
        m_iniFile.SetPath(iniPath);
    } catch (const xWzqMessageExc&) {
        return true;
    }
    // Sections are handled one by one, so a faulty section skips only itself.
    for (const std::string& section : m_iniFile.GetSections()) {
        try {
            cTrace::theInstance().add(createAndConfigureStrategy(section.c_str()));
        } catch (const xTraceConfExc&) {
            // A section that describes no valid strategy adds nothing.
        }
    }
    return true;
}

void cTraceStrategyFactory::addStrategy(const std::string& filterList, int kind, const std::string& format,
                                        int signal, int limitKB, bool append, const std::string& fileName)
{
    // Only xTraceConfExc is caught; other exceptions reach the caller.
    try {
        cTrace::theInstance().add(
            createAndConfigureStrategy(filterList, kind, format, signal, limitKB, append, fileName));
    } catch (const xTraceConfExc&) {
        // Callers set tracing up on the side; a bad configuration traces nothing.
    }
}

cRef<cTraceStrategy> cTraceStrategyFactory::createAndConfigureStrategy(const char* section)
{
    const std::string filterList = m_iniFile.GetString(section, cKeyFilter, "");
    // A missing strategy key reads as kind 0, which createStrategy rejects.
    const int kind = m_iniFile.GetInt(section, cKeyStrategy, 0);
    const std::string format = m_iniFile.GetString(section, cKeyPrefix, "");
    const int signal = m_iniFile.GetInt(section, cKeySignal, 0);
    const int limitKB = m_iniFile.GetInt(section, cKeyLimit, 0);
    const bool append = m_iniFile.GetInt(section, cKeyAppend, 0) != 0;
    const std::string fileName = m_iniFile.GetString(section, cKeyFile, "");
    return createAndConfigureStrategy(filterList, kind, format, signal, limitKB, append, fileName);
}

cRef<cTraceStrategy> cTraceStrategyFactory::createAndConfigureStrategy(const std::string& filterList, int kind,
                                                                       const std::string& format, int /*signal*/,
                                                                       int limitKB, bool append,
                                                                       const std::string& fileName)
{
    cRef<cTraceStrategy> strategy = createStrategy(kind, limitKB, append, fileName, CreateFilter(filterList));
    // Without a format the strategy is registered bare, with no time stamp.
    if (format.empty()) return strategy;
    // An ini file strips blanks at the end of a value; quotes keep them.
    std::string stamp = format;
    // A quoted value such as "%H:%M " loses its first and last byte and keeps its blank.
    if (stamp.size() > 2 && stamp.front() == '"') stamp = stamp.substr(1, stamp.size() - 2);
    return CreateTimestampDecorator(stamp, strategy);
}

cRef<cFilter<int> > cTraceStrategyFactory::CreateFilter(const std::string& filterList)
{
    // A '*' anywhere, as in "3,*", passes every group and ignores the numbers.
    if (filterList.find('*') != std::string::npos) return cRef<cFilter<int> >(new cFilterPassAll<int>);

    cFilterPassMatched<int>* matched = new cFilterPassMatched<int>;
    cRef<cFilter<int> > filter(matched);
    // The appended delimiter lets the walk see the last field.
    std::istringstream list(filterList + ",");
    // A field that is no number, like "x", adds group 0.
    for (cStreamTokenizer fields(list, ","); !fields.AtEnd(); ++fields) matched->Add(fieldToInt(fields.GetToken()));
    return filter;
}

cRef<cTraceStrategy> cTraceStrategyFactory::createStrategy(int kind, int limitKB, bool append,
                                                           const std::string& fileName,
                                                           const cRef<cFilter<int> >& filter)
{
    // Kind 1 writes to the debug output; kind 2 needs a file name; any other kind, or kind 2
    // without a name, throws.
    if (kind == 1) return cRef<cTraceStrategy>(new cTraceToDebugWin(filter));
    if (kind == 2 && !fileName.empty()) {
        DMFileName path;
        // The configured name is joined to the "<COMMONLOGFILES>" path, and DMFileName composes
        // the full file path from both.
        path.setFullPath("<COMMONLOGFILES>");
        path.setFileName(fileName);
        // A negative limit counts as no limit.
        const unsigned limit = limitKB > 0 ? static_cast<unsigned>(limitKB) : 0u;
        return cRef<cTraceStrategy>(new cTraceToFile(filter, path.compose(), limit, append));
    }
    throw xTraceConfExc();
}

cRef<cTraceStrategy> cTraceStrategyFactory::CreateTimestampDecorator(const std::string& format,
                                                                     const cRef<cTraceStrategy>& strategy)
{
    // The decorator wraps the filtered strategy, so the group filter built from the list still
    // decides what is written.
    return cRef<cTraceStrategy>(new cTracePrefixDecorator(strategy, format.c_str()));
}
