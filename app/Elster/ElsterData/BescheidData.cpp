/*
 * Reads the assessment date from a string, a file or a stream. Both load wrappers store the
 * stream's result in m_valid, while loadFromStream on its own leaves m_valid untouched.
 */
#include "app/Elster/ElsterData/BescheidData.h"

#include "base/StringFunctions.h"
#include "services/CrossPlatformApi.h"

#include <fstream>
#include <sstream>

namespace {

const std::streamoff kDateOffset = 68;

// A piece of the stream as text; empty when the stream cannot supply it.
std::string piece(std::istream& in, std::size_t length) {
    std::string text(length, '\0');
    in.read(&text[0], static_cast<std::streamsize>(length));
    if (in.gcount() != static_cast<std::streamsize>(length)) return std::string();
    return text;
}

}  // namespace

BescheidData::BescheidData() = default;

BescheidData::~BescheidData() = default;

bool BescheidData::loadFromString(const std::string& text) {
    std::istringstream in(text);
    m_valid = loadFromStream(in);
    return m_valid;
}

bool BescheidData::loadFromFile(const std::string& path) {
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(path), std::ios::binary);
    // A failed open returns the previous validity without changing anything.
    if (!in) return m_valid;
    m_valid = loadFromStream(in);
    return m_valid;
}

bool BescheidData::loadFromStream(std::istream& in) {
    in.seekg(kDateOffset);
    if (!in) return false;
    const int year = StringFunctions::stringToInt(piece(in, 4));
    const int month = StringFunctions::stringToInt(piece(in, 2));
    const int day = StringFunctions::stringToInt(piece(in, 2));
    // E.g. digits "20231105" give the 5th of November 2023; day 31 is accepted for any month, and
    // m_date changes only when the checks pass.
    if (year < 2004 || year > 2039 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    m_date = DMDate(static_cast<unsigned>(day), static_cast<unsigned>(month), static_cast<unsigned>(year));
    return true;
}
