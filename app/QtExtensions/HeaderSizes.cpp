/*
 * Stores header section widths in the program's settings and applies them to a QHeaderView kept as
 * a raw pointer. Defaults come from an array, a list or text parsed by SizeList. readFromIni asks
 * SizeList how many saved sizes to take, then reads each "Size<n>" with the default as fallback.
 * writeToIni writes the header's current count and widths.
 */
#include "app/QtExtensions/HeaderSizes.h"

#include "app/Core/Configuration.h"
#include "app/QtExtensions/SizeList.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kWidthWithoutDefault = 10;

}  // namespace

// Only the header pointer is kept, so the tree or table must outlive this object.
HeaderSizes::HeaderSizes(QTreeWidget* tree) : m_header(tree->header()) {}

HeaderSizes::HeaderSizes(QTableWidget* table) : m_header(table->horizontalHeader()) {}

void HeaderSizes::setDefaultValues(int count, const int* values) {
    // Clears first, so the array replaces earlier defaults; a count of 0 leaves none.
    m_defaults.clear();
    for (int i = 0; i < count; ++i) m_defaults.append(values[i]);
}

void HeaderSizes::setDefaultValues(const QList<int>& values) { m_defaults = values; }

void HeaderSizes::setDefaultValues(const std::string& text) { SizeList::appendFromText(m_defaults, text); }

int HeaderSizes::getDefaultValue(unsigned int index) const {
    // For example, with defaults {100, 50}, index 1 gives 50 and index 2 gives 10.
    return index < static_cast<unsigned int>(m_defaults.size()) ? m_defaults.at(static_cast<int>(index))
                                                                 : kWidthWithoutDefault;
}

void HeaderSizes::applyDefalutValues() {
    // Only sections that have a default are resized; the others keep their width.
    for (int i = 0; i < m_defaults.size(); ++i) m_header->resizeSection(i, getDefaultValue(static_cast<unsigned>(i)));
}

bool HeaderSizes::readFromIni(const std::string& section) {
    // The limit lets saved sizes cover sections the header does not have yet, up to the number of
    // defaults.
    const int limit = std::max(m_header->count(), m_defaults.size());
    const int count = SizeList::savedCount(section, m_defaults.size(), limit);
    if (count <= 0) return false;
    // Size keys count from 1 while header sections count from 0, so section i is read from "Size"
    // i + 1.
    for (int i = 0; i < count; ++i)
        m_header->resizeSection(i, cConfiguration::theInstance()->GetInt(section.c_str(),
                                                                          SizeList::sizeKey(i + 1).c_str(),
                                                                          getDefaultValue(static_cast<unsigned>(i))));
    return true;
}

void HeaderSizes::writeToIni(const std::string& section) {
    cConfiguration& settings = *cConfiguration::theInstance();
    settings.Write(section.c_str(), "Count", m_header->count());
    for (int i = 0; i < m_header->count(); ++i)
        settings.Write(section.c_str(), SizeList::sizeKey(i + 1).c_str(), m_header->sectionSize(i));
}
