// The control model: kinds by type code, the common record and its parts,
// the style word, the tree's queries, fonts, help topics, the search and
// clones.

#include "DialogTestSupport.h"

#include "app/Core/ContainerManager.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "app/DialogSystem/kinds/ADL_LayoutControls.h"
#include "app/DialogSystem/kinds/ADL_RadioControls.h"
#include "app/DialogSystem/kinds/ADL_StaticControls.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/DestDlgInfo.h"
#include "app/DialogSystem/stream/Font.h"
#include "app/DialogSystem/stream/LayoutProperties.h"
#include "app/DialogSystem/stream/Precision.h"
#include "app/DialogSystem/stream/Rect.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/values/DMContainerType.h"

#include <typeindex>

namespace {

using namespace dlgtest;

// Fixture for tests that load whole dialogs; child returns nullptr for a null root or an index
// past the children instead of indexing out of range.
class ControlModel : public DialogTest {
protected:
    // The only child of a loaded dialog.
    ADL_Control* child(const std::unique_ptr<ADL_DialogControl>& root, std::size_t index = 0) {
        return root && index < root->children().size() ? root->children()[index] : nullptr;
    }
};

// Each two-letter code must build exactly its class, with TS and TT both building
// ADL_TableEditControl. Each built control keeps its code and its parent.
TEST(ControlFactory, EveryTypeCodeBuildsItsKind) {
    const std::pair<const char*, std::type_index> kinds[] = {
        {"BA", typeid(ADL_ButtonControl)},
        {"BC", typeid(ADL_CheckBoxControl)},
        {"CL", typeid(ADL_ColumnControl)},
        {"CO", typeid(ADL_ComboBoxControl)},
        {"DG", typeid(ADL_DialogControl)},
        {"ED", typeid(ADL_EditDateControl)},
        {"EN", typeid(ADL_EditNumControl)},
        {"ER", typeid(ADL_EditDateRangeControl)},
        {"ET", typeid(ADL_EditControl)},
        {"GR", typeid(ADL_GroupControl)},
        {"HL", typeid(ADL_HLayoutControl)},
        {"HS", typeid(ADL_HSpaceControl)},
        {"HV", typeid(ADL_HelpControl)},
        {"LG", typeid(ADL_LayoutGroupControl)},
        {"PA", typeid(ADL_StaticPanelControl)},
        {"RG", typeid(ADL_RadioGroupControl)},
        {"RI", typeid(ADL_RadioItemControl)},
        {"SB", typeid(ADL_StaticBitmapControl)},
        {"SF", typeid(ADL_StaticFrameControl)},
        {"SL", typeid(ADL_StaticLineControl)},
        {"ST", typeid(ADL_StaticTextControl)},
        {"TA", typeid(ADL_TableControl)},
        {"TC", typeid(ADL_TableCheckBoxControl)},
        {"TD", typeid(ADL_TableEditDateControl)},
        {"TN", typeid(ADL_TableEditNumControl)},
        {"TO", typeid(ADL_TableComboBoxControl)},
        {"TR", typeid(ADL_TableEditDateRangeControl)},
        {"TS", typeid(ADL_TableEditControl)},
        {"TT", typeid(ADL_TableEditControl)},
        {"TX", typeid(ADL_TableButtonControl)},
        {"VL", typeid(ADL_VLayoutControl)},
        {"VS", typeid(ADL_VSpaceControl)},
        {"XS", typeid(ADL_SpaceControl)},
    };
    ADL_GroupControl parent;
    for (const auto& [letters, kind] : kinds) {
        SCOPED_TRACE(letters);
        // Converts the two letters into the 16-bit code the factory takes.
        const std::uint16_t code = testkit::controlTypeCode(letters);
        const std::unique_ptr<ADL_Control> made(ADL_Control::createControl(code, &parent));
        ASSERT_NE(made, nullptr);
        const ADL_Control& madeControl = *made;
        EXPECT_EQ(std::type_index(typeid(madeControl)), kind);
        EXPECT_EQ(made->getwTypeID(), code);
        EXPECT_EQ(made->getParentPtr(), &parent);
        // Codes starting with T, except TA, are table cells and have a table base control; TA and
        // every other code have none.
        const bool cell = letters[0] == 'T' && letters[1] != 'A';
        EXPECT_EQ(made->getTableBaseControl() != nullptr, cell);
    }
    // The second letter goes in the high byte and the first in the low byte: 'G' is 0x47 and 'D'
    // is 0x44, giving 0x4744.
    EXPECT_EQ(ADL_Control::typeCode('D', 'G'), 0x4744);
    // Unknown letters, reversed letters, an unlisted T code and lower case all give nullptr.
    for (const char* unknown : {"ZZ", "GD", "TB", "ts"})
        EXPECT_EQ(ADL_Control::createControl(testkit::controlTypeCode(unknown), nullptr), nullptr) << unknown;
    // An RG group is also an ADL_BoundContainerControl.
    EXPECT_NE(dynamic_cast<ADL_BoundContainerControl*>(std::unique_ptr<ADL_Control>(
                  ADL_Control::createControl(testkit::controlTypeCode("RG"), nullptr))
                                                              .get()),
              nullptr);
}

TEST(ControlFactory, AControlNeverReadIsNamedNoVisibleAndNotGrey) {
    const ADL_EditControl fresh;
    EXPECT_EQ(fresh.getName(), "no");
    // isVisible and isGrey are not const, hence the casts on the const control.
    EXPECT_TRUE(const_cast<ADL_EditControl&>(fresh).isVisible());
    EXPECT_FALSE(const_cast<ADL_EditControl&>(fresh).isGrey());
    EXPECT_EQ(fresh.getRect(), nullptr);
    EXPECT_FALSE(fresh.isClone());
    EXPECT_FALSE(fresh.getControlValue().valid());
}

TEST_F(ControlModel, NamesAndTheCommonRecord) {
    C unnamed = control("ET", 7);
    unnamed.style = 0x12345678 & ~0x1u;
    unnamed.x = 4;
    unnamed.y = 16;
    C named = control("ET", 8, "Vorname", "Person.Vorname");
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({unnamed, named}));
    ASSERT_NE(root, nullptr);
    ADL_Control* first = child(root, 0);
    // A control without a name is named after its tab id, so tab id 7 gives "7_ID".
    EXPECT_EQ(first->getName(), "7_ID");
    EXPECT_EQ(first->getTabId(), 7);
    EXPECT_EQ(first->getStyle(), 0x12345678u & ~0x1u);
    EXPECT_EQ(first->getRect()->left(), 4);
    // The rect starts at x 4, y 16 with the record's size of 40 by 8, so the bottom is 16 + 8 =
    // 24.
    EXPECT_EQ(first->getRect()->bottom(), 24);
    EXPECT_EQ(first->getWidth(), 40);
    EXPECT_EQ(first->getHeight(), 8);
    EXPECT_STREQ(first->getszDataSource(), "") << "read always, empty for id 0";
    EXPECT_EQ(child(root, 1)->getName(), "Vorname");
    EXPECT_STREQ(child(root, 1)->getszDataSource(), "Person.Vorname");
}

