#pragma once
// Notes and explanations as the navigator shows them: a stored note may
// carry its date stamp ("$$DATE$$" and twelve hex digits), which the views
// leave out, and both texts are the user's own, so they are escaped before
// they go into rich text.

#include <QString>

#include <string>

// The note without its date stamp; unchanged without one (Windows-1252).
std::string noteTextPart(const std::string& note);
// Escaped for rich text, line breaks as "<br>".
QString noteAsRichText(const std::string& w1252);
