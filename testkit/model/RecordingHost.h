/*
 * Each recording class holds a Registration as its last member, which puts the object into its
 * static DMUIManager slot when it is built and restores the earlier pointer when it is destroyed,
 * so code under test that reaches the UI through DMUIManager talks to the recorder. Every call
 * appends its arguments to the public calls vector, in call order, and returns the public answer
 * field, which a test may change between calls. Objects sharing one interface must be destroyed in
 * reverse order of creation, or the slot is left pointing at a destroyed recorder.
 */
#pragma once
// Stand-ins for the host's user interface: each records what it is asked,
// answers with what the test scripted and registers itself in DMUIManager
// for its lifetime (the previous registration comes back afterwards).

#include "datamodel/host/DMFileDialogInterface.h"
#include "datamodel/host/DMListWindowInterface.h"
#include "datamodel/host/DMMessageBoxInterface.h"
#include "datamodel/host/DMProgressBoxInterface.h"
#include "datamodel/host/DMUIManager.h"
#include "datamodel/values/DataType.h"

#include <string>
#include <vector>

namespace hosttest {

// Swaps a pointer slot for its own lifetime: the slot is held by reference and the displaced
// pointer is kept by value.
template <class Interface>
class Registration {
public:
    Registration(Interface*& slot, Interface* self) : m_slot(slot), m_previous(slot) { slot = self; }
    ~Registration() { m_slot = m_previous; }
    // Copying is deleted because each copy would restore the same slot again when it is destroyed.
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    Interface*& m_slot;
    Interface* m_previous;
};

class RecordingMessageBox : public DMMessageBoxInterface {
public:
    std::string execute(const std::string& caption, const std::string& icon, const std::string& message,
                        const DataType& buttons, const std::string& defaultButton) override {
        calls.push_back({caption, icon, message, buttons, defaultButton});
        return answer;
    }

    struct Call {
        std::string caption, icon, message;
        DataType buttons;
        std::string defaultButton;
    };
    std::vector<Call> calls;
    // Returned for every call, whatever buttons were offered.
    std::string answer = "OK";

private:
    // Declared after calls and answer, so the object enters the slot only once they exist and
    // leaves it before they are destroyed.
    Registration<DMMessageBoxInterface> m_registration{DMUIManager::sm_messageBoxInterface, this};
};

// Records each operation as one line: "open caption|text|max|remaining|cancel",
// "update caption|value", "step caption", "message caption|text",
// "exists caption", "close caption".
class RecordingProgressBox : public DMProgressBoxInterface {
public:
    bool open(const std::string& caption, const std::string& text, double maximum, bool remaining,
              bool cancel) override {
        // The maximum is truncated toward zero, so open("Load", "Reading", 9.9, true, false)
        // records "open Load|Reading|9|1|0".
        return record("open " + caption + "|" + text + "|" + std::to_string(static_cast<int>(maximum)) + "|" +
                      (remaining ? "1" : "0") + "|" + (cancel ? "1" : "0"));
    }
    bool update(const std::string& caption, double value) override {
        return record("update " + caption + "|" + std::to_string(static_cast<int>(value)));
    }
    bool update(const std::string& caption) override { return record("step " + caption); }
    bool update(const std::string& caption, const std::string& text) override {
        return record("message " + caption + "|" + text);
    }
    bool exists(const std::string& caption) override { return record("exists " + caption); }
    bool close(const std::string& caption) override { return record("close " + caption); }

    std::vector<std::string> calls;
    // Returned by every operation, exists and close included, so false makes exists report no box.
    bool answer = true;

private:
    bool record(const std::string& line) {
        calls.push_back(line);
        return answer;
    }
    Registration<DMProgressBoxInterface> m_registration{DMUIManager::sm_progressBoxInterface, this};
};

class RecordingListWindow : public DMListWindowInterface {
public:
    long execute(const std::string& caption, const std::string& text, const DataType& list,
                 long defaultSelection) override {
        calls.push_back({caption, text, list, defaultSelection});
        return answer;
    }

    struct Call {
        std::string caption, text;
        DataType list;
        long defaultSelection;
    };
    std::vector<Call> calls;
    // Returned as the selection regardless of the list shown or the default selection.
    long answer = 0;

private:
    Registration<DMListWindowInterface> m_registration{DMUIManager::sm_listWindowInterface, this};
};

class RecordingFileDialog : public DMFileDialogInterface {
public:
    bool executeOpenDialog(const std::string& caption, const DMFileName& initialFile, const std::string& filter,
                           const std::string& suffix) override {
        return record("open", caption, initialFile, filter, suffix);
    }
    bool executeSaveDialog(const std::string& caption, const DMFileName& initialFile, const std::string& filter,
                           const std::string& suffix) override {
        return record("save", caption, initialFile, filter, suffix);
    }
    // Returns chosen even when it is empty, so a caller must check the dialog's result first.
    DMFileName getFileName() const override { return chosen; }

    struct Call {
        std::string kind, caption, initialFile, filter, suffix;
    };
    std::vector<Call> calls;
    // Empty: the user cancels.
    DMFileName chosen;

private:
    bool record(const char* kind, const std::string& caption, const DMFileName& initialFile,
                const std::string& filter, const std::string& suffix) {
        calls.push_back({kind, caption, initialFile.compose(), filter, suffix});
        // A dialog counts as accepted only when chosen composes to a non-empty name; the initial
        // file is stored in its composed form.
        return !chosen.compose().empty();
    }
    Registration<DMFileDialogInterface> m_registration{DMUIManager::sm_fileDialogInterface, this};
};

}  // namespace hosttest
