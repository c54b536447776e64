/*
 * Checks the generated C++ text as a string. It looks for the leading comment that names the
 * inputs, the record initializers that point into the shared pool kTexts, the record counts, the
 * single copy of a repeated text, and the octal escapes. A second test checks that equal tables
 * give equal output.
 */
#include "lookup/generator/TableSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace codelookup;

Tables sample() {
    Tables tables;
    // A quote and a question mark in a name, a byte above 127 in a city and a backslash in a
    // street exercise the escapes.
    tables.banks = {{10000000, "BBk Berlin", 2}, {20050550, "Haspa \"Hamburg\"?", 3}};
    tables.postcodes = {{1067, 13, "Dresden", 2}, {80331, 2, "M\xfcnchen", 3}};
    tables.taxOffices = {{1067, "Dresden", 3202, "Finanzamt Dresden", "Weg 1\\2", "Dresden", 2}};
    return tables;
}

// The text pool as one literal: its pieces joined.
std::string joined(std::string source) {
    // The pool is split into adjacent literals joined by quote, newline, four spaces and quote (7
    // characters); erasing each joint lets a search find a text that spans literals, and the
    // search resumes at the same offset because the erase shifts the rest.
    for (std::size_t at = source.find("\"\n    \""); at != std::string::npos; at = source.find("\"\n    \"", at))
        source.erase(at, 7);
    return source;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // The search restarts one character after each hit, so overlapping hits are counted too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(TableSource, WritesRecordsAndSharedTexts) {
    const std::string source =
        joined(tableSource(sample(), {"Banken.csv", "Postleitzahlen.csv", "Finanzaemter.csv"}));
    EXPECT_EQ(0u, source.find("// Written by codelookup_tablegen from Banken.csv Postleitzahlen.csv Finanzaemter.csv."));
    // The first bank's name opens the pool at offset 0.
    EXPECT_NE(std::string::npos, source.find("{10000000u, kTexts + 0},"));
    EXPECT_NE(std::string::npos, source.find("const int g_BlzCount = 2;"));
    EXPECT_NE(std::string::npos, source.find("{1067u, 13, kTexts + "));
    EXPECT_NE(std::string::npos, source.find("const int g_FaListeCount = 1;"));
    // "Dresden" is the city, the place and the office town: stored once.
    EXPECT_EQ(1u, occurrences(source, "\\000Dresden\\000"));
    // Quotes, backslashes, question marks and bytes above 127 are escaped.
    EXPECT_NE(std::string::npos, source.find("Haspa \\042Hamburg\\042\\077\\000"));
    EXPECT_NE(std::string::npos, source.find("M\\374nchen\\000"));
    // The backslash becomes \134 and the following digit 2 stays a plain character, since an octal
    // escape takes at most three digits.
    EXPECT_NE(std::string::npos, source.find("Weg 1\\1342\\000"));
}

TEST(TableSource, TheSameTablesGiveTheSameBytes) {
    const std::vector<std::string> inputs = {"a", "b", "c"};
    EXPECT_EQ(tableSource(sample(), inputs), tableSource(sample(), inputs));
    Tables other = sample();
    // Changing a single text must change the output bytes.
    other.postcodes[1].city = "Muenchen";
    EXPECT_NE(tableSource(sample(), inputs), tableSource(other, inputs));
}

}  // namespace
