/*
 * Tests the symbol table that expands <NAME> references in path text. It covers nested, undefined,
 * repeated and self-referring symbols, and the bounds on nesting depth and output length. It also
 * covers how setting a base directory is stored both as a parsed path and as the SYS_BASEDIR
 * symbol, reading NAME=value tokens from a stream or from a symbols file, and listing the symbols.
 * Tests reach the public m_symbols and m_baseDir fields directly. The listing test works on the
 * process-wide environment shared with DMFileName, and it saves and restores that environment.
 */
#include "services/DMFileEnvironment.h"

#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(DMFileEnvironment, ExpandString) {
    DMFileEnvironment env;
    // A refers to B, so <A> checks that a substituted value is expanded again; TWICE holds B twice
    // within one value.
    env.m_symbols = {{"A", "<B>/x"}, {"B", "/root"}, {"TWICE", "<B><B>"}, {"Z", "z"}};
    struct Case {
        const char* text;
        const char* expected;
    };
    // An undefined name such as NOPE becomes empty, a '<' with no closing '>' stays as text, and
    // '<>' looks up the empty name, which is not yet defined here.
    const Case cases[] = {
        {"<A>/y", "/root/x/y"},
        {"a<NOPE>b", "ab"},
        {"a<b", "a<b"},
        {"<B> and <B", "/root and <B"},
        {"<>", ""},
        {"no symbols", "no symbols"},
        // The same symbol side by side, or twice in one value, is no loop.
        {"<Z><Z>", "zz"},
        {"<TWICE>", "/root/root"},
        // Names are case-sensitive.
        {"<b>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(env.expandString(c.text), c.expected);
    }
    // Once the empty name is defined, '<>' is looked up like any other name.
    env.m_symbols[""] = "E";
    EXPECT_EQ(env.expandString("<>"), "E");
}

TEST(DMFileEnvironment, SymbolsThatReferToThemselvesStop) {
    DMFileEnvironment env;
    // SELF refers to itself and P and Q refer to each other, so expansion must stop at a reference
    // that is already being expanded.
    env.m_symbols = {{"SELF", "<SELF>/x"}, {"P", "<Q>p"}, {"Q", "<P>q"}};
    // The inner reference expands to nothing, as an undefined symbol does.
    EXPECT_EQ(env.expandString("<SELF>/y"), "/x/y");
    // Trace: <P> gives <Q>p, <Q> gives <P>q, and the inner <P> is already open, so it gives
    // nothing, leaving qp.
    EXPECT_EQ(env.expandString("<P>"), "qp");
    // Each top-level reference starts its own expansion, so <Q> becomes pq and <P> becomes qp
    // independently.
    EXPECT_EQ(env.expandString("<Q>/<P>"), "pq/qp");
}

TEST(DMFileEnvironment, ExpansionStaysBounded) {
    DMFileEnvironment env;
    // Each level doubles the text: without a bound 2^40 bytes.
    for (int i = 0; i < 40; ++i)
        env.m_symbols["L" + std::to_string(i)] = "<L" + std::to_string(i + 1) + "><L" + std::to_string(i + 1) + ">";
    // L40 ends the chain with 16 bytes; only the length of the result is checked, not its content.
    env.m_symbols["L40"] = "xxxxxxxxxxxxxxxx";
    const std::string doubled = env.expandString("<L0>");
    EXPECT_LE(doubled.size(), DMFileEnvironment::kMaxExpandedLength);

    // Cn stands for "<Cn+1>c": a chain within the nesting bound expands
    // whole, a deeper one loses what lies beyond the bound.
    const auto chain = [](std::size_t length) {
        DMFileEnvironment env;
        for (std::size_t i = 0; i < length; ++i)
            env.m_symbols["C" + std::to_string(i)] = "<C" + std::to_string(i + 1) + ">c";
        env.m_symbols["C" + std::to_string(length)] = "end";
        return env;
    };
    // Twenty links expand fully: 'end' from the innermost symbol, then one 'c' per link on the way
    // out.
    EXPECT_EQ(chain(20).expandString("<C0>"), "end" + std::string(20, 'c'));
    const std::size_t bound = DMFileEnvironment::kMaxSymbolNesting;
    // With ten links past the bound, 'end' is lost and exactly kMaxSymbolNesting 'c' suffixes
    // remain.
    EXPECT_EQ(chain(bound + 10).expandString("<C0>"), std::string(bound, 'c'));
}

TEST(DMFileEnvironment, SetBaseDir) {
    DMFileEnvironment env;
    // An absolute folder is accepted and stored with a trailing separator, both in m_baseDir and
    // as SYS_BASEDIR.
    EXPECT_TRUE(env.setBaseDir("/Apps/Prog"));
    EXPECT_EQ(env.m_baseDir.compose(), "/Apps/Prog/");
    EXPECT_EQ(env.getSymbol("SYS_BASEDIR"), "/Apps/Prog/");
    const std::string expanded = env.expandString("<SYS_BASEDIR>/DirectorySymbols.dat");
    // The symbol keeps its trailing slash, so the template's own '/' doubles it; parsing the text
    // as a DMFileName collapses the pair.
    EXPECT_EQ(expanded, "/Apps/Prog//DirectorySymbols.dat");
    EXPECT_EQ(DMFileName(expanded).m_directory, "/Apps/Prog/");

    // A relative folder is rejected, yet SYS_BASEDIR is still overwritten with it and given a
    // trailing slash.
    EXPECT_FALSE(env.setBaseDir("relative/dir"));
    EXPECT_EQ(env.getSymbol("SYS_BASEDIR"), "relative/dir/");
}

