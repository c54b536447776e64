#pragma once
// The default pane and column sizes of the geometry savers, given as a list
// or as text such as "300,400,300", and the keys they are saved under.

#include <QList>

#include <string>

namespace SizeList {

// The number of each comma-separated piece as atoi reads it ("" and "x"
// give 0), appended in order.
void appendFromText(QList<int>& sizes, const std::string& text);
// "Size" and the number counted from 1.
std::string sizeKey(int number);
// "Count" of the section, 0 when absent, never more than `limit` (the
// sizes there are to take); a count of 0 or less falls back to the number
// of defaults.
int savedCount(const std::string& section, int defaults, int limit);

}  // namespace SizeList
