// Visibility, greying and captions evaluated against the dialog node, the
// observers that mark controls when the data changes, and the
// re-evaluation of grey flags.

#include "DialogTestSupport.h"

#include "datamodel/model/Node.h"

namespace {

using namespace dlgtest;

// Fixture whose every test binds against the case schema loaded under "/.Fall", so bracketed paths
// such as [Titel] or [Grau] in the expressions below read fields of that node.
class ControlExpressions : public DialogTest {
protected:
    void SetUp() override {
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema, "/.Fall");
    }


    // Clears both the visible and the grey dirty mark on a control and, recursively, on all its
    // descendants, so that a following data change shows exactly which marks it sets.
    static void markAllClean(ADL_Control* control) {
        control->setVisibleConditionClean();
        control->setGreyConditionClean();
        for (ADL_Control* child : control->children()) markAllClean(child);
    }
};

TEST_F(ControlExpressions, WithoutExpressionsVisibleNotGreyAndUnwatched) {
    // Counted before binding, so the last check measures only what binding adds and does not
    // depend on observers the schema may already hold.
    const std::size_t watchers = node("/.Fall")->numberOfConnectedObservers();
    const std::unique_ptr<ADL_DialogControl> root = bind({control("ET", 1, "Name", "Name")});
    ASSERT_NE(root, nullptr);
    ADL_Control* edit = root->children()[0];
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(edit->isGrey());
    EXPECT_EQ(node("/.Fall")->numberOfConnectedObservers(), watchers) << "no expression observer";
}

TEST_F(ControlExpressions, VisibleResultsAndTheirSubtrees) {
    struct Case {
        const char* expression;
        bool visible;
    };
    // Only an expression that yields false hides the group: "1" is an INT, "gibtsnicht(" cannot be
    // evaluated and "" is empty, and all three leave it visible, while [Verheiratet] and [Alter] >
    // 17 are false with the schema's initial data.
    const Case cases[] = {
        {"1", true},
        {"~T", true},
        {"[Verheiratet]", false},
        {"[Alter] > 17", false},
        {"[Titel] == \"Herr\"", true},
        {"gibtsnicht(", true},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        C group = control("GR", 1, "Gruppe");
        group.visible = c.expression;
        group.children = {control("ET", 2, "Innen")};
        const std::unique_ptr<ADL_DialogControl> root = bind({group});
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->children()[0]->isVisible(), c.visible);
        EXPECT_EQ(root->children()[0]->children()[0]->isVisible(), c.visible);
        // The child's own flag stays true even when the group hides it, so its isVisible result
        // comes from the parent and not from a flag written into the child.
        EXPECT_TRUE(root->children()[0]->children()[0]->getOwnVisibleFlag());
    }
}

TEST_F(ControlExpressions, GreyingComesDownWithoutSettingTheDescendantsFlags) {
    set("/.Fall.Grau", true);
    C group = control("GR", 1, "Gruppe");
    group.grey = "[Grau]";
    group.children = {control("ET", 2, "Innen")};
    C notBool = control("ET", 3, "Zahl");
    // "1" evaluates to an INT, so this control stays ungreyed while the [Grau] group, set to true
    // above, greys.
    notBool.grey = "1";
    const std::unique_ptr<ADL_DialogControl> root = bind({group, notBool});
    ASSERT_NE(root, nullptr);
    ADL_Control* inner = root->children()[0]->children()[0];
    EXPECT_TRUE(inner->isGrey());
    // isGrey is true through the parent alone; the child's own flag is never set.
    EXPECT_FALSE(inner->getOwnGreyFlag());
    EXPECT_FALSE(root->children()[1]->isGrey()) << "only a BOOL greys";
}

