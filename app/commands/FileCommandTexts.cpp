/*
 * Builds dialog titles by replacing application-name tags in fixed texts, and converts path
 * separators.
 */
#include "app/commands/FileCommandTexts.h"

#include "app/Core/DmTagReplacer.h"
#include "services/Encoding.h"

#include <algorithm>

std::string FileCommandTexts::openCaption() {
    return AppNameTagReplacer::theInstance()->processString(w1252("[[FileNames.FileName]] öffnen"));
}

std::string FileCommandTexts::saveCaption() {
    return AppNameTagReplacer::theInstance()->processString("[[FileNames.FileName]] speichern");
}

std::string FileCommandTexts::backslashed(std::string text) {
    // Works on the by-value copy: "/a/b" becomes "\a\b".
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}
