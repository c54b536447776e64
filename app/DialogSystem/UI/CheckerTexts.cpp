/*
 * Reads texts of the program's configuration through the data management singleton and falls back
 * to built-in Windows-1252 texts; tabCaption goes through dataText and converts the result to a
 * QString.
 */
#include "app/DialogSystem/UI/CheckerTexts.h"

#include "app/Core/DataManagement.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

const char* const CheckerTexts::kNoMessageTextPath = "/.System.Program.AppConfig.DialogInputCheck.NoMessageText";
const char* const CheckerTexts::kErrorDialogTextPath = "/.System.Program.AppConfig.DialogInputCheck.ErrorDialogText";

std::string CheckerTexts::dataText(const char* path, const std::string& fallback) {
    Node* node = cDataManagement::theInstance()->GetNode(NDX(path));
    if (!node) return fallback;
    const DataType value = node->get();
    // A node of any other kind, such as a boolean or an integer, yields the fallback rather than a
    // converted value.
    return value.getType() == DataType::STRING ? value.getString() : fallback;
}

QString CheckerTexts::tabCaption() {
    return Encoding::toQString(dataText("/.System.Program.AppConfig.TabCaptions.Pruefer", w1252("Prüfer")));
}
