/*
 * Checks cTraceStrategyFactory: how a filter list becomes a group filter, which strategy kinds it
 * accepts, and how strategies from direct calls or INI sections end up on the process-wide cTrace
 * dispatcher. The fixture points the COMMONLOGFILES symbol of the global file environment at a
 * temporary directory, so plain log file names resolve there, and puts the old symbol back
 * afterwards. Every test starts and ends with the dispatcher cleared and passing all groups. Tests
 * clear it before reading a log file, because that releases the strategies and closes their files.
 */
#include "base/Trace.h"
#include "base/TracePrefixDecorator.h"
#include "base/TraceStrategyFactory.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Log files go to a temporary "<COMMONLOGFILES>"; the dispatcher starts and
// ends empty.
class TraceStrategyFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        DMFileEnvironment::SymbolTable& symbols = DMFileName::getGlobalFileEnvironment().m_symbols;
        // This must be read before the next line, because operator[] inserts an empty entry when
        // the symbol is missing. Teardown uses the flag to erase that entry rather than leave it
        // empty.
        m_hadSymbol = symbols.count("COMMONLOGFILES") != 0;
        m_oldSymbol = symbols["COMMONLOGFILES"];
        symbols["COMMONLOGFILES"] = m_dir.path();
    }
    void TearDown() override
    {
        reset();
        DMFileEnvironment::SymbolTable& symbols = DMFileName::getGlobalFileEnvironment().m_symbols;
        if (m_hadSymbol)
            symbols["COMMONLOGFILES"] = m_oldSymbol;
        else
            symbols.erase("COMMONLOGFILES");
    }
    static void reset()
    {
        // Drops every registered strategy and installs a pass-all filter, so no state leaks
        // between tests.
        cTrace::theInstance().clear();
        cTrace::theInstance().setFilter(cRef<cFilter<int> >(new cFilterPassAll<int>));
    }
    // Gives the local year as text, to compare with what a "%Y" prefix produces.
    static std::string thisYear()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::to_string(local.tm_year + 1900);
    }

    testkit::TempDir m_dir;
    cTraceStrategyFactory m_factory;

private:
    bool m_hadSymbol = false;
    std::string m_oldSymbol;
};

TEST_F(TraceStrategyFactoryTest, FilterListsPassTheirGroups)
{
    // Each row lists groups that must pass and groups that must be blocked. A "*" anywhere passes
    // everything. An empty list or an empty entry counts as group 0. Leading blanks and negative
    // numbers are read. "12abc" reads its leading 12 and "x" reads as 0. A number too large for
    // int becomes INT_MAX.
    const struct {
        const char* list;
        std::vector<int> passed;
        std::vector<int> blocked;
    } cases[] = {
        {"*", {0, 1, -5, 123456}, {}},
        {"1,*,3", {2, 99}, {}},
        {"1,2,5", {1, 2, 5}, {0, 3, 4}},
        {"", {0}, {1, -1}},
        {"1,,2", {0, 1, 2}, {3}},
        {" 7,-3", {7, -3}, {3, 0}},
        {"12abc,x", {12, 0}, {1}},
        {"99999999999", {INT_MAX}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const cRef<cFilter<int> > filter = m_factory.CreateFilter(c.list);
        for (int group : c.passed) EXPECT_TRUE(filter->Pass(group)) << group;
        for (int group : c.blocked) EXPECT_FALSE(filter->Pass(group)) << group;
    }
}

TEST_F(TraceStrategyFactoryTest, KindsOtherThanDebugOutputOrNamedLogFileAreConfigurationErrors)
{
    const cRef<cFilter<int> > all(new cFilterPassAll<int>);
    const struct {
        int kind;
        const char* file;
    } bad[] = {{0, "x.log"}, {3, "x.log"}, {-1, ""}, {2, ""}};
    // Only kind 1 and kind 2 with a file name are accepted. For the rest, createStrategy and
    // createAndConfigureStrategy throw xTraceConfExc, while addStrategy swallows the error.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.kind);
        try {
            m_factory.createStrategy(c.kind, 0, false, c.file, all);
            ADD_FAILURE() << "no exception";
        } catch (const xTraceConfExc& e) {
            EXPECT_STREQ(e.what(), "Fehler bei der Trace-Konfiguration");
        }
        EXPECT_THROW(m_factory.createAndConfigureStrategy("*", c.kind, "%Y", 0, 0, false, c.file), xTraceConfExc);
        EXPECT_NO_THROW(m_factory.addStrategy("*", c.kind, "", 0, 0, false, c.file));
    }
    // Kind 1 needs no file name and yields a strategy.
    EXPECT_TRUE(m_factory.createStrategy(1, 0, false, "", all).GetPtr() != nullptr);
}

TEST_F(TraceStrategyFactoryTest, LogFileStrategyWritesStampedLinesIntoTheLogFolder)
{
    m_dir.write("trace.log", "alt\n");
    // Appending keeps the existing "alt" line, and only group 24 is listed in the filter.
    m_factory.addStrategy("24", 2, cTracePrefixDecorator::DefaultTimestamp, 0, 40, true, "trace.log");
    cTrace::theInstance().trace("hallo", 24);
    cTrace::theInstance().trace("andere Gruppe", 5);
    // Clearing releases the file strategy so its output is on disk before it is read.
    cTrace::theInstance().clear();

    const std::string content = testkit::readFile(m_dir.file("trace.log"));
    // The file must hold the old line and then exactly one stamped "hallo". The group 5 line is
    // missing, and the stamp has the form dd.mm.yyyy - hh:mm:ss followed by a tab.
    const QRegularExpression expected(
        QRegularExpression::anchoredPattern("alt\n\\d\\d\\.\\d\\d\\.\\d{4} - \\d\\d:\\d\\d:\\d\\d\thallo\n"));
    EXPECT_TRUE(expected.match(QString::fromStdString(content)).hasMatch()) << content;
}

TEST_F(TraceStrategyFactoryTest, ConfigurationFileAddsOneStrategyPerValidSection)
{
    // Only the first section yields a strategy: the second has no Strategy key and the third asks
    // for kind 3. The quoted Prefix keeps its trailing blank, which shows in the expected "[year]
    // eins".
    const std::string ini = m_dir.write("trace.ini",
                                        "[Datei]\n"
                                        "Strategy=2\n"
                                        "Filter=24\n"
                                        "File=config.log\n"
                                        "Prefix=\"[%Y] \"\n"
                                        "Signal=5\n"
                                        "[OhneStrategie]\n"
                                        "Filter=*\n"
                                        "File=never.log\n"
                                        "[Falsch]\n"
                                        "Strategy=3\n"
                                        "File=wrong.log\n");
    // Skipped sections do not make the whole call fail.
    EXPECT_TRUE(m_factory.ProcessConfiguration(ini.c_str()));
    cTrace::theInstance().trace("eins", 24);
    cTrace::theInstance().trace("zwei", 25);
    cTrace::theInstance().clear();

    // Only the group 24 line arrives, and the files of the skipped sections are never created.
    EXPECT_EQ(testkit::readFile(m_dir.file("config.log")), "[" + thisYear() + "] eins\n");
    for (const char* name : {"never.log", "wrong.log"})
        EXPECT_FALSE(DMFileName(m_dir.file(name)).exists()) << name;

    // A missing file and a null path are both accepted without error.
    EXPECT_TRUE(m_factory.ProcessConfiguration(m_dir.file("missing.ini").c_str()));
    EXPECT_TRUE(m_factory.ProcessConfiguration(nullptr));
}

}  // namespace
