#pragma once
// The ground of the dialog bar tests: tax content with the switches the
// bars read, the two fixed action structures, stand-ins for the commands
// the buttons run, a navigation over a small topic tree that is the
// program's navigation, and a main window that records the ids it gets.

#include "ContentFixture.h"
#include "TestCommands.h"
#include "ToolbarTestSupport.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"

#include <string>
#include <vector>

namespace toolbartest {

using menutest::N;

// "/.System.Program" with the spouse switch, the person texts and the
// take-over guide feature, each left out when its flag is off.
inline std::vector<N> barContent(bool showSpouse, bool convertGuide, const std::string& woman = "Erika") {
    std::vector<N> program{N::record("Allgemein", {N::string("PersonentextMann", menutest::quoted("Max")),
                                                   N::string("PersonentextFrau", menutest::quoted(woman))})};
    // The two commands of the dialog toolbar that only the menus bind to ids.
    program.push_back(N::record(
        "Menu", {menutest::mainMenu({menutest::submenu("Extras", "Extras",
                                                       {menutest::entry("Notiz", "Notiz", "ShowPostIt"),
                                                        menutest::entry("Erklaerung", "Erklaerung", "ShowExplain")})})}));
    if (showSpouse) program.push_back(N::record("Modus", {N::boolean("ShowEhepartner", "~T")}));
    if (convertGuide) program.push_back(N::record("AppModules", {N::boolean("ConvertGuideEnabled", "~T")}));
    return program;
}

class DialogBarsFixture : public menutest::ContentFixture {
protected:
    DialogBarsFixture() {
        loadContent(true, true);
        window.setCentralWidget(frame);
    }
    ~DialogBarsFixture() override {
        for (const char* name : {"NavMarkCurrentNodeReady", "NavMarkCurrentNodeNotReady", "NavUnMarkCurrentNode"})
            CommandRegistry::theInstance()->removeCommand(name);
    }

    void loadContent(bool showSpouse, bool convertGuide) {
        loadProgram(barContent(showSpouse, convertGuide));
        DmActionObjectFactory().createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
        DialogBarActionObjectFactory::theInstance()->createActionStructures();
        MainToolbarActionObjectFactory::theInstance()->createActionStructures();
        for (const char* name : {"NavParent", "SpouseChange", "ViewSetDefault", "Calculator", "ShowExplain",
                                 "ShowPostIt", "NavNextNode", "NavNextSibling", "NavPrevSibling", "NavChild",
                                 "CloseConvertGuide"})
            commands.push_back(menutest::registerCommand(name));
    }

    std::vector<menutest::TestCommand*> commands;
    TopicTree topics;
    NavigationProvider provider{*topics.navigation};
    CommandWindow window;
    // Where the input dialog's frame puts the bars.
    QWidget* frame = new QWidget;
};

}  // namespace toolbartest
