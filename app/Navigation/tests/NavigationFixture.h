#pragma once
// The ground of the navigation tests: the program's settings bound to a
// small installation in a temporary folder (so the navigator filter can be
// written), a schema loaded through the program's gateway, a fresh
// navigation tree, and short ways to build topic nodes over that schema.
//
// The default schema has eight topic records "T1" to "T8" (note
// "Notiz", explanation "Erklaerung", "Wert", "Flag"), a "Person" record,
// the record tables "Kinder" and "Autos" (rows "Vorname", "Notiz",
// "Erklaerung", "Wert"; "Autos" holds one to three rows),
// the show-spouse switch (true) and the navigation history table. Node
// paths hold ids of the schema last loaded: nodes are built after SetUp.

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeGuide.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLNodeState.h"
#include "app/Navigation/TDLTree.h"
#include "testkit/Environment.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class DataType;
class Node;

// The description of one topic, built up by named setters.
struct Topic {
    explicit Topic(std::string selectPath = std::string()) : select(std::move(selectPath)) {}

    Topic& caption(const std::string& text) { captionText = text; return *this; }
    Topic& name(const std::string& text) { nameId = text; return *this; }
    Topic& dialog(unsigned int id) { dialogId = id; return *this; }
    Topic& visibleIf(const std::string& text) { visible = text; return *this; }
    Topic& availableIf(const std::string& text) { available = text; return *this; }
    Topic& dataIf(const std::string& text) { dataExists = text; return *this; }
    Topic& state(const std::string& path) { statePath = path; return *this; }
    Topic& explain(const std::string& path) { explainPath = path; return *this; }
    Topic& person(int value) { sex = value; return *this; }
    Topic& numbers(unsigned int own, unsigned int spouse) { nodeNo = own; spouseNo = spouse; return *this; }
    Topic& noSpouse() { noSpouseFlag = true; return *this; }
    Topic& redThread(const std::string& own, const std::string& spouse = std::string()) {
        redThreadTopic = own;
        redThreadSpouseTopic = spouse;
        return *this;
    }

    std::string select;
    std::string statePath;
    std::string explainPath = "Erklaerung";
    std::string captionText;
    std::string available;
    std::string dataExists;
    std::string visible;
    unsigned int nodeNo = 0;
    unsigned int spouseNo = 0;
    unsigned int dialogId = 0;
    int sex = 0;
    bool noSpouseFlag = false;
    std::string nameId;
    std::string redThreadTopic;
    std::string redThreadSpouseTopic;
};

class NavigationFixture : public ::testing::Test {
protected:
    using N = testkit::SchemaNode;

    void SetUp() override;
    void TearDown() override;

    // The default schema; a test replaces it by calling loadSchema again
    // before it builds nodes.
    static void describeDefault(testkit::SchemaBuilder& schema, bool withShowSpouse = true);
    // Loads the schema and makes a fresh tree on it.
    void loadSchema(const std::function<void(testkit::SchemaBuilder&)>& describe);

    cTDLNodeData data(const Topic& topic) const;
    // A plain node (or a guide node) under the parent, refreshed when asked.
    cRef<cTDLNode> add(cRef<cTDLNode> parent, const Topic& topic);
    cRef<cTDLNode> addGuide(cRef<cTDLNode> parent, const Topic& topic);
    // A group over the table with its placeholder, whose prototype carries
    // the given children; no record children yet.
    cRef<cTDLNodeMulti> addGroup(cRef<cTDLNode> parent, const Topic& group, const Topic& record,
                                 const std::vector<Topic>& recordChildren = {});
    // UpdateTree, Refresh and the state roll-up over the tree, as a rebuild
    // does.
    void refreshTree();

    cRef<cTDLNode> root() const;
    // Node values, written without undo.
    void set(const std::string& path, const DataType& value);
    Node* dmNode(const std::string& path) const;
    // Rows appended to a record table.
    void addRows(const std::string& table, unsigned int count);

    void setFilter(int filter);

    cRef<cTDLTree> tree;

private:
    testkit::IsolatedHome m_home;
    testkit::TempDir m_install;
    std::string m_oldAppDir;
};

// Readable states in test messages.
inline void PrintTo(const cTDLNodeState& state, std::ostream* out) {
    *out << "{visit " << state.GetVisitState() << ", mark " << state.GetReadyMark() << "}";
}
