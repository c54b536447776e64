// The questions asked before the active node changes: the validation sets
// and the validation that protects steps into nodes the filter hides.

#include "FixedNodes.h"
#include "NavigationFixture.h"
#include "app/Core/Configuration.h"
#include "app/Navigation/NavigationValidation.h"
#include "app/Navigation/TreeWalks.h"
#include "app/options/OptionsConst.h"
#include "base/WzqWinIni.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Answers as told and writes down who was asked what.
class RecordingValidation : public cNavigationValidation {
public:
    // Keeps a reference to the caller's log, so the log must outlive the validation.
    RecordingValidation(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    bool SaveData(cTDLNode*) override {
        m_log.push_back(m_name + " save");
        return saves;
    }
    // Runs the onChange hook before answering, so a test can nest a question or throw from inside
    // it.
    bool CanChangeNode(cTDLNode*, cTDLNode*) override {
        m_log.push_back(m_name + " change");
        if (onChange) onChange();
        return changes;
    }
    bool saves = true;
    bool changes = true;
    std::function<void()> onChange;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

// An empty set agrees to everything, even with null nodes. Registering a twice keeps one entry, so
// CanChangeNode logs two answers, not three.
TEST(ValidationSetTest, AskedInOrderUntilTheFirstRefusal) {
    cNavigationValidations set;
    EXPECT_TRUE(set.SaveData(nullptr));
    EXPECT_TRUE(set.CanChangeNode(nullptr, nullptr));

    Log log;
    cRef<RecordingValidation> a(new RecordingValidation("a", log));
    cRef<RecordingValidation> b(new RecordingValidation("b", log));
    set.Register(cRef<cNavigationValidation>(a));
    set.Register(cRef<cNavigationValidation>(b));
    set.Register(cRef<cNavigationValidation>(a));
    // The set orders by address.
    RecordingValidation* first = a.GetPtr() < b.GetPtr() ? a.GetPtr() : b.GetPtr();
    first->saves = false;
    // The first refusal ends the round, so the later member's SaveData is never called.
    EXPECT_FALSE(set.SaveData(nullptr));
    EXPECT_EQ(log.size(), 1u) << "the second is not asked";
    log.clear();
    EXPECT_TRUE(set.CanChangeNode(nullptr, nullptr));
    EXPECT_EQ(log.size(), 2u) << "each once";
    // A second Unregister of the same member changes nothing. Without the refusing member,
    // SaveData agrees again.
    set.Unregister(cRef<cNavigationValidation>(first));
    set.Unregister(cRef<cNavigationValidation>(first));
    EXPECT_TRUE(set.SaveData(nullptr));
}

// While the set is asking, a question put to it from inside a member's answer gets true without
// asking anyone. The log therefore holds one entry, and the outer call still returns the member's
// refusal.
TEST(ValidationSetTest, ANestedQuestionAndAnExceptionLeaveNoGuardBehind) {
    cNavigationValidations set;
    Log log;
    cRef<RecordingValidation> nesting(new RecordingValidation("n", log));
    bool nested = false;
    nesting->onChange = [&] {
        if (nested) return;
        nested = true;
        EXPECT_TRUE(set.CanChangeNode(nullptr, nullptr)) << "a question inside a question";
    };
    nesting->changes = false;
    set.Register(cRef<cNavigationValidation>(nesting));
    EXPECT_FALSE(set.CanChangeNode(nullptr, nullptr));
    EXPECT_EQ(log, (Log{"n change"}));

    nesting->onChange = [] { throw std::runtime_error("kaputt"); };
    // After the hook throws, the next question asks every member again, so the exception left no
    // guard set.
    EXPECT_THROW(set.CanChangeNode(nullptr, nullptr), std::runtime_error);
    nesting->onChange = nullptr;
    log.clear();
    EXPECT_FALSE(set.CanChangeNode(nullptr, nullptr));
    EXPECT_EQ(log, (Log{"n change"})) << "everyone is asked again";
}

class FilterValidationTest : public NavigationFixture {
protected:
    // T1 is marked ready and T2 is not. The states are then rolled up over the visible nodes, so a
    // filter can tell the two apart.
    void SetUp() override {
        NavigationFixture::SetUp();
        ready = add(root(), Topic("/.T1"));
        plain = add(root(), Topic("/.T2"));
        refreshTree();
        ready->MarkReady();
        RecurseAndCall(root(), VisibleAndAvailable, UpdateStates);
    }
    // Reads the navigation filter from the configuration. The default 9 lets a missing value be
    // told apart from 0.
    int filter() const {
        return cConfiguration::theInstance()->GetInt(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, 9);
    }
    cRef<cTDLNode> ready;
    cRef<cTDLNode> plain;
    testkit::RecordingResponder responder;
    NavigationValidationFilter validation;
};

// Under filter 2 the ready node stays reachable. A null target and SaveData also pass without any
// message box.
TEST_F(FilterValidationTest, AVisibleTargetAsksNothing) {
    setFilter(2);
    EXPECT_TRUE(validation.CanChangeNode(nullptr, ready.GetPtr()));
    EXPECT_TRUE(validation.CanChangeNode(plain.GetPtr(), nullptr));
    EXPECT_TRUE(validation.SaveData(plain.GetPtr()));
    EXPECT_TRUE(responder.requests().empty());
}

// The plain node is hidden by filter 2, so the step into it asks a non-critical Ja/Nein question.
// With Nein the step is refused and the filter is kept.
TEST_F(FilterValidationTest, AFilteredTargetOffersToResetTheFilter) {
    setFilter(2);
    responder.answerWith("Nein");
    EXPECT_FALSE(validation.CanChangeNode(ready.GetPtr(), plain.GetPtr()));
    EXPECT_EQ(filter(), 2);
    ASSERT_EQ(responder.requests().size(), 1u);
    const MessageBoxRequest& question = responder.requests().front();
    EXPECT_EQ(question.text, w1252("Der Eingabedialog ist aktuell nicht erreichbar, da der Navigationsbaum gefiltert "
                                   "ist.<br>Soll der Filter zurückgesetzt werden, damit der Dialog angezeigt werden "
                                   "kann?"));
    EXPECT_FALSE(question.critical);
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Ja", "Nein"}));

    // With Ja the step is allowed, and the filter is set to 0 both in the configuration and in the
    // ini settings.
    responder.answerWith("Ja");
    EXPECT_TRUE(validation.CanChangeNode(ready.GetPtr(), plain.GetPtr()));
    EXPECT_EQ(filter(), 0);
    EXPECT_EQ(cWzqWinIni::theInstance().GetInt(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, 9), 0)
        << "written to the settings";
    EXPECT_TRUE(plain->matchFilter()) << "the tree sees the new filter at once";
}

}  // namespace
