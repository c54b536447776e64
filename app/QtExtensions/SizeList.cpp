/*
 * Helpers shared by the geometry savers: they parse a size list, name a size key and cap the saved
 * count read from the configuration.
 */
#include "app/QtExtensions/SizeList.h"

#include "app/Core/Configuration.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace SizeList {

void appendFromText(QList<int>& sizes, const std::string& text) {
    // The added comma makes "" yield one 0 and "300," yield 300 and 0; "300,400" still gives
    // exactly 300 and 400.
    std::istringstream pieces(text + ",");
    std::string piece;
    while (std::getline(pieces, piece, ',')) sizes.append(std::atoi(piece.c_str()));
}

std::string sizeKey(int number) { return "Size" + std::to_string(number); }

int savedCount(const std::string& section, int defaults, int limit) {
    const int saved = cConfiguration::theInstance()->GetInt(section.c_str(), "Count", 0);
    // A saved count of 0 with 3 defaults and limit 2 gives 2.
    const int count = saved > 0 ? saved : defaults;
    return std::min(count, limit);
}

}  // namespace SizeList
