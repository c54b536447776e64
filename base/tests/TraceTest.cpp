/*
 * Checks the trace pipeline. cTrace is a process-wide dispatcher that filters lines by group and
 * hands them to each registered strategy. cTraceStrategy applies its own filter before
 * TraceImplementation. cTracePrefixDecorator prepends a strftime-style prefix, cTraceToDebugWin
 * writes to standard error, cTraceToFile appends, flushes and trims log files, cTraceScope tracks
 * indentation per group, and TraceSecrets masks secret values. RecordingStrategy keeps delivered
 * lines in memory so dispatcher and filter decisions can be read back. The fixture resets the
 * dispatcher before and after every test because all tests share it.
 */
#include "base/Trace.h"
#include "base/TracePrefixDecorator.h"
#include "base/TraceScope.h"
#include "base/TraceSecrets.h"
#include "base/TraceStrategy.h"
#include "base/TraceToFile.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Lines in this group get past the dispatcher and strategy filters even where a filter would block
// them.
const int kOverride = cTraceStrategy::OverrideGroup;

// Keeps the lines that reach it.
class RecordingStrategy : public virtual cTraceStrategy {
public:
    RecordingStrategy() = default;
    // Installs a group filter that the base class applies before TraceImplementation is called.
    explicit RecordingStrategy(const cRef<cFilter<int> >& filter) : cTraceStrategy(filter) {}
    std::vector<std::string> lines;

protected:
    // Reached only for lines that passed the filter, so the vector shows exactly what was
    // delivered.
    void TraceImplementation(const char* text) override { lines.push_back(text); }
};

// Builds a filter that passes exactly the given groups.
cRef<cFilter<int> > passOnly(std::set<int> groups)
{
    return cRef<cFilter<int> >(new cFilterPassMatched<int>(groups));
}

// Splits on line feeds and drops them; a last line without a line feed still counts.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The dispatcher is process-wide: every test starts and ends with it empty
// and passing all groups.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        cTrace::theInstance().clear();
        cTrace::theInstance().setFilter(cRef<cFilter<int> >(new cFilterPassAll<int>));
    }
    testkit::TempDir m_dir;
};

TEST_F(TraceTest, DispatcherFilterDecidesWhichGroupsReachTheStrategies)
{
    cTrace& trace = cTrace::theInstance();
    // With the pass-all filter every group is active, negative and override ones included.
    for (int group : {0, 5, 24, -1, kOverride}) EXPECT_TRUE(trace.isGroupActive(group)) << group;

    RecordingStrategy* a = new RecordingStrategy;
    RecordingStrategy* b = new RecordingStrategy;
    // The references own the strategies, and the raw pointers are used only to read lines back
    // while the references keep the objects alive.
    cRef<cTraceStrategy> refA(a), refB(b);
    trace.add(refA);
    trace.add(refB);
    trace.add(refA);  // a second add of the same object changes nothing
    trace.setFilter(passOnly({24}));

    trace.trace("five", 5);
    trace.trace("twenty-four", 24);
    trace.trace("override", kOverride);
    // Each strategy got each line once, which shows the repeated add did not register refA twice.
    const std::vector<std::string> expected = {"twenty-four", "override"};
    EXPECT_EQ(a->lines, expected);
    EXPECT_EQ(b->lines, expected);
    EXPECT_FALSE(trace.isGroupActive(5));
    EXPECT_TRUE(trace.isGroupActive(24));

    // Without a filter no group is active, yet override lines still go out.
    trace.setFilter(cRef<cFilter<int> >());
    EXPECT_FALSE(trace.isGroupActive(24));
    EXPECT_FALSE(trace.isGroupActive(kOverride));
    trace.trace("blocked", 24);
    trace.trace("still", kOverride);
    EXPECT_EQ(a->lines.back(), "still");
    // Three lines: the two earlier ones plus "still"; "blocked" did not arrive.
    EXPECT_EQ(a->lines.size(), 3u);

    // After removal refA gets nothing more, while refB still receives lines.
    trace.remove(refA);
    trace.trace("after remove", kOverride);
    EXPECT_EQ(a->lines.size(), 3u);
    EXPECT_EQ(b->lines.back(), "after remove");

    trace.clear();
    trace.trace("after clear", kOverride);
    EXPECT_EQ(b->lines.back(), "after remove");
}

