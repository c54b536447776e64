/*
 * Prepares stored notes for display: one function strips a date stamp, the other escapes the text
 * for rich-text display and turns line breaks into <br>.
 */
#include "app/WindowLayout/NoteText.h"

#include "services/Encoding.h"

#include <cctype>

namespace {

constexpr const char kStamp[] = "$$DATE$$";
constexpr std::size_t kStampLength = sizeof(kStamp) - 1;
constexpr std::size_t kStampDigits = 12;

}  // namespace

std::string noteTextPart(const std::string& note) {
    const std::size_t at = note.find(kStamp);
    // Only the first marker is considered. If fewer than 12 characters follow it, the note is
    // returned unchanged.
    if (at == std::string::npos || note.size() < at + kStampLength + kStampDigits) return note;
    for (std::size_t i = 0; i < kStampDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(note[at + kStampLength + i]))) return note;
    // For example, "ab$$DATE$$0123456789ABcd" becomes "abcd".
    return note.substr(0, at) + note.substr(at + kStampLength + kStampDigits);
}

QString noteAsRichText(const std::string& w1252) {
    // Escaping comes first, so the inserted <br> tags are not escaped.
    QString text = Encoding::toQString(w1252).toHtmlEscaped();
    // CRLF is replaced before LF, so a CRLF pair becomes one break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return text;
}
