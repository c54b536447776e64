#include "app/DialogSystem/UI/UI_TextFieldMenu.h"

#include "services/Encoding.h"

namespace TextFieldMenu {

QString menuText(const char* utf8) { return Encoding::toQString(w1252(utf8)); }

}  // namespace TextFieldMenu
