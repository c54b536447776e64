#pragma once
// Builds trace strategies from arguments or from a configuration file with
// one section per strategy, and adds them to the trace dispatcher.
//
// Keys of a section (defaults in brackets):
//   Strategy  1 debug output, 2 log file; anything else is an error  [0]
//   Filter    groups, separated by ","; "*" anywhere passes all      [""]
//   Prefix    strftime format of a time stamp; surrounding double
//             quotes keep blanks and TABs at its end                 [""]
//   File      log file name inside "<COMMONLOGFILES>" (kind 2)       [""]
//   Append    non-zero: add to an existing file                      [0]
//   Limit     size limit of the log file in KB, 0 for none           [0]
//   Signal    accepted, without effect                               [0]

#include "base/Filter.h"
#include "base/IniFile.h"
#include "base/RefCounted.h"
#include "base/TraceStrategy.h"
#include "base/WzqException.h"

#include <string>

// A trace configuration that names no valid strategy.
class xTraceConfExc : public xWzqException {
public:
    const char* what() const override;
};

class cTraceStrategyFactory {
public:
    static constexpr const char* cKeyFilter = "Filter";
    static constexpr const char* cKeyStrategy = "Strategy";
    static constexpr const char* cKeyPrefix = "Prefix";
    static constexpr const char* cKeySignal = "Signal";
    static constexpr const char* cKeyLimit = "Limit";
    static constexpr const char* cKeyAppend = "Append";
    static constexpr const char* cKeyFile = "File";

    cTraceStrategyFactory();
    virtual ~cTraceStrategyFactory();

    // Adds one strategy per section of the ini file; sections that do not
    // describe a valid strategy are skipped. Always true.
    bool ProcessConfiguration(const char* iniPath);

    // Builds a strategy as createAndConfigureStrategy does and adds it to
    // the dispatcher; a configuration error adds nothing.
    void addStrategy(const std::string& filterList, int kind, const std::string& format, int signal, int limitKB,
                     bool append, const std::string& fileName);

    // From the keys of one section of the configuration file; throws
    // xTraceConfExc.
    cRef<cTraceStrategy> createAndConfigureStrategy(const char* section);
    // Throws xTraceConfExc. `signal` has no effect.
    cRef<cTraceStrategy> createAndConfigureStrategy(const std::string& filterList, int kind,
                                                    const std::string& format, int signal, int limitKB,
                                                    bool append, const std::string& fileName);

    cRef<cFilter<int> > CreateFilter(const std::string& filterList);
    // Kind 1: debug output; kind 2 with a file name: a log file in
    // "<COMMONLOGFILES>". Throws xTraceConfExc for anything else.
    cRef<cTraceStrategy> createStrategy(int kind, int limitKB, bool append, const std::string& fileName,
                                        const cRef<cFilter<int> >& filter);
    cRef<cTraceStrategy> CreateTimestampDecorator(const std::string& format, const cRef<cTraceStrategy>& strategy);

private:
    cIniFile m_iniFile;
};
