/*
 * Implements the assistant kinds of AssistentenManager on Qt dialogs. Modal kinds go through
 * runModal, where a factory lambda builds the dialog. A unique_ptr owns it, exec runs it and an
 * afterRun callback reads it before it is deleted. Modeless kinds go through showModeless, which
 * releases the dialog into m_assistents under its id. Each dialog's assistentCloses is connected
 * to removeAssistent, which forgets the entry, deletes the window later and refreshes the toolbar.
 * Both paths run inside guarded, so an exception while building or showing yields false or -1.
 * When the tax file closes, every open modeless assistant is closed.
 */
#include "app/Assistenten/AssistentenManagerUI.h"

#include "app/ApplicationControl/MainToolbarFactoryUI.h"
#include "app/Assistenten/AssistentBescheidCheckDialog.h"
#include "app/Assistenten/AssistentHilfeDialog.h"
#include "app/Assistenten/AssistentInfoDialog.h"
#include "app/Assistenten/AssistentJaNeinDialog.h"
#include "app/Assistenten/AssistentTaxCheckerDialog.h"
#include "app/Assistenten/AssistentTippsDialog.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/MacSystemException.h"
#include "app/Core/MainWidget.h"
#include "app/Core/SearchParameter.h"
#include "app/Core/SystemEvents.h"
#include "services/Encoding.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

// Container for runHelp and for the yes/no, tips, validation-topic and Bescheid dialogs; the
// validation and info texts pass an empty container instead.
constexpr const char* kHelpContainer = "assist";
// Topic opened by showDatenuebernahmeAssistent, and the key by which it finds one already open.
constexpr const char* kTakeOverTopic = "ConvStart";
// Configuration section and key holding whether tips show at program start; nonzero means yes.
constexpr const char* kTipsTricks = "TipsTricks";
constexpr const char* kShowTip = "ShowTip";

// Every dialog built here is parented to the main widget when the caller passes none.
QWidget* parentOrMain(QWidget* parent) { return parent ? parent : MainWidget::get(); }

// A window that fails while built or shown is not shown.
template <class Result, class Steps>
Result guarded(Result failure, const Steps& steps) {
    // The result of the steps passes through. A MacSystemException or any std::exception is
    // swallowed and the failure value returned, so callers see only false or -1. Other exception
    // types are not caught here.
    try {
        return steps();
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return failure;
}

}  // namespace

AssistentenManagerUI* AssistentenManagerUI::theInstance() {
    // A function-local static: built on first call and destroyed at program exit, which also
    // unregisters it from SystemEvents.
    static AssistentenManagerUI manager;
    return &manager;
}

AssistentenManagerUI::AssistentenManagerUI() { SystemEvents::theInstance()->registerObserver(this); }

AssistentenManagerUI::~AssistentenManagerUI() {
    SystemEvents::theInstance()->unregisterObserver(this);
    // The map holds QPointers, which do not own, so clearing it deletes no dialog.
    m_assistents.clear();
}

// --- modal kinds -----------------------------------------------------------------------

bool AssistentenManagerUI::runModal(const std::function<AssistentenDialog*()>& make, bool checkbox,
                                    const std::string& sound,
                                    const std::function<void(AssistentenDialog&)>& afterRun) {
    // The unique_ptr deletes the dialog when the lambda ends, also when exec or afterRun throws,
    // so afterRun must take what it needs from the dialog before returning.
    return guarded(false, [&] {
        const std::unique_ptr<AssistentenDialog> dialog(make());
        dialog->showCheckbox(checkbox);
        if (!sound.empty()) playSound(sound);
        // exec blocks until the dialog closes; its result and check box stay readable for
        // afterRun.
        dialog->exec();
        if (afterRun) afterRun(*dialog);
        return true;
    });
}

bool AssistentenManagerUI::runHelp(const std::string& topic, QWidget* parent, const char* positionKey,
                                   const std::string& sound, bool checkbox, const std::function<void()>& onTicked) {
    return runModal(
        [&] { return new AssistentHilfeDialog(parentOrMain(parent), topic, kHelpContainer, positionKey); }, checkbox,
        sound, [&](AssistentenDialog& dialog) {
            // onTicked runs only when the box was shown, a callback was given and the box is
            // ticked at the close.
            if (checkbox && onTicked && dialog.isCheckboxOn()) onTicked();
        });
}