TEST_F(ControlModel, MaskZeroReadsOnlyTheCommonFields) {
    C bare = control("ET", 1, "Bar");
    C emptyBits = control("ET", 2, "Leer");
    // Mask bit 10 and the ten bits 22 to 31 are set, but their parts carry no content, so this
    // record must read like the bare one.
    emptyBits.emptyMaskBits = (1u << 10) | 0xFFC00000u;
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({bare, emptyBits, control("ST", 3, "Danach")}));
    ASSERT_NE(root, nullptr);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ADL_Control* read = child(root, i);
        EXPECT_EQ(read->getOwnFont(), nullptr);
        EXPECT_EQ(read->getszVisible(), nullptr);
        EXPECT_EQ(read->getszDefVisible(), nullptr);
        EXPECT_EQ(read->getszGrey(), nullptr);
        EXPECT_EQ(read->getHelpPage(), 0);
        EXPECT_EQ(read->getsCaption(), "");
        EXPECT_EQ(read->getPrecision(), nullptr);
        EXPECT_EQ(read->getszFilter(), nullptr);
        EXPECT_EQ(read->getValidations(), nullptr);
        EXPECT_EQ(read->getCondHelp(), nullptr);
        EXPECT_EQ(read->getComboInfo(), nullptr);
        EXPECT_EQ(read->getDestDlgInfo(), nullptr);
        EXPECT_EQ(read->getszToolTip(), nullptr);
        EXPECT_EQ(read->getwRadioReturn(), 0);
        EXPECT_EQ(read->getBitmapName(), nullptr);
        EXPECT_EQ(read->getDlgProperties(), nullptr);
        EXPECT_EQ(read->getLGProperties(), nullptr);
        EXPECT_EQ(read->getszImportExpr(), nullptr);
        EXPECT_EQ(read->getActionList(), nullptr);
        EXPECT_EQ(read->getTopicProperties().getTopicName(), "");
        EXPECT_EQ(read->getTopicProperties().getTopicParams(), "");
        EXPECT_EQ(read->getDistProperties(), nullptr);
        EXPECT_EQ(read->getChilds(), nullptr);
    }
    // The next control's name is read correctly only if both records were consumed to their exact
    // end.
    EXPECT_EQ(child(root, 2)->getName(), "Danach") << "the next record starts right after";
}

