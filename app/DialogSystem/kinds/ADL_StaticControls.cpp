/*
 * The help field's display value is the name of its help topic, as text.
 */
#include "app/DialogSystem/kinds/ADL_StaticControls.h"

#include "services/Encoding.h"

std::string ADL_HelpControl::getDisplayValue() { return Encoding::fromQString(getHelpViewTopic().getTopicName()); }