TEST_F(TraceTest, StrategyFilterPassesItsGroupsAndTheOverrideGroup)
{
    // The strategy's own filter passes its listed group and the override group, which is not in
    // the set, but drops group 5.
    RecordingStrategy filtered(passOnly({24}));
    for (int group : {24, 5, kOverride}) filtered.Trace(std::to_string(group).c_str(), group);
    EXPECT_EQ(filtered.lines, (std::vector<std::string>{"24", std::to_string(kOverride)}));

    RecordingStrategy unfiltered;
    unfiltered.Trace("any", -3);
    // A null text reaches the strategy as an empty string.
    unfiltered.Trace(nullptr, 1);
    EXPECT_EQ(unfiltered.lines, (std::vector<std::string>{"any", ""}));

    // An empty filter on the strategy drops normal groups but still lets override lines through.
    unfiltered.SetFilter(cRef<cFilter<int> >());
    unfiltered.Trace("dropped", 1);
    unfiltered.Trace("kept", kOverride);
    EXPECT_EQ(unfiltered.lines.back(), "kept");
    EXPECT_EQ(unfiltered.lines.size(), 3u);
}

TEST_F(TraceTest, DecoratorPutsTheTimeStampInFrontAndLeavesFilteringToTheDecorated)
{
    // The decorator does no filtering of its own; the inner strategy's filter drops the group 5
    // line.
    RecordingStrategy* inner = new RecordingStrategy(passOnly({24}));
    cRef<cTraceStrategy> innerRef(inner);
    cTracePrefixDecorator decorator(innerRef, cTracePrefixDecorator::DefaultTimestamp);

    decorator.Trace("text", 24);
    decorator.Trace(nullptr, 24);
    decorator.Trace("other group", 5);
    ASSERT_EQ(inner->lines.size(), 2u);
    const QRegularExpression stamped(QRegularExpression::anchoredPattern(R"(\d\d\.\d\d\.\d{4} - \d\d:\d\d:\d\d\t)"));
    // The first line is the stamp followed by the four characters of "text". Cutting those four
    // off leaves the stamp, which must end with a tab.
    const std::string firstStamp = inner->lines[0].substr(0, inner->lines[0].size() - 4);
    EXPECT_TRUE(stamped.match(QString::fromStdString(firstStamp)).hasMatch()) << inner->lines[0];
    EXPECT_EQ(inner->lines[0].substr(inner->lines[0].size() - 4), "text");
    // A null text still produces the stamp, with nothing after it.
    EXPECT_TRUE(stamped.match(QString::fromStdString(inner->lines[1])).hasMatch()) << inner->lines[1];

    // The year of the prefix is this year's, in local time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(cTracePrefixDecorator(innerRef, "%Y").GetPrefix(), std::to_string(local.tm_year + 1900));

    // Formats that yield nothing give an empty prefix, not stale text.
    const std::string tooLong(5000, 'x');
    // An empty format, a null format and a 5000-character format each give an empty prefix.
    for (const char* format : {"", static_cast<const char*>(nullptr), tooLong.c_str()})
        EXPECT_STREQ(cTracePrefixDecorator(innerRef, format).GetPrefix(), "");

    cTracePrefixDecorator empty(cRef<cTraceStrategy>(), "%Y");
    empty.Trace("nowhere", 24);  // no decorated strategy: nothing happens
}

// Standard error is sent to a file at the descriptor level. stderr is flushed first so earlier
// output goes to the old target. dup keeps the old descriptor, dup2 redirects 2, and fd is closed
// because descriptor 2 now holds the file. The same steps in reverse restore it.
TEST_F(TraceTest, DebugOutputWritesEachLineWithALineFeedToStandardError)
{
    const std::string captured = m_dir.file("stderr.txt");
    std::fflush(stderr);
    const int saved = dup(2);
    const int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    dup2(fd, 2);
    close(fd);

    cTraceToDebugWin debug(passOnly({3}));
    debug.Trace("erste Zeile", 3);
    debug.Trace("other group", 4);
    // Masking applies on this path too, so the PIN value arrives as "***".
    debug.Trace("PIN=4711", 3);

    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    EXPECT_EQ(testkit::readFile(captured), "erste Zeile\nPIN=***\n");
}

