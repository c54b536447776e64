#include "app/DialogSystem/engine/AssistentenManager.h"

#include "app/Core/HelpTopic.h"
#include "app/Core/MessageBox.h"
#include "base/StringFunctions.h"
#include "datamodel/values/DMContainerType.h"
#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <vector>

namespace {

AssistentenManager* g_installed = nullptr;

// The assistants show rich text; a message box shows lines.
std::string plainText(std::string text) {
    StringFunctions::replaceAll(text, "<br>", "\n");
    return text;
}

// A box through the program's responder, titled with the rule's title (the
// program's name without one); the index of the pressed button.
int ask(const std::string& title, const std::string& text, bool critical, const std::vector<std::string>& buttons) {
    MessageBoxRequest request;
    request.caption = title.empty() ? JVX_MessageBox::getDefaultTitle() : JVX_MessageBox::getProcessedString(title);
    request.text = JVX_MessageBox::getProcessedString(plainText(text));
    request.critical = critical;
    request.buttons = buttons;
    return UserInteraction::responder().answer(request);
}

}  // namespace

AssistentenManager::~AssistentenManager() = default;

AssistentenManager* AssistentenManager::theInstance() {
    static AssistentenManager standard;
    return g_installed ? g_installed : &standard;
}

AssistentenManager* AssistentenManager::install(AssistentenManager* manager) {
    AssistentenManager* previous = g_installed;
    g_installed = manager;
    return previous;
}

void AssistentenManager::showValidierungAssistent(const std::string&, const std::string& text,
                                                  const std::string& title, int& answer, QWidget*, bool) {
    answer = ask(title, text, true, {"&Ja", "&Nein"}) == 0 ? 1 : 0;
}

void AssistentenManager::showValidierungErrorAssistent(const std::string&, const std::string& text,
                                                       const std::string& title, QWidget*, bool) {
    ask(title, text, true, {"OK"});
}

void AssistentenManager::showValidierungErrorAssistent(const std::string& page, const std::string& text,
                                                       const std::string& title, QWidget* parent,
                                                       const std::string&) {
    showValidierungErrorAssistent(page, text, title, parent, true);
}

void AssistentenManager::showValidierungInfoAssistent(const std::string&, const std::string& text,
                                                      const std::string& title, QWidget*, bool) {
    ask(title, text, false, {"OK"});
}

void AssistentenManager::showValidierungsAssistent(const HelpTopic& topic, QWidget*, bool) {
    const DataType arguments = topic.getTopicArgumentList();
    std::string entered;
    if (arguments.size() > 0) entered = arguments.getContainer().getConstRef(1).asString(false, 2);
    ask("", "Die Eingabe \"" + entered + w1252("\" ist ungültig."), false, {"OK"});
}

bool AssistentenManager::showHelpAssistent(const std::string&, QWidget*) { return false; }
