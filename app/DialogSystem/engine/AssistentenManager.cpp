/*
 * Supplies the standard assistant manager, which answers without windows, and the settings-based
 * switching off and sounds that every manager shares. theInstance hands out a manager installed
 * through install, else a function-local standard one; the installed pointer is not owned and is
 * simply replaced. Validation kinds go through ask, which builds a message box request and returns
 * the pressed button's index from the program's responder; other kinds return fixed answers.
 * Switching off reads and writes the configuration on each call, while the help topics shown in
 * this run are kept only in memory.
 */
#include "app/DialogSystem/engine/AssistentenManager.h"

#include "app/Core/Configuration.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/JVX_Sound.h"
#include "app/Core/MessageBox.h"
#include "base/StringFunctions.h"
#include "datamodel/values/DMContainerType.h"
#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <vector>

namespace {

// Not owned; null means the standard manager is in use.
AssistentenManager* g_installed = nullptr;

// The assistants show rich text; a message box shows lines.
std::string plainText(std::string text) {
    // Only "<br>" breaks become line feeds; any other markup stays in the text.
    StringFunctions::replaceAll(text, "<br>", "\n");
    return text;
}

// A box through the program's responder, titled with the rule's title (the
// program's name without one); the index of the pressed button.
int ask(const std::string& title, const std::string& text, bool critical, const std::vector<std::string>& buttons) {
    MessageBoxRequest request;
    // An empty title falls back to the program's default caption.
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

// --- the standard manager's answers ------------------------------------------------

bool AssistentenManager::showHelpAssistent(const std::string&, QWidget*) { return false; }

bool AssistentenManager::showHelpAlwaysAssistent(const std::string&, QWidget*) { return false; }

bool AssistentenManager::showAllgemeinAssistent(const std::string&, QWidget*) { return false; }

bool AssistentenManager::showVorwegAssistent(const std::string&, QWidget*) { return false; }

bool AssistentenManager::showStartAssistent(const std::string&, QWidget*) { return false; }

bool AssistentenManager::showJaNeinAssistent(const std::string&, QWidget*, bool) { return true; }

bool AssistentenManager::showValidierungAssistent(const std::string&, const std::string& text,
                                                  const std::string& title, int& answer, QWidget*, bool) {
    // Button 0 is "&Ja", so pressing it sets answer to 1. Any other index, such as 1 for "&Nein",
    // sets 0.
    answer = ask(title, text, true, {"&Ja", "&Nein"}) == 0 ? 1 : 0;
    return true;
}

bool AssistentenManager::showValidierungErrorAssistent(const std::string&, const std::string& text,
                                                       const std::string& title, QWidget*, bool) {
    ask(title, text, true, {"OK"});
    return true;
}

bool AssistentenManager::showValidierungErrorAssistent(const std::string& page, const std::string& text,
                                                       const std::string& title, QWidget* parent,
                                                       const std::string&) {
    // The sound's name is dropped; neither overload of the standard manager plays a sound.
    return showValidierungErrorAssistent(page, text, title, parent, true);
}

bool AssistentenManager::showValidierungInfoAssistent(const std::string&, const std::string& text,
                                                      const std::string& title, QWidget*, bool) {
    ask(title, text, false, {"OK"});
    return true;
}

bool AssistentenManager::showValidierungsAssistent(const HelpTopic& topic, QWidget*, bool) {
    const DataType arguments = topic.getTopicArgumentList();
    std::string entered;
    // Without arguments, entered stays empty and the message shows an empty pair of quotes.
    if (arguments.size() > 0) entered = arguments.getContainer().getConstRef(1).asString(false, 2);
    ask("", "Die Eingabe \"" + entered + w1252("\" ist ungültig."), false, {"OK"});
    return true;
}

bool AssistentenManager::showTippsAssistent(const std::string&, QWidget*, bool) { return false; }

int AssistentenManager::showHelpViewerAssistent(const std::string&, const std::string&, QWidget*,
                                                cRef<SearchParameter>, bool) {
    return -1;
}

int AssistentenManager::showBescheidPrueferAssistent(const std::string&, QWidget*) { return -1; }

int AssistentenManager::showSteuerprueferAssistent(const std::string&, const std::string&, QWidget*) { return -1; }

int AssistentenManager::showDatenuebernahmeAssistent(QWidget*) { return -1; }

void AssistentenManager::closeAssistent(int) {}

bool AssistentenManager::isAssistentActive(int) const { return false; }

bool AssistentenManager::isAssistentActive() const { return false; }

bool AssistentenManager::isAssistentActive(const std::string&) const { return false; }

// --- switching off and on ----------------------------------------------------------

namespace {

constexpr const char* kAssist = "Assist";
constexpr const char* kDisabled = "DisabledAssis";
constexpr const char* kTipsTricks = "TipsTricks";
constexpr const char* kShowTip = "ShowTip";

cConfiguration& settings() { return *cConfiguration::theInstance(); }

// The bars delimit each entry, so "|Hilfe|" is not found inside "|Hilfe2|", and a name never
// matches part of a longer one.
std::string entryOf(const std::string& name) { return "|" + name + "|"; }

}  // namespace

bool AssistentenManager::isAssistentShowable(const std::string& name) const {
    // The overview passes every check, even the global switch. A help topic shown in this run is
    // refused before the list is consulted.
    if (name == "AssistentenUebersicht") return true;
    // A missing "AssiOn" counts as on, by its default of 1.
    if (settings().GetInt(kAssist, "AssiOn", 1) == 0) return false;
    if (m_helpShownThisRun.count(name) != 0) return false;
    return settings().GetString(kAssist, kDisabled, "").find(entryOf(name)) == std::string::npos;
}

void AssistentenManager::disableAssistent(const std::string& name) {
    const std::string disabled = settings().GetString(kAssist, kDisabled, "");
    // A name already listed is not written again, so the list holds each name once.
    if (disabled.find(entryOf(name)) != std::string::npos) return;
    settings().Write(kAssist, kDisabled, (disabled + entryOf(name)).c_str());
}

void AssistentenManager::enableAllAssistents() {
    settings().Write(kAssist, kDisabled, "");
    m_helpShownThisRun.clear();
    // Tips count as off only while "ShowTip" is 0, so writing 1 switches them on again.
    settings().Write(kTipsTricks, kShowTip, 1);
}

bool AssistentenManager::anyAssistentsDisabled() const {
    // True if any of three things switches something off: topics shown this run, a non-empty list,
    // or tips set to 0.
    return !m_helpShownThisRun.empty() || !settings().GetString(kAssist, kDisabled, "").empty() ||
           settings().GetInt(kTipsTricks, kShowTip, 1) == 0;
}

// --- sounds --------------------------------------------------------------------------

void AssistentenManager::playSound(const std::string& name) {
    // A missing setting counts as on.
    if (settings().GetInt("Sounds", "KlaengeAbspielen", 1) != 0) JVX_Sound::theInstance()->play(name, false);
}

std::string AssistentenManager::getSoundName(const HelpTopic& topic) {
    std::string name = Encoding::fromQString(topic.getTopicName());
    // A nameless topic falls back to a fixed file name.
    if (name.empty()) return "FalscheAngaben.wav";
    const DataType arguments = topic.getTopicArgumentList();
    // A topic named valTextZuLang whose argument at position 2 reads 50 gives "valTextZuLang#50".
    // A value that is no container, or one with fewer than two entries, leaves the bare name.
    if (arguments.getType() == DataType::CONTAINER && arguments.size() >= 2)
        name += "#" + arguments.getContainer().getConstRef(2).asString(false, 2);
    return name;
}
