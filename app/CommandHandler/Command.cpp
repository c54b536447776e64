/*
 * Implements the base command: default answers for the virtual queries, the help text, the
 * observer list and the cloning convention. A new command reports NO_PARAM_VALUES as its parameter
 * values until setParameterValues stores a script text. Observers are told through
 * notifyStateChanged and are told to forget the command when it is destroyed.
 */
#include "app/CommandHandler/Command.h"

#include "app/CommandHandler/CommandHelpFile.h"
#include "app/CommandHandler/CommandStateObserver.h"
#include "base/ApplicationInfo.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <algorithm>
#include <memory>

const std::string Command::NO_PARAM_VALUES = "<none>";

Command::Command() : Command(std::string(), std::string()) {}

Command::Command(const std::string& name, const std::string& plugInName)
    : m_name(name), m_plugInName(plugInName), m_parameterValues(NO_PARAM_VALUES) {}

Command::~Command() {
    // Observers drop their pointer to this command before it goes away; the list is then emptied.
    removeFromObservers();
    m_observers.clear();
}

bool Command::isClonable() const { return false; }

bool Command::isVisible() const { return true; }

int Command::getState() const { return 1; }

Command* Command::clone(std::string, DataType*) { return nullptr; }

bool Command::parametrize(DataType*) { return false; }

// The static texts are built once. The help starts with four labelled lines, then an empty line,
// 45 dashes and another empty line, before the help file's section.
std::string Command::help() {
    static const std::string lineEnd = "\r\n";
    static const std::string rule(45, '-');
    static const std::string executableLabel = w1252("Ausführbar: ");
    std::string text;
    text += "Command-Name: " + m_name + lineEnd;
    text += "PlugIn-Name : " + m_plugInName + lineEnd;
    text += executableLabel + (isExecutable() ? "Ja" : "Nein") + lineEnd;
    text += std::string("Clonebar: ") + (isClonable() ? "Ja" : "Nein") + lineEnd;
    text += lineEnd + rule + lineEnd + lineEnd;
    return text + readHelpFromFile();
}

std::string Command::getDescription() const { return NO_PARAM_VALUES; }

std::string Command::getCaption() const { return std::string(); }

std::string Command::getParameters() const { return NO_PARAM_VALUES; }

std::string Command::getParameterValues() const { return m_parameterValues; }

std::string Command::getWhatsThis() const { return m_whatsThis; }

void Command::setWhatsThis(const std::string& key) { m_whatsThis = key; }

void Command::onNotifyStateChanged() {}

void Command::attach(CommandStateObserver* observer) {
    m_observers.push_back(observer);
    // Both sides are updated, so the observer can later be told to forget this command.
    observer->addObservedCommand(this);
}

void Command::detach(CommandStateObserver* observer) {
    // Erase-remove drops every copy of the observer, since attach allows duplicates.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
    observer->removeObservedCommand(this);
}

void Command::notifyStateChanged() {
    onNotifyStateChanged();
    // By index: the list is the command's own, and an observer that reacts
    // by attaching another observer must not leave a stale iterator behind.
    for (std::size_t i = 0; i < m_observers.size(); ++i) m_observers[i]->notifyCommandStateChanged(m_name);
}

void Command::removeFromObservers() {
    for (CommandStateObserver* observer : m_observers) observer->removeObservedCommand(this);
}

std::string Command::readHelpFromFile() const {
    static const char* const helpFile = "CommandsHelp.txt";
    // The command's name selects its section of CommandsHelp.txt in the application folder.
    return readCommandHelpSection(cApplicationInfo::theInstance().getFilenameInAppDir(helpFile), m_name);
}

void Command::setParameterValues(const DataType& parameters) { m_parameterValues = parameters.asScriptString(2); }

Command* Command::completeClone(Command* fresh, DataType* parameters) const {
    // Because the fresh command is owned here, it is deleted whether parametrize returns false or
    // throws. The base name is set only after success.
    std::unique_ptr<Command> made(fresh);
    if (!made || !made->parametrize(parameters)) return nullptr;
    made->m_baseCommandName = m_name;
    return made.release();
}
