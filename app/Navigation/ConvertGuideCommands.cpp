/*
 * Implements the "NextConvertGuideNode" command, which steps the take-over guide view it was made
 * for to its next entry.
 */
#include "app/Navigation/ConvertGuideCommands.h"

#include "services/Encoding.h"

CommandNextConvertGuideNode::CommandNextConvertGuideNode(ConvertGuideStepper* view)
    : Command("NextConvertGuideNode", "App"), m_view(view) {}

std::string CommandNextConvertGuideNode::getDescription() const {
    return w1252("Geht zum nächsten Eintrag im Lotsen");
}

// Without a view nothing happens, but the command still reports success.
bool CommandNextConvertGuideNode::execute() {
    if (m_view) m_view->nextItem();
    return true;
}