bool AssistentenManagerUI::showHelpAssistent(const std::string& topic, QWidget* parent) {
    if (!isAssistentShowable(topic)) return false;
    // The box is shown; leaving it ticked switches the topic off through disableAssistent.
    const bool shown = runHelp(topic, parent, "HelpAssiPos", "Assistenten", true, [&] { disableAssistent(topic); });
    // Once per run, whatever the user did.
    if (shown) markHelpShown(topic);
    return shown;
}

bool AssistentenManagerUI::showHelpAlwaysAssistent(const std::string& topic, QWidget* parent) {
    // No isAssistentShowable check and no box, so the topic appears even when switched off.
    return runHelp(topic, parent, "HelpAssiPos", "Assistenten", false, nullptr);
}

bool AssistentenManagerUI::showAllgemeinAssistent(const std::string& topic, QWidget* parent) {
    if (!isAssistentShowable(topic)) return false;
    // Like the help assistant, but with its own stored position and no sound.
    return runHelp(topic, parent, "AllgAssiPos", "", true, [&] { disableAssistent(topic); });
}

bool AssistentenManagerUI::showVorwegAssistent(const std::string& topic, QWidget* parent) {
    if (!isAssistentShowable(topic)) return false;
    // Checked against isAssistentShowable, but with no box nothing here switches it off.
    return runHelp(topic, parent, "VorwegAssiPos", "Tipps und Tricks", false, nullptr);
}

bool AssistentenManagerUI::showStartAssistent(const std::string& topic, QWidget* parent) {
    // No showable check; a ticked box writes 0 to ShowStartAssi in section Start.
    return runHelp(topic, parent, "AllgAssiPos", "", true,
                   [] { cConfiguration::theInstance()->Write("Start", "ShowStartAssi", 0); });
}

bool AssistentenManagerUI::showJaNeinAssistent(const std::string& topic, QWidget* parent, bool withCheckbox) {
    // A question the user switched off counts as answered yes.
    if (!isAssistentShowable(topic)) return true;
    // Stays false when the dialog fails to build or show, so a failure reads as no.
    bool accepted = false;
    runModal([&] { return new AssistentJaNeinDialog(parentOrMain(parent), topic, kHelpContainer); }, withCheckbox,
             "Assistenten", [&](AssistentenDialog& dialog) {
                 // Accepted means yes; any other result means no.
                 accepted = dialog.result() == QDialog::Accepted;
                 if (withCheckbox && dialog.isCheckboxOn()) disableAssistent(topic);
             });
    return accepted;
}

bool AssistentenManagerUI::showValidierungAssistent(const std::string& page, const std::string& text,
                                                    const std::string& title, int& answer, QWidget* parent,
                                                    bool sound) {
    // answer becomes 1 for accepted and 0 otherwise. It is left untouched when the dialog fails,
    // and then false is returned.
    return runModal(
        [&] {
            // The text set below replaces the page content as plain text through setText.
            auto* dialog = new AssistentJaNeinDialog(parentOrMain(parent), page, "");
            dialog->setViewTitle(title);
            dialog->setText(text);
            return dialog;
        },
        false, sound ? "Warnung" : "",
        [&](AssistentenDialog& dialog) { answer = dialog.result() == QDialog::Accepted ? 1 : 0; });
}

bool AssistentenManagerUI::runInfo(const std::string& page, const std::string& text, const std::string& title,
                                   QWidget* parent, const std::string& sound) {
    return runModal(
        [&] {
            // The topic is built from the page with an empty QString as second argument; title and
            // text are then set, the text replacing the page as plain text.
            auto* dialog =
                new AssistentInfoDialog(parentOrMain(parent), HelpTopic(Encoding::toQString(page), QString()), "");
            dialog->setViewTitle(title);
            dialog->setText(text);
            return dialog;
        },
        false, sound, nullptr);
}

