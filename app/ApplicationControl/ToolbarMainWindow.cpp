/*
 * The main window keeps its dock and toolbar arrangement as hex text in the configuration and
 * routes toolbar and shortcut ids to commands. evToolCommand resolves a shortcut's id, then tries
 * the main toolbar's history back and forward entries, then the display-options id, and finally
 * passes the id to the action structure registry.
 */
#include "app/ApplicationControl/ToolbarMainWindow.h"

#include "app/ApplicationControl/Accel.h"
#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/ApplicationControl/MainToolbarFactoryUI.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/QtExtensions/BaseStyle.h"
#include "app/options/OptionsConst.h"
#include "services/Encoding.h"

#include <QByteArray>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStatusBar>

#include <cctype>

namespace {

const char* const kDefaultDockSettings = "DefaultDockSettings";
const char* const kToolbarOptionsCommand = "OptionsSymbolleiste";

// Hexadecimal digits, two a byte; anything else is no stored arrangement.
bool isHexText(const QByteArray& text) {
    // Empty or odd-length text is rejected; each character is checked because QByteArray::fromHex
    // skips invalid characters without complaint.
    if (text.isEmpty() || text.size() % 2 != 0) return false;
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

ToolbarMainWindow::ToolbarMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_dockSettingsSection(kDefaultDockSettings) {
    setWhatsThis("KeineInformation");
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    setStyle(BaseStyle::sharedMacStyle());
    loadDockSettings();
}

ToolbarMainWindow::~ToolbarMainWindow() { saveDockSettings(); }

void ToolbarMainWindow::saveDockSettings() {
    // Version 0 must match the version that loadDockSettings passes to restoreState.
    const QByteArray hex = saveState(0).toHex();
    cConfiguration::theInstance()->Write(m_dockSettingsSection.c_str(), OptionsConst::iniValToolbarPosition,
                                         hex.constData());
}

void ToolbarMainWindow::loadDockSettings() {
    const std::string stored = cConfiguration::theInstance()->GetString(m_dockSettingsSection.c_str(),
                                                                         OptionsConst::iniValToolbarPosition, "");
    const QByteArray text = QByteArray::fromStdString(stored);
    // When nothing is stored or the text is not hex, the current layout stays as it is.
    if (isHexText(text)) restoreState(QByteArray::fromHex(text), 0);
}

void ToolbarMainWindow::setDockSettingsSection(const std::string& section) {
    m_dockSettingsSection = section;
    // Changing the section reloads the arrangement from the new section at once; the old section
    // is not written first.
    loadDockSettings();
}

int ToolbarMainWindow::idOfShortcut(const QShortcut* shortcut) const {
    // Each Accel child is asked in turn, and the first answer other than -1 wins; otherwise the
    // shortcut's own Qt id is used.
    for (const Accel* set : findChildren<Accel*>()) {
        const int id = set->idOf(shortcut);
        if (id != -1) return id;
    }
    return shortcut->id();
}

bool ToolbarMainWindow::runHistoryCommand(const char* name, int steps) {
    Command* command = CommandRegistry::theInstance()->getCommand(name);
    // Only a command with an invokable execute(int) is used; without one the caller goes on to its
    // other routes.
    if (!command || command->metaObject()->indexOfMethod("execute(int)") < 0) return false;
    bool moved = false;
    // The return value says whether the call was made; the command's own bool result goes into
    // moved and is ignored.
    return QMetaObject::invokeMethod(command, "execute", Qt::DirectConnection, Q_RETURN_ARG(bool, moved),
                                     Q_ARG(int, steps));
}

void ToolbarMainWindow::evToolCommand(int nItemID) {
    // An id of -1 from a QShortcut sender is replaced by the id that this shortcut stands for.
    if (nItemID == -1)
        if (const auto* shortcut = qobject_cast<const QShortcut*>(sender())) nItemID = idOfShortcut(shortcut);

    const MainToolbarFactoryUI& toolbar = *MainToolbarFactoryUI::theInstance();
    const int back = toolbar.getHistoryBackIndex(nItemID);
    if (back >= 0 && runHistoryCommand("NavHistoryBack", back)) return;
    const int forward = toolbar.getHistoryForwardIndex(nItemID);
    if (forward >= 0 && runHistoryCommand("NavHistoryForward", forward)) return;
    // The display-options id runs OptionsSymbolleiste directly and returns even when no such
    // command is registered.
    if (nItemID == cIdDarstellung.id) {
        if (Command* command = CommandRegistry::theInstance()->getCommand(kToolbarOptionsCommand)) command->execute();
        return;
    }
    ActionStructureRegistry::theInstance()->executeID(nItemID);
}

void ToolbarMainWindow::buildHistoryBackPopup() { MainToolbarFactoryUI::theInstance()->buildHistoryBackPopup(); }

void ToolbarMainWindow::buildHistoryForwardPopup() { MainToolbarFactoryUI::theInstance()->buildHistoryForwardPopup(); }

void ToolbarMainWindow::showStatusText(int id) {
    setApplicationStatusText(Encoding::toQString(ActionStructureRegistry::theInstance()->getHintText(id)), -1);
}

void ToolbarMainWindow::clearStatusText() { setApplicationStatusText(QString(), -1); }

void ToolbarMainWindow::setApplicationStatusText(const QString& text, int timeoutMs) {
    // Only a status bar that is a direct child is used; without one the text is dropped.
    auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) return;
    // Empty text clears the message; a negative timeout becomes 0, which keeps the message until
    // it is replaced.
    if (text.isEmpty())
        bar->clearMessage();
    else
        bar->showMessage(text, timeoutMs < 0 ? 0 : timeoutMs);
}
