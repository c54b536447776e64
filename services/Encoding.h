#pragma once
// The one place where text crosses between the program's internal code page
// (Windows-1252, one byte per character) and UTF-8 / QString.

#include <string>
#include <string_view>

class QString;

namespace Encoding {

// Windows-1252 bytes to UTF-8. False (and `out` untouched) when the input
// holds one of the five codes Windows-1252 leaves undefined.
bool windows1252ToUtf8(std::string_view in, std::string& out);

// UTF-8 to Windows-1252. False (and `out` untouched) for invalid UTF-8 and
// for characters Windows-1252 cannot hold.
bool utf8ToWindows1252(std::string_view in, std::string& out);

// True when the byte is one of the five codes undefined in Windows-1252.
bool isUndefinedWindows1252(unsigned char c);

// Crossings to and from the toolkit. Undefined bytes and characters that
// Windows-1252 cannot hold become U+FFFD and '?' respectively; callers that
// must not lose characters use the checked functions above.
QString toQString(std::string_view w1252);
std::string fromQString(const QString& s);

}  // namespace Encoding

// German literals are written in UTF-8 source as they read; w1252() yields
// their Windows-1252 bytes. Tests compare bytes.
std::string w1252(std::string_view utf8);
