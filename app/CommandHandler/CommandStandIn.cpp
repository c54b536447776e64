/*
 * Holds the place of a command that cannot run yet. It keeps the class name and arguments and
 * hands both to each clone under the new name. Parametrizing only stores the given values as text.
 * The description and the trace line name the class, and execute does nothing else and answers
 * false.
 */
#include "app/CommandHandler/CommandStandIn.h"

#include "app/CommandHandler/CommandTrace.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

CommandStandIn::CommandStandIn(const std::string& name, const std::string& plugInName, const std::string& className,
                               std::vector<std::string> arguments)
    : Command(name, plugInName), m_className(className), m_arguments(std::move(arguments)) {}

bool CommandStandIn::isExecutable() const { return false; }

bool CommandStandIn::isClonable() const { return true; }

Command* CommandStandIn::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandStandIn(newName, getPlugInName(), m_className, m_arguments), parameters);
}

bool CommandStandIn::parametrize(DataType* parameters) {
    // Without parameters nothing is stored and the call reports failure.
    if (!parameters) return false;
    setParameterValues(*parameters);
    return true;
}

std::string CommandStandIn::getDescription() const {
    return w1252("Noch nicht verfügbar (") + m_className + ")";
}

bool CommandStandIn::execute() {
    traceCommand("Command " + getName() + " (" + m_className + w1252(") ist noch nicht verfügbar und tut nichts."));
    return false;
}
