#pragma once
// Doubles the field tests share: a manager of the message assistants that
// records the pages it was asked to show, and a command that counts its
// runs.

#include "app/CommandHandler/Command.h"
#include "app/Core/HelpTopic.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "services/Encoding.h"

#include <string>
#include <vector>

namespace dlgtest {

// Records the pages of the messages shown.
class RecordingAssistants : public AssistentenManager {
public:
    RecordingAssistants() : m_previous(AssistentenManager::install(this)) {}
    ~RecordingAssistants() override { AssistentenManager::install(m_previous); }
    bool showValidierungsAssistent(const HelpTopic& topic, QWidget*, bool) override {
        pages.push_back(Encoding::fromQString(topic.getTopicName()));
        return true;
    }
    bool showValidierungAssistent(const std::string& page, const std::string&, const std::string&, int& answer,
                                  QWidget*, bool) override {
        pages.push_back(page);
        answer = warningAnswer;
        return true;
    }
    bool showValidierungErrorAssistent(const std::string& page, const std::string&, const std::string&, QWidget*,
                                       bool) override {
        pages.push_back(page);
        return true;
    }
    std::vector<std::string> pages;
    int warningAnswer = 1;

private:
    AssistentenManager* m_previous;
};

// A command that counts its runs.
class CountingCommand : public Command {
public:
    explicit CountingCommand(const std::string& name) : Command(name, "FieldTest") {}
    bool isExecutable() const override { return executable; }
    bool execute() override {
        ++runs;
        return true;
    }
    bool executable = true;
    int runs = 0;
};

}  // namespace dlgtest
