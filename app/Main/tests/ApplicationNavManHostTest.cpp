// The navigation manager's help assistants reach the program's assistant
// manager.

#include "app/Main/ApplicationNavManHost.h"

#include "app/DialogSystem/engine/AssistentenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingAssistants : public AssistentenManager {
public:
    // install returns the manager it replaces; the recorder is installed for its own lifetime and
    // puts the previous one back when destroyed.
    RecordingAssistants() : m_previous(AssistentenManager::install(this)) {}
    ~RecordingAssistants() override { AssistentenManager::install(m_previous); }

    bool showHelpAssistent(const std::string& topic, QWidget* parent) override {
        shown.push_back(topic);
        parents.push_back(parent);
        return answer;
    }

    std::vector<std::string> shown;
    std::vector<QWidget*> parents;
    bool answer = true;

private:
    AssistentenManager* m_previous;
};

// Inside the block each call reaches the recorder, which answers with its answer field and gets a
// null parent; after the block the standard manager answers false.
TEST(ApplicationNavManHostTest, HelpAssistantsGoThroughTheAssistantManager) {
    ApplicationNavManHost host;
    {
        RecordingAssistants assistants;
        EXPECT_TRUE(host.showHelpAssistent("MultiDlgOpen"));
        assistants.answer = false;
        EXPECT_FALSE(host.showHelpAssistent("MultiDlgOpen")) << "switched off by the user";
        EXPECT_EQ(assistants.shown, (std::vector<std::string>{"MultiDlgOpen", "MultiDlgOpen"}));
        EXPECT_EQ(assistants.parents, (std::vector<QWidget*>{nullptr, nullptr})) << "over the main window";
    }
    EXPECT_FALSE(host.showHelpAssistent("MultiDlgOpen")) << "the standard manager has no assistants yet";
}

}  // namespace