TEST_F(TraceTest, LogFileIsEmptiedOrAppendedAndFlushedPerLine)
{
    const std::string path = m_dir.write("trace.log", "old line\n");
    {
        // With append set the old line stays. Each line is flushed at once, so it can be read
        // while the file is still open.
        cTraceToFile appending(path, 0, true);
        appending.Trace("appended", 1);
        EXPECT_EQ(testkit::readFile(path), "old line\nappended\n");  // visible while the file is open
    }
    {
        // Without append the file is emptied at construction, before any line is written.
        cTraceToFile fresh(path, 0, false);
        EXPECT_EQ(testkit::readFile(path), "");
        fresh.Trace("first", 1);
    }
    EXPECT_EQ(testkit::readFile(path), "first\n");

    // A file that cannot be opened loses its lines quietly.
    cTraceToFile lost(m_dir.file("missing/folder/trace.log"), 1, true);
    lost.Trace("lost", 1);
}

TEST_F(TraceTest, LogFileIsTrimmedToWholeLinesOfItsLimitWhenItEnds)
{
    // "line %03d " is 9 characters, plus 20 dots and a line feed, which makes 30 bytes. 100 such
    // lines give 3000 bytes.
    std::string lines3000;
    for (int i = 0; i < 100; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "line %03d ....................\n", i);
        lines3000 += line;
    }
    ASSERT_EQ(lines3000.size(), 3000u);
    // 99 'a' plus a line feed is 100 bytes and 923 'b' plus a line feed is 924 bytes, 1024 bytes
    // in all, so below1024 has 1023.
    const std::string exact1024 = std::string(99, 'a') + "\n" + std::string(923, 'b') + "\n";
    ASSERT_EQ(exact1024.size(), 1024u);
    const std::string below1024 = exact1024.substr(1);

    // The last 1024 bytes of the 3000 start inside line 065 (3000 - 1024 = 1976
    // = 65 * 30 + 26), so the kept lines begin with line 066.
    const std::string tail3000 = "[...]\n" + lines3000.substr(66 * 30);
    const struct {
        const char* name;
        std::string content;
        unsigned limitKB;
        std::string expected;
    } cases[] = {
        {"3000 bytes, 1 KB", lines3000, 1, tail3000},
        {"exactly the limit drops the line at the cut", exact1024, 1, "[...]\n" + std::string(923, 'b') + "\n"},
        {"below the limit", below1024, 1, below1024},
        {"limit 0", lines3000, 0, lines3000},
        {"no line feed behind the cut", std::string(2000, 'z'), 1, "[...]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.write("trim.log", c.content);
        // The file is trimmed when the strategy is destroyed, so constructing and deleting it at
        // once is enough.
        delete new cTraceToFile(path, c.limitKB, true);
        EXPECT_EQ(testkit::readFile(path), c.expected);
        // Nothing is left in the ".tmp" path next to the log after trimming.
        EXPECT_EQ(testkit::readFile(path + ".tmp"), "");
    }
}

TEST_F(TraceTest, StrategyReleasedByTheDispatcherClosesAndTrimsItsFile)
{
    const std::string path = m_dir.file("dispatched.log");
    // The dispatcher holds the only reference. 30 lines of 99 characters plus a line feed make
    // 3000 bytes.
    cTrace::theInstance().add(cRef<cTraceStrategy>(new cTraceToFile(path, 1, false)));
    const std::string line(99, 'x');
    for (int i = 0; i < 30; ++i) cTrace::theInstance().trace(line.c_str(), 7);
    EXPECT_EQ(testkit::readFile(path).size(), 3000u);

    cTrace::theInstance().clear();
    std::string expected = "[...]\n";
    for (int i = 0; i < 10; ++i) expected += line + "\n";
    EXPECT_EQ(testkit::readFile(path), expected);
}

TEST_F(TraceTest, ScopesIndentTheirGroupTwoBlanksPerLevel)
{
    // A group that never had a scope is at level 0 with no indent.
    EXPECT_EQ(cTraceScope::getLevel(9999), 0u);
    EXPECT_EQ(cTraceScope::getIndent(9999), "");
    {
        // Levels are counted per group. Two scopes on 24 give four blanks, and one scope on 25
        // gives two. All drop back to 0 when the scopes end.
        cTraceScope outer(24);
        cTraceScope inner(24);
        cTraceScope other(25);
        EXPECT_EQ(cTraceScope::getLevel(24), 2u);
        EXPECT_EQ(cTraceScope::getIndent(24), "    ");
        EXPECT_EQ(cTraceScope::getIndent(25), "  ");
    }
    EXPECT_EQ(cTraceScope::getIndent(24), "");
    EXPECT_EQ(cTraceScope::getLevel(25), 0u);
}