bool AssistentenManagerUI::showValidierungErrorAssistent(const std::string& page, const std::string& text,
                                                         const std::string& title, QWidget* parent, bool sound) {
    // true picks the Fehler sound, false plays none.
    return runInfo(page, text, title, parent, sound ? "Fehler" : "");
}

bool AssistentenManagerUI::showValidierungErrorAssistent(const std::string& page, const std::string& text,
                                                         const std::string& title, QWidget* parent,
                                                         const std::string& sound) {
    // The caller names the sound; an empty name plays none.
    return runInfo(page, text, title, parent, sound);
}

bool AssistentenManagerUI::showValidierungInfoAssistent(const std::string& page, const std::string& text,
                                                        const std::string& title, QWidget* parent, bool sound) {
    // true picks the Information sound, false plays none.
    return runInfo(page, text, title, parent, sound ? "Information" : "");
}

bool AssistentenManagerUI::showValidierungsAssistent(const HelpTopic& topic, QWidget* parent, bool sound) {
    // When a sound is wanted, its name comes from getSoundName for the topic.
    return runModal([&] { return new AssistentInfoDialog(parentOrMain(parent), topic, kHelpContainer); }, false,
                    sound ? getSoundName(topic) : "", nullptr);
}

bool AssistentenManagerUI::showTippsAssistent(const std::string& topic, QWidget* parent, bool force) {
    // With the feature off nothing is shown, even when forced.
    if (!ApplicationFeatures::theInstance()->featureEnabled("TippsTricksEnabled")) return false;
    cConfiguration& settings = *cConfiguration::theInstance();
    // A missing setting counts as 1, so tips show at start until switched off; force shows them
    // regardless.
    const bool showAtStart = settings.GetInt(kTipsTricks, kShowTip, 1) != 0;
    if (!force && !showAtStart) return false;
    return runModal(
        [&] {
            auto* dialog = new AssistentTippsDialog(parentOrMain(parent), topic, kHelpContainer);
            dialog->setCheckboxText("Tipps && Tricks bei jedem Programmstart anzeigen.");
            // Here the box means show at start, so it is pre-ticked from the setting, and its
            // state is written back whether ticked or not.
            dialog->setCheckbox(showAtStart);
            return dialog;
        },
        true, "Tipps und Tricks",
        [&](AssistentenDialog& dialog) { settings.Write(kTipsTricks, kShowTip, dialog.isCheckboxOn() ? 1 : 0); });
}

// --- modeless kinds ------------------------------------------------------------------

int AssistentenManagerUI::showModeless(const std::function<AssistentenDialog*()>& make, bool checkbox,
                                       const std::string& sound) {
    // The unique_ptr owns the dialog until it is registered, so a throw before release deletes it;
    // afterwards removeAssistent deletes it through deleteLater.
    return guarded(-1, [&] {
        std::unique_ptr<AssistentenDialog> dialog(make());
        dialog->showCheckbox(checkbox);
        if (!sound.empty()) playSound(sound);
        // Shown without blocking; the id is read before ownership is released.
        dialog->setVisible(true);
        const int id = dialog->getId();
        addAssistent(id, dialog.release());
        return id;
    });
}

int AssistentenManagerUI::showHelpViewerAssistent(const std::string& topic, const std::string& container,
                                                  QWidget* parent, cRef<SearchParameter> search, bool force) {
    // Gives 0, not -1, when the topic is switched off and not forced.
    if (!force && !isAssistentShowable(topic)) return 0;
    // The QPointer lets the close handler below notice a dialog already deleted.
    QPointer<AssistentHilfeDialog> shown;
    // The check box is shown only when not forced.
    const int id = showModeless(
        [&] {
            shown = new AssistentHilfeDialog(parentOrMain(parent), topic, container, "HelpAssiPos");
            // Search terms are highlighted only when a viewer exists and a search was passed.
            if (shown->getViewer() && search.GetPtr()) shown->getViewer()->highlightSearchParam(search);
            return shown.data();
        },
        !force, "");
    // A box ticked when the assistant closes switches its topic off.
    if (id > 0 && !force)
        connect(shown.data(), &AssistentenDialog::assistentCloses, this, [this, shown, topic] {
            // Runs after the manager's own removeAssistent on the same signal. That handler only
            // schedules deletion, so the dialog and its box state are still there.
            if (shown && shown->isCheckboxOn()) disableAssistent(topic);
        });
    return id;
}

