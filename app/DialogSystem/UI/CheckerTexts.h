#pragma once
// The texts of the checker and the leave prompts that the content may
// replace: a string value of the program's configuration, else the built-in
// text.

#include <QString>

#include <string>

namespace CheckerTexts {

extern const char* const kNoMessageTextPath;
extern const char* const kErrorDialogTextPath;

// The string value of the data node at the path; the fallback when the
// node is missing or holds no string (Windows-1252).
std::string dataText(const char* path, const std::string& fallback);
// The caption of the checker's tab ("Prüfer" unless the content names it).
QString tabCaption();

}  // namespace CheckerTexts