TEST(TraceSecretsTest, ValuesOfSecretKeysAreMasked)
{
    // Keys match case-insensitively, and blanks around '=' are allowed. A masked value runs until
    // the next " key=" pair or line break, so blanks, commas and further '=' inside it are masked
    // too. An empty value stays empty, and text without pairs is unchanged.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"Passwort=geheim", "Passwort=***"},
        {"PASSWORD=x", "PASSWORD=***"},
        {"PIN = 1234 Benutzer=max", "PIN = *** Benutzer=max"},
        {"user=a&pin=12&x=y", "user=a&pin=***&x=y"},
        {"$_PSE_PW=abc", "$_PSE_PW=***"},
        {"TransferKey=AB CD;EF", "TransferKey=***"},
        {"Kennwort=a, b Datei=x.txt", "Kennwort=*** Datei=x.txt"},
        {"Passwort=x=y z", "Passwort=***"},
        {w1252("Schlüssel=abc"), w1252("Schlüssel=***")},
        {"Zeile PIN=1\nnext=2\r\nkey=3", "Zeile PIN=***\nnext=2\r\nkey=***"},
        {"Passwort=", "Passwort="},
        {"Benutzer=max Datei=a.txt", "Benutzer=max Datei=a.txt"},
        {"keine Paare, nur Text: PIN", "keine Paare, nur Text: PIN"},
        {"==", "=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TraceSecrets::mask(c.text), c.expected);
    }
}

TEST_F(TraceTest, SecretsNeverReachALogFile)
{
    const std::string path = m_dir.file("secret.log");
    cRef<cTraceStrategy> file(new cTraceToFile(path, 0, false));
    cTrace::theInstance().add(cRef<cTraceStrategy>(new cTracePrefixDecorator(file, "[%Y] ")));
    cTrace::theInstance().trace("Anmeldung Benutzer=max Passwort=geheim123 Port=443", 24);
    cTrace::theInstance().clear();
    // The dispatcher has already released the decorator. Dropping this last reference destroys the
    // file strategy, which closes the file before it is read.
    file = cRef<cTraceStrategy>();

    const std::string content = testkit::readFile(path);
    EXPECT_EQ(content.find("geheim123"), std::string::npos) << content;
    EXPECT_NE(content.find("Anmeldung Benutzer=max Passwort=*** Port=443\n"), std::string::npos) << content;
}

TEST_F(TraceTest, LinesFromSeveralThreadsArriveWholeAndComplete)
{
    const std::string path = m_dir.file("threads.log");
    cRef<cTraceStrategy> file(new cTraceToFile(passOnly({24}), path, 0, false));
    cTrace::theInstance().add(cRef<cTraceStrategy>(new cTracePrefixDecorator(file, cTracePrefixDecorator::DefaultTimestamp)));
    // From here on the decorator held by the dispatcher owns the file strategy.
    file = cRef<cTraceStrategy>();

    // Eight threads write 250 lines each, 2000 lines in all, every line inside its own scope on
    // group 24.
    const int threads = 8, perThread = 250;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                cTraceScope scope(24);
                const std::string line = cTraceScope::getIndent(24) + "thread " + std::to_string(t) + " line " + std::to_string(i);
                cTrace::theInstance().trace(line.c_str(), 24);
            }
        });
    for (std::thread& w : workers) w.join();
    cTrace::theInstance().clear();

    // Every scope opened by the threads has closed again, so the level is back to 0.
    EXPECT_EQ(cTraceScope::getLevel(24), 0u);
    const std::vector<std::string> lines = splitLines(testkit::readFile(path));
    ASSERT_EQ(lines.size(), std::size_t(threads * perThread));
    const QRegularExpression expected(
        QRegularExpression::anchoredPattern(R"(\d\d\.\d\d\.\d{4} - \d\d:\d\d:\d\d\t +thread (\d) line (\d+))"));
    std::set<std::string> distinct;
    for (const std::string& line : lines) {
        const QRegularExpressionMatch m = expected.match(QString::fromStdString(line));
        ASSERT_TRUE(m.hasMatch()) << line;
        distinct.insert((m.captured(1) + "/" + m.captured(2)).toStdString());
    }
    // Each line matched the full pattern and every thread/line pair is distinct, so no line was
    // lost, doubled or mixed with another.
    EXPECT_EQ(distinct.size(), lines.size());
}

}  // namespace