TEST_F(ControlExpressions, AVirtualRequestShowsWhatIsVisibleByDefault) {
    // In a virtual request a control with a visible expression is hidden unless
    // STYLE_VIS_BY_DEFAULT is set, even for "~T". A grey expression alone also hides, and only the
    // control with no expressions at all shows.
    m_engine.getCurrentRequest().Virtual = true;
    C withExpression = control("ET", 1, "MitAusdruck");
    withExpression.visible = "~T";
    C byDefault = control("ET", 2, "Standard");
    byDefault.visible = "~F";
    byDefault.style = ADL_Control::STYLE_VIS_BY_DEFAULT;
    C greyOnly = control("ET", 3, "NurGrau");
    greyOnly.grey = "~F";
    const std::unique_ptr<ADL_DialogControl> root =
        bind({withExpression, byDefault, greyOnly, control("ET", 4, "Ohne")});
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->children()[0]->isVisible());
    EXPECT_TRUE(root->children()[1]->isVisible());
    EXPECT_FALSE(root->children()[2]->isVisible());
    EXPECT_TRUE(root->children()[3]->isVisible());
}

TEST_F(ControlExpressions, CaptionsAreExpressions) {
    C literal = control("ST", 1, "Literal");
    literal.caption = "\"Vorname des Kindes\"";
    C bareWord = control("ST", 2, "Wort");
    // An unquoted word is not a literal, so this caption stays empty.
    bareWord.caption = "Vorname";
    C fromNode = control("ST", 3, "Knoten");
    // With Titel holding "Herr" in the schema, the concatenation gives "Herr Name".
    fromNode.caption = "[Titel] + \" Name\"";
    const std::unique_ptr<ADL_DialogControl> root = bind({literal, bareWord, fromNode, control("ST", 4, "Leer")});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children()[0]->getCaption(), "Vorname des Kindes");
    EXPECT_EQ(root->children()[1]->getCaption(), "") << "nothing evaluated yet";
    EXPECT_EQ(root->children()[2]->getCaption(), "Herr Name");
    EXPECT_EQ(root->children()[3]->getCaption(), "");

    // A caption that stops evaluating keeps its last text.
    set("/.Fall.Titel", "Frau");
    EXPECT_EQ(root->children()[2]->getCaption(), "Frau Name");
    // With no dialog node, [Titel] is resolved from the root, so the evaluation yields nothing and
    // the caption is not overwritten.
    m_engine.setDialogNode(nullptr);
    EXPECT_EQ(root->children()[2]->getCaption(), "Frau Name") << "from the root the path finds nothing";
}

TEST_F(ControlExpressions, OnlyStyleBitFourWatchesTheCaption) {
    C watched = control("ST", 1, "Beobachtet");
    watched.caption = "[Titel]";
    watched.style = ADL_Control::STYLE_UPDATE_CAPTION;
    C unwatched = control("ST", 2, "Unbeobachtet");
    unwatched.caption = "[Titel]";
    const std::unique_ptr<ADL_DialogControl> root = bind({watched, unwatched});
    ASSERT_NE(root, nullptr);
    // Both captions read [Titel], yet only the one with STYLE_UPDATE_CAPTION puts an observer on
    // that node, so the count is 1.
    EXPECT_EQ(node("/.Fall.Titel")->numberOfConnectedObservers(), 1u);

    RecordingWidget watchedWidget;
    RecordingWidget unwatchedWidget;
    root->children()[0]->registerUIInterface(&watchedWidget);
    root->children()[1]->registerUIInterface(&unwatchedWidget);
    set("/.Fall.Titel", "Frau");
    // The change reaches the watched widget once; the unwatched widget gets no call even though
    // its caption reads the same node.
    EXPECT_EQ(watchedWidget.captionChanges, 1) << "once the change is committed";
    EXPECT_EQ(unwatchedWidget.captionChanges, 0);
    EXPECT_EQ(root->children()[0]->getCaption(), "Frau");
}

