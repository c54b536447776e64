/*
 * Checks processAssertion through a testkit::RecordingResponder, which records each message-box
 * request and answers with the button a test picks. A holding condition returns true and asks
 * nothing. A failed one shows one critical box, and the answer decides the result, with Abbrechen
 * ending the process with code 99. The last test pins the text getErrorMsgForErrorCode gives for a
 * system code.
 */
#include "services/Assertion.h"

#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

TEST(Assertion, HoldingConditionAsksNothing) {
    testkit::RecordingResponder responder;
    EXPECT_TRUE(processAssertion(true, "file.cpp", 12, "x > 0"));
    EXPECT_TRUE(responder.requests().empty());
}

TEST(Assertion, FailedConditionAsksWhatToDo) {
    // Weiter returns true. Wiederholen returns false, which matches the box text pairing
    // Wiederholen with Debuggen.
    const std::pair<const char*, bool> answers[] = {{"Weiter", true}, {"Wiederholen", false}};
    for (const auto& [button, result] : answers) {
        SCOPED_TRACE(button);
        testkit::RecordingResponder responder;
        responder.answerWith(button);
        EXPECT_EQ(processAssertion(false, "src/x.cpp", 42, "p != 0"), result);
        ASSERT_EQ(responder.requests().size(), 1u);
        const MessageBoxRequest& request = responder.requests().front();
        EXPECT_EQ(request.caption, "ASSERTION");
        EXPECT_TRUE(request.critical);
        EXPECT_EQ(request.buttons, (std::vector<std::string>{"Abbrechen", "Wiederholen", "Weiter"}));
        EXPECT_EQ(request.text,
                  "ASSERTION in src/x.cpp, line 42.\nAusdruck:\np != 0\nAbbrechen = Beenden"
                  "\nWiederholen = Debuggen\nWeiter = Weitermachen");
    }
}

TEST(AssertionDeathTest, AbbrechenEndsTheProcessWith99) {
    // EXPECT_EXIT runs the block in a child process, so the exit with 99 ends only that child and
    // not the test run.
    EXPECT_EXIT(
        {
            testkit::RecordingResponder responder;
            responder.answerWith("Abbrechen");
            processAssertion(false, "f.cpp", 1, "false");
        },
        ::testing::ExitedWithCode(99), "");
}

TEST(Assertion, NoErrorTextsForSystemCodes) {
    EXPECT_EQ(getErrorMsgForErrorCode(5), "WindowsApi-Fehler auf Mac oder Linux? Das ist ein wenig absurd.");
}
