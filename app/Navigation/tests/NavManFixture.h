#pragma once
// A navigation manager over a small tree file in the test installation,
// with a dialog engine and an application host that record what the
// manager asks of them, and a responder that answers its message boxes.
//
// The tree (node numbers in brackets; dialog ids after the colon):
//   Person [2] :11 and its spouse topic [3] :11 ("/.T2"),
//   Nur [4] :12 (first person only) and its spouse topic Andere [5] :13,
//   tdlStart [6] :10 (hidden while "/.T8.Wert" is not 0),
//   Arbeit [7] :20 with Arbeitgeber [8] :21,
//   Gesperrt [9] :30 with Unter [10] :31 (available with "/.T1.Flag"),
//   the group Kinder [11] over "/.Kinder" whose records [12] hold
//   Daten [13] :41 and Mehr [14] :42,
//   Versteckt [15] :50 (visible with "/.T7.Flag"),
//   Ohne [16] :60, whose data node the case does not have.
// The case has the tax checker's table of open validations, whose rows
// hold the "DialogName".

#include "NavigationFixture.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/Core/DialogInterface.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NavManHost.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/RecordingResponder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The dialog engine as the manager sees it.
class RecordingDialogs : public DialogInterface {
public:
    RecordingDialogs();
    ~RecordingDialogs() override;

    void showDialog(cTDLNode* node, bool force) override;
    void setFocusOnControl(const GotoNavigation::DestinationControl& control) override {
        focused.push_back(control.controlName);
    }
    void setFocusOnControl(int tabId) override { focused.push_back("#" + std::to_string(tabId)); }
    UI_Control* getCurrentUIControl() const override { return currentControl; }
    UI_Control* getUIControl(int) const override { return nullptr; }
    bool canCloseDialog(unsigned int, const GotoNavigation::GotoRepresentation&) override {
        ++closeQuestions;
        return mayClose;
    }
    bool isReadOnlyModus() const override { return false; }
    bool getAktuellesFormular(DocumentInfo&) override { return false; }
    bool getAktuelleAnlage(DocumentInfo&) override { return false; }
    // The searches and reports of the engine: nothing found.
    void setFocusToFirstControl() override {}
    int searchInDialog(cTDLNode*, const std::string&) override { return -1; }
    bool searchInControls(ADL_Control*, const std::string&) override { return false; }
    void searchHelpInDialog(cTDLNode*, cRef<SearchParameter>, const SearchStrategyHelpContent*) override {}
    void searchHelpInControls(cTDLNode*, ADL_Control*, cRef<SearchParameter>,
                              const SearchStrategyHelpContent*) override {}
    void searchValidations(cTDLNode* node) override {
        if (onSearchValidations) onSearchValidations(node);
    }
    void clearSearchedDialogs() override {
        if (onClearSearchedDialogs) onClearSearchedDialogs();
    }
    int searchValidationsInControls(ADL_Control**, NodeTable*, int, cTDLNode*, ADL_DialogControl*) override { return 0; }
    bool searchValidationsInControl(ADL_Control*, NodeTable*, int, cTDLNode*, ADL_DialogControl*) override { return false; }
    void markHintsAndWarningsAsRead() override {}
    void markHintsAndWarningsAsUnRead() override {}
    void searchDialogErrors(cTDLNode* node) override {
        if (onSearchDialogErrors) onSearchDialogErrors(node);
    }
    void searchDialogDependencies(cTDLNode* node) override {
        if (onSearchDialogDependencies) onSearchDialogDependencies(node);
    }
    void executeValidationGoto() override {}

    // The searches for open validations, per examined node, and the
    // forgetting of the examined dialogs.
    std::function<void(cTDLNode*)> onSearchValidations;
    std::function<void()> onClearSearchedDialogs;
    // The developer's reports, per examined node.
    std::function<void(cTDLNode*)> onSearchDialogErrors;
    std::function<void(cTDLNode*)> onSearchDialogDependencies;
    bool mayClose = true;
    int closeQuestions = 0;
    // The field with the focus; never dereferenced by the navigation.
    UI_Control* currentControl = nullptr;
    std::vector<std::string> focused;
    std::vector<std::string> shown;
};

class RecordingAppHost : public NavManHost, public CommandHost {
public:
    RecordingAppHost();
    ~RecordingAppHost() override;

    bool isConverted(TaxDocument*) override { return converted; }
    bool activateTaxFrame() override {
        ++frameActivations;
        return true;
    }
    void refreshConvertGuide() override {
        if (onGuideRefresh) onGuideRefresh();
    }
    bool showHelpAssistent(const std::string& topic) override {
        assistants.push_back(topic);
        return true;
    }
    void triggerCommandQueue(int delayMs) override { triggers.push_back(delayMs); }
    void destroyStartWindow() override { ++startWindowClosed; }

    bool converted = false;
    std::function<void()> onGuideRefresh;
    int frameActivations = 0;
    int startWindowClosed = 0;
    std::vector<int> triggers;
    // The help assistants shown, by topic.
    std::vector<std::string> assistants;

private:
    CommandHost* m_previous;
};

class NavManFixture : public NavigationFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Without `withLastPosition` the case has no node for the last position.
    static void describeSchema(testkit::SchemaBuilder& schema, bool withLastPosition = true);
    static testkit::NavigationTreeWriter treeFile();
    // Writes the tree file and names it in the mode (empty: no file named).
    void installTree(const std::string& modeKey = "tdl\\normal.tdb");
    // A manager with the tree built over the case.
    void startManager();

    // The node at the names below the root (person -1: either).
    cRef<cTDLNode> at(const std::vector<std::string>& names, int person = -1) const;
    cRef<cTDLNode> active() const { return manager->getActiveNode(); }
    GotoNavigation::GotoRepresentation jump(const std::string& text) const;
    // The texts of the boxes shown so far.
    std::vector<std::string> messages() const;

    RecordingDialogs dialogs;
    RecordingAppHost host;
    std::unique_ptr<testkit::RecordingResponder> responder;
    std::unique_ptr<cNavMan> manager;
};
