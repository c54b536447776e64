/*
 * Keeps a splitter's sizes in m_current, refreshed on each user move, and reads and writes them in
 * the configuration. readFromIni takes each saved size, falls back to the matching default, and
 * applies the list; writeToIni stores m_current as it is. Defaults only take effect through
 * applyDefaultValues or as fallbacks in readFromIni.
 */
#include "app/QtExtensions/SplitterSizes.h"

#include "app/Core/Configuration.h"
#include "app/QtExtensions/SizeList.h"

#include <QSplitter>

#include <algorithm>

SplitterSizes::SplitterSizes(QSplitter* splitter) : m_splitter(splitter), m_current(splitter->sizes()) {
    // splitterMoved comes from user drags, so code that calls setSizes sets m_current itself.
    connect(m_splitter, &QSplitter::splitterMoved, this, &SplitterSizes::changeSize);
}

SplitterSizes::~SplitterSizes() { disconnect(m_splitter, nullptr, this, nullptr); }

void SplitterSizes::changeSize(int, int) { m_current = m_splitter->sizes(); }

void SplitterSizes::setDefaultValues(int count, const int* values) {
    m_defaults.clear();
    // `values` must hold `count` ints; a count of 0 or less leaves the defaults empty.
    for (int i = 0; i < count; ++i) m_defaults.append(values[i]);
}

void SplitterSizes::setDefaultValues(const QList<int>& values) { m_defaults = values; }

// Unlike the other overloads, this one appends to the earlier defaults.
void SplitterSizes::setDefaultValues(const std::string& text) { SizeList::appendFromText(m_defaults, text); }

int SplitterSizes::getDefaultValue(int index) const {
    // With defaults 300,400: index 1 gives 300, index 3 gives 0.
    return index >= 1 && index <= m_defaults.size() ? m_defaults.at(index - 1) : 0;
}

void SplitterSizes::applyDefaultValues() {
    m_splitter->setSizes(m_defaults);
    m_current = m_defaults;
}

bool SplitterSizes::readFromIni(const std::string& section) {
    // A splitter of 3 panes, 2 defaults and a saved Count of 5 read 3 sizes; a missing Size3 falls
    // back to 0.
    const int limit = std::max({m_splitter->count(), m_defaults.size()});
    const int count = SizeList::savedCount(section, m_defaults.size(), limit);
    // Only when nothing was saved and no defaults exist, or when the splitter and the defaults are
    // both empty.
    if (count <= 0) return false;
    m_current.clear();
    for (int i = 1; i <= count; ++i)
        m_current.append(
            cConfiguration::theInstance()->GetInt(section.c_str(), SizeList::sizeKey(i).c_str(), getDefaultValue(i)));
    m_splitter->setSizes(m_current);
    return true;
}

void SplitterSizes::writeToIni(const std::string& section) {
    // An empty list writes nothing, so the section keeps its earlier values.
    if (m_current.isEmpty()) return;
    cConfiguration& settings = *cConfiguration::theInstance();
    settings.Write(section.c_str(), "Count", m_current.size());
    for (int i = 0; i < m_current.size(); ++i)
        settings.Write(section.c_str(), SizeList::sizeKey(i + 1).c_str(), m_current.at(i));
}
