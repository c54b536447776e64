#include "app/DialogSystem/controls/ADL_Action.h"

#include "app/DialogSystem/stream/ImportInfo.h"

ADL_Action::~ADL_Action() = default;

ADL_Action_Command::ADL_Action_Command(std::uint8_t kind, const char* command, const char* parameters)
    : ADL_Action(kind), m_szCommand(command), m_szParameters(parameters) {}

void ADL_Action_Command::import(ImportInfo* info) {
    m_szCommand = info->getString();
    m_szParameters = info->getString();
}