TEST_F(ControlModel, EveryPartLandsInItsField) {
    C full = control("CO", 3, "Voll");
    full.font = 0x8C;
    full.visible = "~T";
    full.defaultVisible = "~F";
    full.grey = "~F";
    full.helpPage = 5;
    full.caption = "\"Auswahl\"";
    // 0x2005 puts 5 in the low bits, the places before the point, and 2 in the bits from 12 up.
    full.precision = 0x2005;
    full.filter = "[0-9]*";
    full.rules = std::vector<testkit::DialogRule>{rule("VE", "Pflicht")};
    full.conditionalHelp = std::vector<testkit::ConditionalHelp>{{"~T", 6}};
    full.comboInfo = testkit::ComboInfoPart{1, 2, "\"a,b\""};
    full.destination = "/.Fall";
    full.tooltip = "Hilfe";
    full.radioValue = 4;
    full.bitmap = "bild";
    // The seventh value, 8, is the one that lands in m_flags.
    full.layout = testkit::LayoutPart{1, 2, 3, 4, 5, 6, 8};
    full.importExpression = "Betrag";
    full.actions = std::vector<testkit::DialogAction>{{2, "Weiter", ""}};
    full.topic = testkit::TopicPart{"Thema", ""};
    full.distance = testkit::DistancePart{1, 2, 3, 4};
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({full, control("ST", 4, "Danach")}));
    ASSERT_NE(root, nullptr);
    ADL_Control* read = child(root);
    ASSERT_NE(read->getOwnFont(), nullptr);
    EXPECT_EQ(read->getOwnFont()->getStyle(), 0x8C);
    EXPECT_STREQ(read->getszVisible(), "~T");
    EXPECT_STREQ(read->getszDefVisible(), "~F");
    EXPECT_STREQ(read->getszGrey(), "~F");
    EXPECT_EQ(read->getHelpPage(), 5);
    EXPECT_EQ(read->getsCaption(), "\"Auswahl\"");
    EXPECT_EQ(read->getPrecision()->getPreDecPoint(), 5);
    EXPECT_STREQ(read->getszFilter(), "[0-9]*");
    EXPECT_STREQ(read->getValidations()[0]->m_szName, "Pflicht");
    EXPECT_EQ(read->getCondHelp()[0]->m_helpPage, 6);
    EXPECT_STREQ(read->getComboInfo()->m_szListItems, "\"a,b\"");
    EXPECT_EQ(read->getDestDlgInfo()->getGotoExpression(), "/.Fall");
    EXPECT_STREQ(read->getszToolTip(), "Hilfe");
    EXPECT_EQ(read->getwRadioReturn(), 4);
    EXPECT_STREQ(read->getBitmapName(), "bild");
    EXPECT_EQ(read->getLGProperties()->m_flags, 8);
    EXPECT_STREQ(read->getszImportExpr(), "Betrag");
    EXPECT_NE(read->getActionList(), nullptr);
    EXPECT_EQ(read->getTopicProperties().getTopicName(), "Thema");
    // The help-view topic gives the same name as the topic properties read from the record.
    EXPECT_EQ(read->getHelpViewTopic().getTopicName(), "Thema");
    EXPECT_EQ(read->getDistProperties()->m_right, 4);
    // The following record parses by name only if every optional part above was consumed to its
    // exact length.
    EXPECT_EQ(child(root, 1)->getName(), "Danach");
}

