/*
 * Binds structure entries to commands by name. getCommand caches the registry's command, and the
 * command's destruction resets the cache and bumps the shared edit counter. initByNode reads the
 * entry's keys from its node, then findOrCloneCommand either takes the registered command of the
 * name or registers a clone of the base command. makeAction builds the QAction from that command.
 * Caption, state, visibility and executability combine the node's values with the command's.
 */
#include "app/ApplicationControl/ActionItem.h"

#include "app/ApplicationControl/ActionEntries.h"

#include "app/ApplicationControl/ToolbarPixMapper.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/MessageBox.h"
#include "app/options/OptionsConst.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMException.h"
#include "services/Encoding.h"

#include <QAction>

#include <exception>
#include <utility>

const char* const cCommandNameToken = "CommandName";
const char* const cBaseCommandToken = "BaseCommand";
const char* const cParameterToken = "Param";
const char* const cIconNameToken = "Icon";
const char* const cAccelKeyToken = "AccKey";

namespace {

// The captions that carry the platform's special menu roles.
QAction::MenuRole roleOf(const std::string& caption) {
    // Only exact captions, tab and key text included, get a fixed role; every other caption is
    // left to Qt's text heuristic.
    if (caption == "&Beenden\tCtrl+Q") return QAction::QuitRole;
    if (caption == "&Optionen...\tCtrl+,") return QAction::PreferencesRole;
    if (caption == "&Info") return QAction::AboutRole;
    return QAction::TextHeuristicRole;
}

// The shortcut text shown behind a caption.
const std::string& shownKey(const std::string& caption, const std::string& key) {
    // Static strings, so the returned reference stays valid after the call.
    static const std::string quitKey = "Alt+F4", quit = "Ctrl+Q", closeKey = "Ctrl+F4", closeKeyDe = "Strg+F4",
                             close = "Ctrl+W", options = "&Optionen...", optionsKey = "Ctrl+,", helpKey = "F1",
                             help = "Ctrl+?";
    if (key == quitKey) return quit;
    if (key == closeKey || key == closeKeyDe) return close;
    // Checked by caption, so this entry shows its key whatever its AccKey holds.
    if (caption == options) return optionsKey;
    if (key == helpKey) return help;
    return key;
}

}  // namespace

ActionItem::ActionItem(int id) : ActionObject(id), m_parameter(std::string()) {}

ActionItem::ActionItem(int id, Node* node) : ActionObject(id, node), m_parameter(std::string()) { initByNode(node); }

ActionItem::ActionItem(int id, std::string commandName)
    : ActionObject(id), m_commandName(std::move(commandName)), m_parameter(std::string()) {}

ActionItem::~ActionItem() = default;

Command* ActionItem::lookUpCommand() const {
    m_command = CommandRegistry::theInstance()->getCommand(m_commandName);
    if (m_command)
        QObject::connect(m_command, &QObject::destroyed, this, [this] {
            m_command = nullptr;
            // Clearing the cache makes the next getCommand look the name up again.
            ActionEntries::noteCommandGone();
        });
    return m_command;
}

void ActionItem::initByNode(Node* node) {
    if (!node) return;
    try {
        // An invalid value leaves the field as it was; a value that is no text throws, and the
        // entry keeps only the fields read so far and gets no QAction.
        const auto readText = [&](const char* key, std::string& field) {
            const DataType value = valueOf(child(node, key));
            if (value.valid()) field = value.getString();
        };
        readText(cCommandNameToken, m_commandName);
        readText(cBaseCommandToken, m_baseCommand);
        // Kept whatever its kind; an invalid value means no clone is made.
        m_parameter = valueOf(child(node, cParameterToken));
        readText(cIconNameToken, m_iconName);
        readText(cAccelKeyToken, m_accelKey);
        makeAction(findOrCloneCommand(node));
    } catch (const DMException&) {
        // A key that is no text leaves the entry as far as it got.
    } catch (const std::exception&) {
    }
}

Command* ActionItem::findOrCloneCommand(Node* node) {
    CommandRegistry& registry = *CommandRegistry::theInstance();
    // A command already registered under the name wins over cloning.
    if (Command* command = getCommand()) return command;
    if (m_baseCommand.empty() || !m_parameter.valid()) return nullptr;
    Command* base = registry.getCommand(m_baseCommand);
    if (!base) {
        JVX_MessageBox::Ok("#ERROR in ActionItem::initByNode(): BaseCommand '" + m_baseCommand + "' nicht vorhanden!",
                           QMessageBox::Warning, nullptr);
        return nullptr;
    }
    if (m_commandName.empty()) {
        JVX_MessageBox::Ok(w1252("#ERROR in ActionItem::initByNode(): Kein 'CommandName' für Knoten '") +
                               node->getVQName().asString() + "'",
                           QMessageBox::Warning, nullptr);
        return nullptr;
    }
    Command* clone = base->clone(m_commandName, &m_parameter);
    // Null when the clone cannot be made or the registry refuses it.
    return clone && registry.addCommand(clone) ? clone : nullptr;
}

void ActionItem::makeAction(Command* command) {
    m_action = new QAction(this);
    // An entry with id 25012 and no command carries -25012; separators and bound entries carry the
    // plain id.
    m_action->setData(command || isSeparator() ? getId() : -getId());
    if (command)
        QObject::connect(m_action, &QAction::triggered, command, &Command::execute);
    else if (isSeparator())
        m_action->setSeparator(true);

    const std::string caption = getCaption();
    // Set before the separator return, so separators get a role too.
    m_action->setMenuRole(roleOf(caption));
    if (isSeparator()) return;
    m_action->setText(getCaptionText());
    const std::string hint = getHintText();
    // Without a hint the status tip shows the caption, tab and key text included.
    m_action->setStatusTip(Encoding::toQString(hint.empty() ? caption : hint));
    if (!m_iconName.empty())
        m_action->setIcon(ToolbarPixMapper::theInstance()->getIconSet(m_iconName, OptionsConst::SymbolsBig));
}

std::string ActionItem::getCaption() const {
    std::string caption = nodeCaption();
    if (caption.empty())
        if (const Command* command = getCommand()) caption = command->getCaption();
    // Without any caption no key text is added.
    if (caption.empty()) return caption;
    const std::string& key = shownKey(caption, m_accelKey);
    // A caption "Close" with AccKey "Ctrl+F4" becomes "Close\tCtrl+W".
    if (!key.empty()) caption.append(1, '\t').append(key);
    return caption;
}

int ActionItem::getState() const {
    const Command* command = getCommand();
    return command ? command->getState() : 1;
}

bool ActionItem::isVisible() const {
    // A readable "Visible" child overrides the command.
    if (hasVisibleInfo()) return IsVisible();
    if (m_commandName.empty()) return true;
    const Command* command = getCommand();
    return command && command->isVisible();
}

bool ActionItem::isExecutable() const {
    // A node that disables the entry wins over the command.
    if (!ActionObject::isExecutable()) return false;
    if (m_commandName.empty()) return true;
    const Command* command = getCommand();
    return command && command->isExecutable();
}
