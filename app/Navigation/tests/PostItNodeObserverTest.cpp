// The note window follows a note that settles for the active topic only.

#include "FakeNavigationProvider.h"
#include "NavigationFixture.h"
#include "app/Navigation/PostItNodeObserver.h"
#include "datamodel/model/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A fake note window that only records, in order, which topics were asked to load their note.
class NoteWindow : public cNavigationObserverUpdatePostItText {
public:
    void loadNote(cTDLNode* topic) override { loaded.push_back(topic); }
    std::vector<cTDLNode*> loaded;
};

class PostItNodeObserverTest : public NavigationFixture {
protected:
    // Marks a data node dirty and then clean, the sequence the observer below reacts to.
    static void settle(Node* node) {
        node->setDirty();
        node->setClean();
    }
};

TEST_F(PostItNodeObserverTest, TheNoteReloadsOnlyForTheActiveTopicsNoteNode) {
    cRef<cTDLNode> shown = add(root(), Topic("/.T1"));
    cRef<cTDLNode> other = add(root(), Topic("/.T2"));
    FakeNavigationProvider navigation;
    navigation.activeNode = other;
    cRef<NoteWindow> window(new NoteWindow);
    Node* note = shown->GetDMNoteNode();
    ASSERT_NE(note, nullptr);
    ASSERT_NE(other->GetDMNoteNode(), nullptr);
    // The observer watches only shown's note node; the window should reload only when that exact
    // node settles while shown is the provider's active topic.
    PostItNodeObserver observer(window.GetPtr(), shown.GetPtr(), note);

    settle(note);
    EXPECT_TRUE(window->loaded.empty()) << "another topic is active";

    navigation.activeNode = shown;
    // Clean notices for another topic's note node, or for null, are ignored even though shown is
    // now active.
    observer.notifyClean(other->GetDMNoteNode());
    observer.notifyClean(nullptr);
    EXPECT_TRUE(window->loaded.empty()) << "not the watched node";

    settle(note);
    EXPECT_EQ(window->loaded, std::vector<cTDLNode*>{shown.GetPtr()});
}

}  // namespace
