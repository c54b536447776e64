/*
 * Checks the text the exception types give through what(). The base type gives an empty text. A
 * message exception formats its first message with the parameters streamed in, then joins pushed
 * context messages newest first, one per line, and what() shows pushes made after an earlier call.
 * A parameter streamed into a copy shows in the original too. The fatal type keeps its type
 * through << and Push, and the abort exception carries a hint and an optional text.
 */
#include "base/WzqException.h"

#include <gtest/gtest.h>

namespace {

// Wraps a text in a cStringMessage; its %0 or %s placeholder takes the parameter streamed into the
// exception.
cRef<cUserMessage> message(const std::string& text)
{
    return cRef<cUserMessage>(new cStringMessage(text));
}

TEST(WzqException, BaseTextIsEmpty)
{
    const xWzqException e;
    EXPECT_STREQ(e.what(), "");
}

TEST(WzqException, MessageExceptionJoinsContextNewestFirst)
{
    try {
        try {
            // The parameter fills %0, so the inner message reads "Datei a.txt fehlt" before any
            // context is pushed.
            throw xWzqMessageExc(message("Datei %0 fehlt")) << "a.txt";
        } catch (xWzqMessageExc& e) {
            e.Push(message("Beim Laden:"));
            // A bare throw rethrows the same object, so the context pushed here reaches the outer
            // handler.
            throw;
        }
    } catch (const xWzqException& e) {
        EXPECT_STREQ(e.what(), "Beim Laden:\nDatei a.txt fehlt");
        return;
    }
    FAIL() << "nothing caught";
}

TEST(WzqException, WhatJoinsAfreshOnEveryCall)
{
    xWzqMessageExc e(message("eins"));
    EXPECT_STREQ(e.what(), "eins");
    e.Push(message("zwei"));
    EXPECT_STREQ(e.what(), "zwei\neins");
}

TEST(WzqException, CopySharesUnformattedMessages)
{
    xWzqMessageExc original(message("Knoten %0"));
    xWzqMessageExc copy(original);
    // The parameter goes into the copy, yet the original's text changes.
    copy << "/.System";
    EXPECT_STREQ(original.what(), "Knoten /.System");

    // Assignment takes the stack of the other exception.
    xWzqMessageExc other(message("anders"));
    other = copy;
    EXPECT_STREQ(other.what(), "Knoten /.System");
}

TEST(WzqException, FatalKeepsItsTypeThroughParametersAndContext)
{
    bool caughtAsFatal = false;
    try {
        // A fatal exception must come out of << as xWzqFatalExc and not as its message base, or
        // the first handler would miss it.
        throw xWzqFatalExc(message("Programmmodus <%s> unbekannt.")) << "abc";
    } catch (const xWzqFatalExc& e) {
        caughtAsFatal = true;
        EXPECT_STREQ(e.what(), "Programmmodus <abc> unbekannt.");
    } catch (const xWzqMessageExc&) {
    }
    EXPECT_TRUE(caughtAsFatal);

    caughtAsFatal = false;
    try {
        // Push likewise has to hand back the fatal type.
        throw xWzqFatalExc(message("innen")).Push(message("Kontext"));
    } catch (const xWzqFatalExc& e) {
        caughtAsFatal = true;
        EXPECT_STREQ(e.what(), "Kontext\ninnen");
    } catch (const xWzqMessageExc&) {
    }
    EXPECT_TRUE(caughtAsFatal);
}

TEST(WzqException, AbortCarriesHintAndText)
{
    // Any hint value serves; the test checks only that it comes back unchanged.
    const auto hint = static_cast<AbortCurrentWorkflowException::AbortHint>(3);
    // A null text gives an empty what().
    const AbortCurrentWorkflowException withoutText(hint, nullptr);
    EXPECT_STREQ(withoutText.what(), "");
    EXPECT_EQ(withoutText.abortHint(), hint);

    const AbortCurrentWorkflowException withText(hint, "abgebrochen");
    const xWzqException& base = withText;
    EXPECT_STREQ(base.what(), "abgebrochen");
}

}  // namespace
