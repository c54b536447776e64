/*
 * The message is converted by w1252 once, on the first call, and then reused.
 */
#include "import/ImportTexts.h"

#include "services/Encoding.h"

namespace ImportTexts {

const std::string& fileNotOpened() {
    static const std::string text = w1252("Die Importdatei konnte nicht geöffnet werden.");
    return text;
}

}  // namespace ImportTexts