TEST(ControlStyle, AccessorsReadTheirBits) {
    struct Case {
        std::uint32_t style;
        bool sunken, plane;
        int vertical, horizontal;
    };
    // Bit 9 clears the sunken frame and bit 10 the plane frame. The vertical alignment is bits 11
    // and 12, so 0x1800 gives 3, and the horizontal alignment is bits 13 and 14, so 0x0800 |
    // 0x4000 gives 1 and 2.
    const Case cases[] = {
        {0x200, false, true, 0, 0},
        {0x0, true, true, 0, 0},
        {0x400, true, false, 0, 0},
        {0x1800, true, true, 3, 0},
        {0x6000, true, true, 0, 3},
        {0x0800 | 0x4000, true, true, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ADL_EditControl edit;
        testkit::StringBlock none;
        std::string record;
        // A minimal record built by hand, so that only the style word varies between the cases.
        testkit::appendU16(record, 1);
        testkit::appendU16(record, 0);
        testkit::appendU32(record, c.style);
        testkit::appendU32(record, 0);
        for (int i = 0; i < 5; ++i) testkit::appendU16(record, 0);
        DMStringRes table;
        // Reads the bytes with an empty string table, since the record refers to no strings.
        ImportInfo info(nullptr, record.data(), record.size(), table);
        ASSERT_TRUE(edit.import(&info));
        EXPECT_EQ(edit.isFrameSunken(), c.sunken);
        EXPECT_EQ(edit.isFramePlane(), c.plane);
        EXPECT_EQ(edit.getVertAlign(), c.vertical);
        EXPECT_EQ(edit.getHorAlign(), c.horizontal);
    }
    ADL_EditControl flags;
    testkit::DialogControl all;
    all.type = "ET";
    all.style = 0xFFFFFFFFu;
    std::string record;
    testkit::StringBlock strings;
    testkit::appendControlRecord(record, all, strings, false);
    DMStringRes table;
    // The first two bytes that appendControlRecord writes are skipped, so the import starts where
    // the hand-built record above starts.
    ImportInfo info(nullptr, record.data() + 2, record.size() - 2, table);
    ASSERT_TRUE(flags.import(&info));
    EXPECT_TRUE(flags.isReadonly());
    EXPECT_TRUE(flags.isVisByDefault());
    EXPECT_TRUE(flags.isStandValDeactivated());
    EXPECT_TRUE(flags.isRecNumFixed());
    EXPECT_TRUE(flags.permUpdateCaption());
    EXPECT_TRUE(flags.isCurrencyField());
    EXPECT_TRUE(flags.isFrameVisible());
    EXPECT_TRUE(flags.isMultiline());
    EXPECT_TRUE(flags.isWrappable());
    EXPECT_EQ(flags.getVerticalScrollerAlignment(), 3);
    EXPECT_EQ(flags.getHorizontalScrollerAlignment(), 3);
    EXPECT_TRUE(flags.isStretch());
    EXPECT_TRUE(flags.isAnimated());
    EXPECT_TRUE(flags.isLooped());
    // All bits include the read-only bit, which wins over the editing flags.
    EXPECT_FALSE(flags.isEditable()) << "read-only";
}

TEST_F(ControlModel, VisibilityAndGreyComeDownTheTree) {
    C group = control("GR", 1, "Gruppe");
    // "1 == 2" is a false BOOL, so the group and everything below it is hidden.
    group.visible = "1 == 2";
    group.children = {control("ET", 2, "Innen")};
    C grey = control("GR", 3, "Grau");
    grey.grey = "1 == 1";
    grey.children = {control("ET", 4, "Darin")};
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({group, grey}));
    ASSERT_NE(root, nullptr);
    ADL_Control* inner = child(root)->children()[0];
    EXPECT_TRUE(inner->getOwnVisibleFlag());
    EXPECT_FALSE(inner->isVisible());
    ADL_Control* greyed = child(root, 1)->children()[0];
    EXPECT_FALSE(greyed->getOwnGreyFlag());
    EXPECT_TRUE(greyed->isGrey());
    // A control greyed only through its parent is still not editable.
    EXPECT_FALSE(greyed->isEditable());
    EXPECT_EQ(greyed->getRoot(), root.get());
    // The root is its own root.
    EXPECT_EQ(root->getRoot(), root.get());
}

