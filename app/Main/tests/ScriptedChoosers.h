#pragma once
// File and password questions answered from a script: each double installs
// itself for its lifetime, records every question with its parent window
// and answers with the next scripted text (an empty one, or none left,
// cancels).

#include "app/Core/FileDialog.h"
#include "app/Core/PasswordDlg.h"

#include <deque>
#include <string>
#include <vector>

namespace maintest {

class ScriptedFiles : public FileChooser {
public:
    ScriptedFiles() : m_previous(JVX_FileDialog::setChooser(this)) {}
    ~ScriptedFiles() override { JVX_FileDialog::setChooser(m_previous); }
    bool choose(const FileDialogRequest& request, QWidget* parent, std::string& chosen) override {
        requests.push_back(request);
        parents.push_back(parent);
        if (answers.empty()) return false;
        chosen = answers.front();
        answers.pop_front();
        return !chosen.empty();
    }
    std::deque<std::string> answers;
    std::vector<FileDialogRequest> requests;
    std::vector<QWidget*> parents;

private:
    FileChooser* m_previous;
};

class ScriptedPasswords : public PasswordChooser {
public:
    ScriptedPasswords() : m_previous(PasswordDlg::setChooser(this)) {}
    ~ScriptedPasswords() override { PasswordDlg::setChooser(m_previous); }
    bool ask(const PasswordRequest& request, QWidget* parent, std::string& password) override {
        requests.push_back(request);
        parents.push_back(parent);
        if (answers.empty() || answers.front().empty()) return false;
        password = answers.front();
        answers.pop_front();
        return true;
    }
    std::deque<std::string> answers;
    std::vector<PasswordRequest> requests;
    std::vector<QWidget*> parents;

private:
    PasswordChooser* m_previous;
};

}  // namespace maintest
