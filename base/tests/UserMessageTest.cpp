/*
 * Checks cUserMessage, which collects parameters streamed in with << and puts them into "%N" and
 * "%s" placeholders, and cUserMessageStack, which holds several messages and joins them newest
 * first. GetMessage keeps the text of its first formatting, while FormatMessage formats again with
 * the current parameters. Copies of a stack share their message objects.
 */
#include "base/UserMessage.h"

#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// Wraps a cStringMessage in the reference type the stack and the stream operators use.
cRef<cUserMessage> message(const std::string& text)
{
    return cRef<cUserMessage>(new cStringMessage(text));
}

TEST(UserMessage, FillsPlaceholdersInParameterOrder)
{
    struct Case {
        const char* text;
        std::vector<std::string> parameters;
        const char* expected;
    };
    // "%N" takes parameter N, and "%s" takes the parameters in order from the first. Placeholders
    // without a parameter stay as they are, extra parameters are dropped, and a lone '%' is kept.
    const Case cases[] = {
        {"DM-Knoten %0 nicht gefunden", {"/.System.File"}, "DM-Knoten /.System.File nicht gefunden"},
        {"Programmmodus <%s> unbekannt.", {"abc"}, "Programmmodus <abc> unbekannt."},
        {"%1 vor %0", {"erster", "zweiter"}, "zweiter vor erster"},
        {"%s und %s", {"eins", "zwei"}, "eins und zwei"},
        {"%0 bei %s", {"Fehler", "Zeile 3"}, "Fehler bei Zeile 3"},
        {"Kein Platzhalter", {"weg"}, "Kein Platzhalter"},
        {"%0 und %1", {"nur einer"}, "nur einer und %1"},
        // A parameter holding a placeholder is itself open to later ones.
        {"%0!", {"%1", "x"}, "x!"},
        {"100%", {"p"}, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cRef<cUserMessage> m = message(c.text);
        for (const std::string& p : c.parameters)
            *m << p;
        EXPECT_EQ(m->GetMessage(), c.expected);
    }
}

TEST(UserMessage, ConvertsParameterTypes)
{
    cRef<cUserMessage> m = message("%0|%1|%2|%3|%4|%5|%6|%7|%8|%9");
    const unsigned char bytes[] = "uc";
    *m << -5 << 0 << 'x' << 0.5 << 2.0 << 1234567.0 << static_cast<short>(-7) << 7ul
       << bytes << static_cast<const char*>(nullptr);
    // Doubles are written with six significant digits, so 1234567.0 becomes 1.23457e+06 and 2.0
    // becomes 2. An unsigned char array is read as text, and a null char pointer adds an empty
    // parameter.
    EXPECT_EQ(m->GetMessage(), "-5|0|x|0.5|2|1.23457e+06|-7|7|uc|");
}

TEST(UserMessage, KeepsGermanBytes)
{
    cRef<cUserMessage> m = message(w1252("Datei %0 ungültig"));
    *m << w1252("Größe");
    EXPECT_EQ(m->GetMessage(), w1252("Datei Größe ungültig"));
}

TEST(UserMessage, FirstFormattingIsKept)
{
    cRef<cUserMessage> m = message("Wert %0 %1");
    *m << "a";
    // This first GetMessage fixes the text, so a later parameter no longer changes it.
    const std::string first = m->GetMessage();
    *m << "b";
    EXPECT_EQ(m->GetMessage(), first);
    EXPECT_EQ(first, "Wert a %1");
    // Formatting afresh does see it.
    EXPECT_EQ(m->FormatMessage(), "Wert a b");
}

TEST(UserMessage, StaticFormatFillsARange)
{
    const cUserMessage::ParameterList parameters = {"a", "b", "c"};
    std::string text = "%0-%s-%2";
    cUserMessage::FormatMessage(text, std::next(parameters.begin()), parameters.end());
    // The range starts over at placeholder 0, so "c" has no "%1" to go to.
    EXPECT_EQ(text, "b-c-%2");
}

TEST(UserMessageStack, JoinsNewestFirst)
{
    cUserMessageStack stack;
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(stack.GetMessage("\n"), "");

    stack.Push(message("alt"));
    EXPECT_EQ(stack.GetMessage(", "), "alt");
    // Push returns something that takes parameters, and 2 goes into the message just pushed.
    stack.Push(message("mittel %0")) << 2;
    stack.Push(message("neu"));
    // The newest message comes first, joined by the separator given.
    EXPECT_EQ(stack.GetMessage(", "), "neu, mittel 2, alt");

    stack.Clear();
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(stack.GetMessage(", "), "");
}

TEST(UserMessageStack, CopiesShareMessagesAndEmptyInputIsHarmless)
{
    cUserMessageStack stack;
    // Neither a parameter without a message nor an empty reference may crash.
    stack << "verloren";
    stack.Push(cRef<cUserMessage>());
    EXPECT_TRUE(stack.Empty());

    stack.Push(message("Datei %0"));
    cUserMessageStack copy(stack);
    // The copy shares the message, so the parameter streamed into it shows in the original stack.
    copy << "a.txt";
    EXPECT_EQ(stack.GetMessage("\n"), "Datei a.txt");
}

}  // namespace