TEST_F(ControlModel, AnEmptyChildListHasNoArray) {
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({control("GR", 1, "Leer")}));
    ASSERT_NE(root, nullptr);
    // A group read with no children keeps a null child array rather than an empty one.
    EXPECT_EQ(child(root)->getChilds(), nullptr);
    // Both walks run over the null array; the test passes as long as they return.
    child(root)->reInit();
    child(root)->reclyReOrderChilds();
}

TEST_F(ControlModel, TheTableIsTheParentOrTheGrandparent) {
    C column = control("CL", 2, "Spalte");
    column.children = {control("TT", 3, "Zelle")};
    C table = control("TA", 1, "Tabelle");
    table.children = {column};
    C deeper = control("GR", 5, "Tiefer");
    deeper.children = {control("ET", 6, "Feld")};
    C outer = control("TA", 4, "Aussen");
    C middle = control("CL", 7);
    middle.children = {deeper};
    outer.children = {middle};
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({table, outer}));
    ASSERT_NE(root, nullptr);
    ADL_Control* readTable = child(root);
    // The column's parent is the table and the cell's grandparent is the table, so both find it.
    // The field below outer sits three levels down and finds nothing.
    EXPECT_EQ(readTable->children()[0]->getTableControl(), readTable);
    EXPECT_EQ(readTable->children()[0]->children()[0]->getTableControl(), readTable);
    EXPECT_EQ(child(root, 1)->children()[0]->children()[0]->children()[0]->getTableControl(), nullptr)
        << "only two levels up";
    EXPECT_EQ(readTable->getTableControl(), nullptr);
}

TEST_F(ControlModel, WithoutAnyFontOneDefaultFontIsMadeOnce) {
    C withFont = control("GR", 1, "MitSchrift");
    withFont.font = 3;
    withFont.children = {control("ET", 2, "Erbt")};
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({withFont, control("ET", 3, "Ohne")}));
    ASSERT_NE(root, nullptr);
    ADL_Control* inheriting = child(root)->children()[0];
    // A control without a font of its own uses its parent's font and does not copy it.
    EXPECT_EQ(inheriting->getFont(), child(root)->getOwnFont());
    EXPECT_EQ(inheriting->getOwnFont(), nullptr);

    ADL_Control* without = child(root, 1);
    // With no font anywhere up the tree, the first getFont makes one with style 0 and keeps it as
    // the control's own font, so later calls return the same pointer.
    Font* made = without->getFont();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getStyle(), 0);
    EXPECT_EQ(without->getOwnFont(), made);
    EXPECT_EQ(without->getFont(), made) << "made once";
}