TEST_F(ControlExpressions, DataChangesMarkTheSubtreesForANewEvaluation) {
    C visible = control("GR", 1, "Sichtbar");
    visible.visible = "[Verheiratet]";
    visible.children = {control("ET", 2, "Innen")};
    C grey = control("GR", 3, "Grau");
    grey.grey = "[Grau]";
    grey.children = {control("ET", 4, "Darin")};
    const std::unique_ptr<ADL_DialogControl> root = bind({visible, grey, control("ET", 5, "Daneben")});
    ASSERT_NE(root, nullptr);
    ADL_Control* visibleGroup = root->children()[0];
    ADL_Control* greyGroup = root->children()[1];

    // A change of the dialog node's other data: only greying is marked.
    markAllClean(root.get());
    set("/.Fall.Name", "Erika");
    EXPECT_FALSE(root->isVisibleConditionDirty());
    EXPECT_FALSE(visibleGroup->isVisibleConditionDirty());
    // The grey group and its child are marked even though its expression reads [Grau] and not
    // Name, while the visible group, which has no grey expression, is left unmarked.
    EXPECT_TRUE(greyGroup->isGreyConditionDirty());
    EXPECT_TRUE(greyGroup->children()[0]->isGreyConditionDirty());
    EXPECT_FALSE(visibleGroup->isGreyConditionDirty());

    // A change of the node the visible expression reads.
    markAllClean(root.get());
    set("/.Fall.Verheiratet", true);
    // The change marks the root, the group and its child, but not the unrelated sibling checked
    // below.
    EXPECT_TRUE(root->isVisibleConditionDirty()) << "the layout of the dialog is due";
    EXPECT_TRUE(visibleGroup->isVisibleConditionDirty());
    EXPECT_TRUE(visibleGroup->children()[0]->isVisibleConditionDirty());
    EXPECT_FALSE(root->children()[2]->isVisibleConditionDirty());
    // Re-evaluating returns the new result, true now that Verheiratet is set, and updates
    // isVisible to match.
    EXPECT_TRUE(visibleGroup->evalVisibilityCond());
    EXPECT_TRUE(visibleGroup->isVisible());
}

TEST_F(ControlExpressions, RefreshingGreyEvaluatesOnlyWhatIsMarked) {
    C grey = control("ET", 1, "Grau");
    grey.grey = "[Grau]";
    const std::unique_ptr<ADL_DialogControl> root = bind({grey, control("ET", 2, "Andere")});
    ASSERT_NE(root, nullptr);
    RecordingWidget greyWidget;
    RecordingWidget otherWidget;
    root->children()[0]->registerUIInterface(&greyWidget);
    root->children()[1]->registerUIInterface(&otherWidget);

    markAllClean(root.get());
    // With every mark cleared, refreshing evaluates nothing, reports false and calls no widget.
    EXPECT_FALSE(root->refreshGreyConditions());
    EXPECT_EQ(greyWidget.greyChanges + otherWidget.greyChanges, 0) << "no widget is called";

    set("/.Fall.Grau", true);
    // Only the marked control is re-evaluated: it returns true, calls its widget once and leaves
    // the other widget untouched. Afterwards the root's grey mark is cleared.
    EXPECT_TRUE(root->refreshGreyConditions());
    EXPECT_EQ(greyWidget.greyChanges, 1);
    EXPECT_EQ(otherWidget.greyChanges, 0);
    EXPECT_TRUE(root->children()[0]->isGrey());
    EXPECT_FALSE(root->isGreyConditionDirty());
}

TEST_F(ControlExpressions, BindingTwiceKeepsOneObserverPerExpression) {
    C both = control("ET", 1, "Beide");
    both.visible = "[Verheiratet]";
    both.grey = "[Verheiratet]";
    std::unique_ptr<ADL_DialogControl> root = bind({both});
    ASSERT_NE(root, nullptr);
    // One observer for each of the two expressions, although both read the same node.
    EXPECT_EQ(node("/.Fall.Verheiratet")->numberOfConnectedObservers(), 2u);
    root->reclyConnectToDM();
    // Reconnecting replaces the observers rather than adding to them, so the count stays at 2.
    EXPECT_EQ(node("/.Fall.Verheiratet")->numberOfConnectedObservers(), 2u);
    root.reset();
    EXPECT_EQ(node("/.Fall.Verheiratet")->numberOfConnectedObservers(), 0u) << "they go with the control";
}

}  // namespace
