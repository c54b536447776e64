#pragma once
// What the tests of the dialog model share: an application folder of their
// own with the dialog index and files written by the test kit, a dialog
// engine, the recording message responder, a schema loaded through the
// program's gateway with a dialog node, and a widget that records what its
// control tells it.

#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/Navigation/NavMan.h"
#include "testkit/ContentHeaderWriter.h"
#include "testkit/DialogRecordWriter.h"
#include "testkit/Environment.h"
#include "testkit/RecordingResponder.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Node;

namespace dlgtest {

using C = testkit::DialogControl;
using N = testkit::SchemaNode;

// A control record of a kind with a name and a tab id.
C control(const std::string& type, std::uint16_t tabId, const std::string& name = std::string(),
          const std::string& dataSource = std::string());
// A dialog record ("DG") with children.
C dialog(std::vector<C> children = {});
// A rule of a kind ("VE", "VW", "VI") with its texts.
testkit::DialogRule rule(const std::string& type, const std::string& name, const std::string& condition = "~T",
                         const std::string& message = std::string(), const std::string& title = std::string());

// The texts of the boxes the responder was asked, in order.
std::vector<std::string> boxTexts(const testkit::RecordingResponder& boxes);

// A widget that counts what its control tells it; it can throw on a value
// change and reports its deletion.
class RecordingWidget : public UI_Interface {
public:
    explicit RecordingWidget(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~RecordingWidget() override {
        if (m_deleted) *m_deleted = true;
    }

    void notifyValueChanged() override {
        ++valueChanges;
        if (throwOnValueChange) throw std::runtime_error("widget failed");
    }
    void notifyGreyChanged() override { ++greyChanges; }
    void notifyCaptionChanged() override { ++captionChanges; }
    void notifyStructureChanged() override { ++structureChanges; }
    void initGeometry(const Rect&, int, int) override {}
    QWidget* getWidget() const override { return nullptr; }

    int valueChanges = 0;
    int greyChanges = 0;
    int captionChanges = 0;
    int structureChanges = 0;
    bool throwOnValueChange = false;

private:
    bool* m_deleted;
};

// The program's navigation manager while it lives, with the answers the
// test scripts: whether records can be chosen, and what making the record
// of a dialog real does (counted).
class ScriptedNavMan : public cNavMan {
public:
    ScriptedNavMan();
    ~ScriptedNavMan() override;
    bool IsMultinodeSelectable() override { return selectable; }
    bool CreateLastVirtuelDlg() override {
        ++recordsCreated;
        return createRecord ? createRecord() : false;
    }
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation& target, bool check) override;
    bool selectable = false;
    std::function<bool()> createRecord;
    int recordsCreated = 0;
    // The targets of the queued jumps, as their texts.
    std::vector<std::string> queuedJumps;

private:
    NavigationInterface* m_previous;
};

// An application folder of the test's own with an engine and a recording
// responder; dialogs written there are loaded through the program's index
// and loader.
class DialogTest : public ::testing::Test {
protected:
    DialogTest();
    ~DialogTest() override;

    std::string appDir() const { return m_app.path() + "/"; }
    // Works in the program folder of the tests, with the demo installation.
    void useProgramFolder() const;
    const std::string& programFolder() const { return m_oldAppDir; }
    // Writes a file below the application folder.
    std::string write(const std::string& name, const std::string& bytes) const { return m_app.write(name, bytes); }
    void writeIndex(const testkit::DialogIndexWriter& index) const;

    // Writes the dialog as "adl/test.adb" under id 1 in the index (with the
    // source positions when asked) and loads it; null when the load failed.
    std::unique_ptr<ADL_DialogControl> load(const C& root, bool debugInfo = false);
    // Writes the dialogs under ids 1, 2, ... in an index the engine reads.
    void writeDialogs(const std::vector<std::pair<std::string, C>>& dialogs, bool debugInfo = false);
    // Shows the dialog of the id through the engine.
    bool show(std::uint16_t id, std::uint16_t rec = 0, eSexState sex = SXT_HUSBAND, bool newDlg = true);
    // Loads the dialog with these children and binds it, as the engine does.
    std::unique_ptr<ADL_DialogControl> bind(std::vector<C> children);
    // Loads the dialog of the id through the index (a fresh one of the
    // folder when none is given).
    std::unique_ptr<ADL_DialogControl> loadId(std::uint16_t id, std::uint16_t* count = nullptr,
                                              ADBManager* index = nullptr);

    // Loads the schema through the gateway with an empty case and makes the
    // node at the path the engine's dialog node (no dialog node for "").
    void loadSchema(testkit::SchemaBuilder& schema, const std::string& dialogNodePath = std::string());
    // The same with a schema file that is there.
    void loadSchemaFile(const std::string& file, const std::string& dialogNodePath = std::string());
    // The node at an absolute path; fails the test when there is none.
    Node* node(const std::string& path);
    // Sets a node's value and commits it (the tree is cleaned).
    void set(const std::string& path, const DataType& value);
    // Commits every change.
    void clean();

    testkit::IsolatedHome m_home;
    testkit::TempDir m_app;
    testkit::RecordingResponder m_boxes;
    // The index the engine reads (it outlives the engine).
    std::unique_ptr<ADBManager> m_index;
    DialogSystem m_engine;

private:
    std::string m_oldAppDir;
};

// The schema the binding and expression tests work on: "/.Fall" with a
// name, an age, two switches, a title and the table "Kinder" of records
// with first name and age.
testkit::SchemaBuilder caseSchema();

}  // namespace dlgtest