int AssistentenManagerUI::showBescheidPrueferAssistent(const std::string& topic, QWidget* parent) {
    return showModeless(
        [&] { return new AssistentBescheidCheckDialog(parentOrMain(parent), topic, kHelpContainer, "BescheidAssiPos"); },
        false, "");
}

int AssistentenManagerUI::showSteuerprueferAssistent(const std::string& topic, const std::string& container,
                                                     QWidget* parent) {
    // Runs the UpdateTaxcheckData command first, when one is registered.
    if (Command* update = CommandRegistry::theInstance()->getCommand("UpdateTaxcheckData")) update->execute();
    return showModeless(
        [&] { return new AssistentTaxCheckerDialog(parentOrMain(parent), topic, container, "PrueferAssiPos"); },
        false, w1252("Steuerprüfer"));
}

int AssistentenManagerUI::showDatenuebernahmeAssistent(QWidget* parent) {
    // At most one such assistant at a time; gives 0 when one with this topic is already open.
    if (isAssistentActive(std::string(kTakeOverTopic))) return 0;
    return showModeless(
        [&] { return new AssistentHilfeDialog(parentOrMain(parent), kTakeOverTopic, "inspect", "ConvertAssiPos"); },
        false, w1252("Steuerprüfer"));
}

// --- the open modeless assistants ------------------------------------------------------

void AssistentenManagerUI::addAssistent(int dialogId, AssistentenDialog* dialog) {
    // A second dialog under an id in use is neither stored nor connected.
    if (!dialog || m_assistents.count(dialogId) != 0) return;
    m_assistents[dialogId] = dialog;
    // Through this connection, each close that reaches done ends in removeAssistent.
    connect(dialog, &AssistentenDialog::assistentCloses, this, &AssistentenManagerUI::removeAssistent);
}

void AssistentenManagerUI::removeAssistent(int dialogId) {
    const auto entry = m_assistents.find(dialogId);
    if (entry != m_assistents.end()) {
        // Later: the dialog may be telling its closing from inside done.
        if (entry->second) entry->second->deleteLater();
        m_assistents.erase(entry);
    }
    // Commands such as the tax checker's show whether their window is open.
    MainToolbarFactoryUI::theInstance()->updateToolButtons();
}

void AssistentenManagerUI::closeAssistent(int dialogId) {
    const auto entry = m_assistents.find(dialogId);
    if (entry == m_assistents.end()) return;
    // When reject reaches done, assistentCloses has already removed the entry, and the call below
    // then only refreshes the toolbar.
    if (entry->second) entry->second->reject();
    removeAssistent(dialogId);
}

AssistentenDialog* AssistentenManagerUI::findAssistent(int dialogId) const {
    const auto entry = m_assistents.find(dialogId);
    // data() of a deleted dialog is null, so an entry whose window is gone also yields null.
    return entry == m_assistents.end() ? nullptr : entry->second.data();
}

bool AssistentenManagerUI::isAssistentActive(int dialogId) const { return m_assistents.count(dialogId) != 0; }

bool AssistentenManagerUI::isAssistentActive() const { return !m_assistents.empty(); }

bool AssistentenManagerUI::isAssistentActive(const std::string& topic) const {
    for (const auto& entry : m_assistents) {
        // Only viewer dialogs carry a topic; the qobject_cast skips every other kind.
        const auto* viewer = qobject_cast<const AssistentenViewerDialog*>(entry.second.data());
        if (viewer && viewer->getTopicName() == topic) return true;
    }
    return false;
}

// The document is not consulted; each open modeless assistant closes whichever file is closing.
void AssistentenManagerUI::notifyCloseFile(TaxDocument*) {
    // Closing removes the entry, so the ids are taken first.
    std::vector<int> open;
    for (const auto& entry : m_assistents) open.push_back(entry.first);
    for (int id : open) closeAssistent(id);
}