TEST_F(ControlModel, GroupHelpIsTheNearestOtherTopicUpTheTree) {
    ContainerIndex* help = ContainerManager::theInstance()->getContainer("help");
    // Registers the two help page numbers under names, so the topics can be compared as text.
    help->setPageName(901, "hlpEigen");
    help->setPageName(902, "hlpGruppe");
    C field = control("ET", 4, "Feld");
    field.helpPage = 901;
    C inner = control("GR", 3, "Innen");
    inner.helpPage = 901;
    inner.children = {field};
    C middle = control("GR", 2, "Mitte");
    middle.helpPage = 901;
    middle.children = {inner};
    C outer = control("GR", 1, "Aussen");
    outer.helpPage = 902;
    outer.children = {middle};
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({outer}));
    ASSERT_NE(root, nullptr);
    ADL_Control* read = child(root)->children()[0]->children()[0]->children()[0];
    // Going up from the field, the inner and middle groups have the same topic as the field and
    // are skipped; the outer group is the first with a different one.
    EXPECT_EQ(read->getGroupHelp("hlpEigen"), "hlpGruppe");
    const HelpTopic topic = read->getHelpTopic();
    EXPECT_EQ(topic.getTopicName(), "hlpEigen");
    EXPECT_EQ(topic.getGroupTopicName(), "hlpGruppe");
    // The outer group's only ancestor is the root, which has no topic, so the result is empty.
    EXPECT_EQ(child(root)->getGroupHelp("hlpGruppe"), "") << "the root's topic when there is none";
    EXPECT_EQ(ADL_EditControl().getGroupHelp("x"), "") << "no parent";
}

TEST_F(ControlModel, ConditionalHelpPicksTheFirstEntryThatHolds) {
    ContainerIndex* help = ContainerManager::theInstance()->getContainer("help");
    help->setPageName(911, "hlpFeld");
    help->setPageName(912, "hlpErste");
    help->setPageName(913, "hlpZweite");
    C field = control("ET", 1, "Feld");
    field.helpPage = 911;
    field.conditionalHelp =
        std::vector<testkit::ConditionalHelp>{{"1 == 2", 912}, {"kaputt(", 912}, {"2 == 2", 913}, {"~T", 912}};
    C never = control("ET", 2, "Nie");
    never.helpPage = 911;
    never.conditionalHelp = std::vector<testkit::ConditionalHelp>{{"1", 912}};
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({field, never}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(child(root)->getHelpTopic().getTopicName(), "hlpZweite");
    EXPECT_EQ(child(root, 1)->getHelpTopic().getTopicName(), "hlpFeld") << "an INT does not hold";
    // Once the request is virtual, conditional help is skipped and the field's own page comes
    // back.
    m_engine.getCurrentRequest().Virtual = true;
    EXPECT_EQ(child(root)->getHelpTopic().getTopicName(), "hlpFeld") << "not in a virtual dialog";
}

TEST_F(ControlModel, TheViewTopicCarriesItsEvaluatedParameters) {
    C field = control("ST", 1, "Text");
    // The parameter text is evaluated as a list, with 1 + 1 becoming the INT 2 and the quoted word
    // a string.
    field.topic = testkit::TopicPart{"hlpSicht", "1 + 1, \"zwei\""};
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({field}));
    ASSERT_NE(root, nullptr);
    const HelpTopic topic = child(root)->getHelpViewTopic();
    EXPECT_EQ(topic.getTopicName(), "hlpSicht");
    const DataType arguments = topic.getTopicArgumentList();
    ASSERT_EQ(arguments.size(), 2u);
    // The list is read from index 1, not 0.
    EXPECT_EQ(arguments.getContainer().getConstRef(1), DataType(2));
    EXPECT_EQ(arguments.getContainer().getConstRef(2), DataType("zwei"));
}

TEST_F(ControlModel, SearchMatchesVisibleShownTextIgnoringCase) {
    // Texts show their caption.
    C shown = control("ST", 1, "Sichtbar");
    shown.caption = "\"Kindergeld\"";
    // A copy of the shown text that differs only in its name and a false visible expression.
    C hidden = shown;
    hidden.name = "Versteckt";
    hidden.visible = "1 == 2";
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({shown, hidden}));
    ASSERT_NE(root, nullptr);
    // The search is a case-insensitive substring match on the evaluated caption, without the
    // quotes.
    EXPECT_TRUE(child(root)->searchText("KINDER"));
    EXPECT_TRUE(child(root)->searchText("geld"));
    EXPECT_FALSE(child(root)->searchText("Steuer"));
    EXPECT_FALSE(child(root, 1)->searchText("Kinder")) << "invisible";
    EXPECT_EQ(child(root)->getSearchValue(nullptr), "Kindergeld");
}