TEST(DMFileEnvironment, ReadsSymbolTokens) {
    DMFileEnvironment env;
    env.m_symbols["OLD"] = "kept";
    // Lines may end in CR LF or LF, start with whitespace and hold several tokens; a token splits
    // at its first '=', and a token without '=' maps to itself.
    std::istringstream in(
        "DATA=<SYS_BASEDIR>/Daten\r\nLOG=/tmp/log\n\t NAME=a=b  plain\n"
        "SYS_BASEDIR=/Apps/Prog\nLOG=/var/log\n\n");
    EXPECT_TRUE(env.readSymbolsFromFile(in));
    const DMFileEnvironment::SymbolTable expected = {
        {"DATA", "<SYS_BASEDIR>/Daten"}, {"LOG", "/var/log"},  {"NAME", "a=b"},
        {"OLD", "kept"},                 {"plain", "plain"},   {"SYS_BASEDIR", "/Apps/Prog"},
    };
    // Values stay unexpanded, the later LOG replaces the earlier one, and symbols already present
    // such as OLD survive.
    EXPECT_EQ(env.m_symbols, expected);
    // Reading SYS_BASEDIR from the stream also sets the base directory.
    EXPECT_EQ(env.m_baseDir.compose(), "/Apps/Prog/");

    std::istringstream empty("");
    // An empty stream reads nothing and still succeeds; a stream in a bad state fails.
    EXPECT_TRUE(env.readSymbolsFromFile(empty));
    std::istringstream broken("A=1");
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(env.readSymbolsFromFile(broken));
}

TEST(DMFileEnvironment, ReadsTheSymbolsFile) {
    testkit::TempDir dir;
    // A folder name outside ASCII reaches the disk in the file-system
    // encoding.
    dir.write("\xC3\x9C" "bung/DirectorySymbols.dat", "DATA=<SYS_BASEDIR>/Daten\n");
    dir.write("Other.dat", "X=1");
    const std::string folder = dir.path() + "/" + w1252("Übung");

    DMFileEnvironment env;
    env.setBaseDir(folder);
    // An empty file name reads DirectorySymbols.dat from the base directory, here a folder named
    // outside ASCII.
    EXPECT_TRUE(env.readSymbolsFromFile(DMFileName()));
    EXPECT_EQ(env.getSymbol("DATA"), "<SYS_BASEDIR>/Daten");
    EXPECT_TRUE(env.readSymbolsFromFile(DMFileName(dir.file("Other.dat"))));
    EXPECT_EQ(env.getSymbol("X"), "1");

    // A missing file or a folder makes the read fail and leaves the table untouched.
    const auto before = env.m_symbols;
    EXPECT_FALSE(env.readSymbolsFromFile(DMFileName(dir.file("missing.dat"))));
    EXPECT_FALSE(env.readSymbolsFromFile(DMFileName(dir.path())));  // a folder
    EXPECT_EQ(env.m_symbols, before);

    DMFileEnvironment elsewhere;
    elsewhere.setBaseDir(dir.file("nothing"));
    // A base directory with no symbols file makes the default read fail.
    EXPECT_FALSE(elsewhere.readSymbolsFromFile(DMFileName()));
}

TEST(DMFileEnvironment, ListsSymbols) {
    // The expanded form in brackets is parsed with the process-wide
    // environment, so this test sets it up and puts it back.
    DMFileEnvironment& global = DMFileName::getGlobalFileEnvironment();
    // The environment is copied by value so that it can be restored at the end.
    const DMFileEnvironment saved = global;
    global = DMFileEnvironment();
    global.setBaseDir("/Apps/Prog");
    global.m_symbols["LOG"] = "<SYS_BASEDIR>/log";

    // A line shows the name, the raw value and, in brackets, the value expanded and parsed as a
    // path.
    EXPECT_EQ(global.outputLine(global.m_symbols.find("LOG")), "LOG = <SYS_BASEDIR>/log (/Apps/Prog/log)");
    // The string form ends each line with CR LF, while printSymbols ends each line with LF and
    // puts the prefix in front; both go in name order.
    EXPECT_EQ(global.symbolsAsString(),
              "LOG = <SYS_BASEDIR>/log (/Apps/Prog/log)\r\nSYS_BASEDIR = /Apps/Prog/ (/Apps/Prog/)\r\n");
    std::ostringstream out;
    global.printSymbols(out, "> ");
    EXPECT_EQ(out.str(), "> LOG = <SYS_BASEDIR>/log (/Apps/Prog/log)\n> SYS_BASEDIR = /Apps/Prog/ (/Apps/Prog/)\n");
    // GlobalFileEnvironment is the same object that getGlobalFileEnvironment returns.
    EXPECT_EQ(&DMFileName::GlobalFileEnvironment, &global);

    global = saved;
}

}  // namespace
