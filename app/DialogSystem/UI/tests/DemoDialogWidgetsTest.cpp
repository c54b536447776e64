// The demo dialogs of the installation as the dialog window shows them:
// "Sonderausgaben" with its boxes, a label of two lines, a line, a picture
// and its button; "Allgemeine Angaben" with its check boxes and its
// selection list.

#include "DialogTestSupport.h"

#include "app/DialogSystem/UI/UI_BoxControls.h"
#include "app/DialogSystem/UI/UI_ButtonControl.h"
#include "app/DialogSystem/UI/UI_CheckBoxControl.h"
#include "app/DialogSystem/UI/UI_ComboBoxControl.h"
#include "app/DialogSystem/UI/UI_StaticBitmapControl.h"
#include "app/DialogSystem/UI/UI_StaticTextControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/window/DialogWindow.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/installation/DemoInstallation.h"

#include <map>

namespace {

using namespace dlgtest;

class DemoDialogWidgets : public DialogTest {
protected:
    // Loads the installed demo schema from the program folder and opens the client window that
    // shown() fills.
    void SetUp() override {
        useProgramFolder();
        loadSchemaFile(programFolder() + democontent::kInstalledContentFolder + "/" + democontent::kSchemaFile);
        m_engine.createClientWindow();
    }
    ~DemoDialogWidgets() override { m_engine.shutDownActiveDlg(); }

    // The widgets of the shown dialog by their controls' names.
    std::map<std::string, UI_Control*> shown(unsigned id, const std::string& node) {
        // The dialog node is set before show so the dialog binds to that record; EXPECT keeps the
        // helper able to return.
        m_engine.setDialogNode(this->node("/." + node));
        EXPECT_TRUE(show(static_cast<std::uint16_t>(id)));
        std::map<std::string, UI_Control*> widgets;
        // Widgets without an ADL control are skipped; a later widget with the same control name
        // replaces the earlier one.
        for (UI_Control* widget : m_engine.getDialogWindow()->getWidgets())
            if (widget->getADLControl()) widgets[widget->getADLControl()->getName()] = widget;
        return widgets;
    }
};

TEST_F(DemoDialogWidgets, SonderausgabenShowsBoxesLabelsALinePictureAndButton) {
    std::map<std::string, UI_Control*> widgets = shown(democontent::kDialogSonderausgaben,
                                                       democontent::kDialogSonderausgabenNode);
    // operator[] yields null for a missing name, so a missing control fails the check through
    // dynamic_cast instead of crashing.
    auto* group = dynamic_cast<UI_GroupControl*>(widgets["Vorsorge"]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Vorsorgeaufwendungen");
    EXPECT_NE(dynamic_cast<UI_LayoutGroupControl*>(widgets["Versicherungen"]), nullptr);
    EXPECT_NE(dynamic_cast<UI_VLayoutControl*>(widgets["Spalte"]), nullptr);
    EXPECT_NE(dynamic_cast<UI_HLayoutControl*>(widgets["ZeileKirche"]), nullptr);
    auto* frame = dynamic_cast<UI_StaticFrameControl*>(widgets["Rahmen"]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Weitere Vorsorge");
    auto* twoLines = dynamic_cast<UI_StaticTextControl*>(widgets["VorsorgeText"]);
    ASSERT_NE(twoLines, nullptr);
    // The two lines of the label are joined by "<br>".
    EXPECT_NE(twoLines->text().indexOf("<br>"), -1) << twoLines->text().toStdString();
    EXPECT_NE(dynamic_cast<UI_StaticLineControl*>(widgets["Linie"]), nullptr);
    EXPECT_NE(dynamic_cast<UI_StaticBitmapControl*>(widgets["Bild"]), nullptr);
    EXPECT_NE(dynamic_cast<UI_ButtonControl*>(widgets["ZuArbeit"]), nullptr);
    EXPECT_NE(dynamic_cast<UI_SpaceControl*>(widgets["Raum"]), nullptr);
}

TEST_F(DemoDialogWidgets, AllgemeineAngabenOffersCheckBoxesAndASelectionList) {
    std::map<std::string, UI_Control*> widgets = shown(democontent::kDialogAllgemein, democontent::kDialogAllgemeinNode);
    int boxes = 0;
    int lists = 0;
    for (const auto& [name, widget] : widgets) {
        // The bool adds 0 or 1, counting the check boxes among all widgets.
        boxes += dynamic_cast<UI_CheckBoxControl*>(widget) != nullptr;
        if (auto* list = dynamic_cast<UI_ComboBoxControl*>(widget)) {
            ++lists;
            // Each selection list must have entries.
            EXPECT_GT(list->count(), 0) << name;
        }
    }
    EXPECT_GE(boxes, 1);
    EXPECT_GE(lists, 1);
}

}  // namespace