TEST(ControlModelText, ModifiedOnlyWhenTheEnteredTextDiffersFromTheShownText) {
    ADL_EditControl edit;
    // A fresh control with nothing entered counts as not modified.
    EXPECT_FALSE(edit.isModified()) << "nothing entered";
    edit.setDefaultValue("12");
    edit.setEnteredText("12");
    EXPECT_FALSE(edit.isModified());
    edit.setEnteredText("13");
    EXPECT_TRUE(edit.isModified());
    // A null default leaves an empty shown text rather than the previous "12".
    edit.setDefaultValue(nullptr);
    EXPECT_EQ(edit.getShownText(), "");
}

TEST_F(ControlModel, ACloneDestroyedFirstLeavesItsTemplateIntact) {
    C cell = control("TT", 5, "Vorlage", "Vorname");
    cell.caption = "\"Vorname\"";
    cell.font = 4;
    cell.precision = 0x0010;
    cell.rules = std::vector<testkit::DialogRule>{rule("VE", "Pflicht")};
    cell.actions = std::vector<testkit::DialogAction>{{2, "Weiter", ""}};
    cell.conditionalHelp = std::vector<testkit::ConditionalHelp>{{"~T", 1}};
    // Every optional part is filled in, so the checks after the clones are gone cover each part a
    // clone could release.
    cell.dialog = testkit::DialogPropertiesPart{};
    C column = control("CL", 4, "Spalte");
    column.children = {cell, control("ST", 6, "Kind")};
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({column}));
    ASSERT_NE(root, nullptr);
    ADL_Control* templateColumn = child(root);
    {
        auto clone = std::make_unique<ADL_ColumnControl>();
        clone->setDefaultValue("eigen");
        // Assigning through the base class copies the template's common part into the clone. The
        // clone keeps its own name and shown text, and it shares the rect and the child pointers
        // with the template.
        static_cast<ADL_Control&>(*clone) = *templateColumn;
        EXPECT_TRUE(clone->isClone());
        EXPECT_EQ(clone->getName(), "no") << "the name is its own";
        EXPECT_EQ(clone->getShownText(), "eigen");
        EXPECT_EQ(clone->getTabId(), 4);
        EXPECT_EQ(clone->getRect(), templateColumn->getRect());
        ASSERT_NE(clone->getChilds(), nullptr);
        EXPECT_EQ(clone->getChilds()[0], templateColumn->getChilds()[0]) << "the children are shared";
        auto cellClone = std::make_unique<ADL_TableEditControl>();
        static_cast<ADL_Control&>(*cellClone) = *templateColumn->children()[0];
        ASSERT_NE(cellClone->getValidations(), nullptr);
        EXPECT_EQ(cellClone->getValidations()[0], templateColumn->children()[0]->getValidations()[0]);
        // The cell clone has no font of its own but returns the template cell's own font.
        EXPECT_EQ(cellClone->getFont(), templateColumn->children()[0]->getOwnFont());
        EXPECT_STREQ(cellClone->getszDataSource(), "Vorname");
    }
    ADL_Control* templateCell = templateColumn->children()[0];
    // After the clones are gone the template still has both children and every shared part, each
    // with the values it was read with; precision 0x0010 still gives 16 places before the point.
    EXPECT_EQ(templateColumn->children().size(), 2u);
    EXPECT_EQ(templateCell->getRect()->width(), 40);
    EXPECT_EQ(templateCell->getPrecision()->getPreDecPoint(), 16);
    EXPECT_STREQ(templateCell->getValidations()[0]->m_szName, "Pflicht");
    EXPECT_NE(templateCell->getActionList(), nullptr);
    EXPECT_EQ(templateCell->getOwnFont()->getFontSizePt(), 7);
}

}  // namespace
