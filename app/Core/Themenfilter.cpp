/*
 * Reads the topic filter's caption, header and rows from the filter node in the data model, and
 * writes back only each row's selected flag. The static queries read the same node directly. A
 * fresh object has no rows, so save writes nothing until load has filled them. Row i always stands
 * for record i+1.
 */
#include "app/Core/Themenfilter.h"

#include "app/Core/ApplicationFeatures.h"
#include "app/Core/DataManagement.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"

#include <algorithm>

namespace {

// Assumes the data management singleton exists; every helper here goes through it.
cDataManagement& gateway() { return *cDataManagement::theInstance(); }

Node* filterNode() { return gateway().GetNode(NDX(cszThemenfilterPath)); }

// The child of the filter node; null when either is missing.
Node* filterChild(const char* name) {
    Node* filter = filterNode();
    return filter ? gateway().GetNode(filter, NDX(name)) : nullptr;
}

std::string textOf(Node* start, const char* path) {
    std::string text;
    gateway().Get(start, NDX(path), text);
    return text;
}

bool flagOf(Node* start, const char* path) {
    bool flag = false;
    // A failed read, such as a missing value or one of another kind, gives false whatever the
    // local holds.
    return gateway().Get(start, NDX(path), flag) && flag;
}

}  // namespace

Themenfilter::Themenfilter() = default;

Themenfilter::~Themenfilter() = default;

bool Themenfilter::load() {
    Node* properties = filterChild("Properties");
    if (!properties) return false;
    Node* rows = filterChild("Rows");
    if (!rows) return false;
    m_caption = textOf(properties, "Caption");
    m_header = textOf(properties, "Header");
    m_rows.clear();
    const std::uint16_t records = rows->count();
    // Records are numbered from 1 up to count().
    for (std::uint16_t record = 1; record <= records; ++record) {
        Node* row = rows->getNodeNum(record);
        ThemenfilterData data;
        // A missing record still adds a default row, so row positions keep matching record numbers
        // for save.
        if (row) {
            data.caption = textOf(row, "Caption");
            data.comment = textOf(row, "Comment");
            data.selected = flagOf(row, "Selected");
            data.visible = flagOf(row, "Visible");
            data.readOnly = flagOf(row, "ReadOnly");
        }
        m_rows.push_back(data);
    }
    return true;
}

bool Themenfilter::save() {
    Node* rows = filterChild("Rows");
    if (!rows) return false;
    // With 5 records and 3 rows, records 1 to 3 are written and records 4 and 5 keep their value.
    const std::size_t records = std::min<std::size_t>(rows->count(), m_rows.size());
    for (std::size_t index = 0; index < records; ++index) {
        Node* row = rows->getNodeNum(static_cast<std::uint16_t>(index + 1));
        gateway().Set(row, NDX("Selected"), m_rows[index].selected);
    }
    return true;
}

int Themenfilter::selectedAll(bool selected) {
    for (ThemenfilterData& row : m_rows) row.selected = selected;
    return static_cast<int>(m_rows.size());
}

bool Themenfilter::operator==(const Themenfilter& other) const {
    // The four-iterator form of std::equal returns false when the sizes differ.
    return std::equal(m_rows.begin(), m_rows.end(), other.m_rows.begin(), other.m_rows.end(),
                      [](const ThemenfilterData& a, const ThemenfilterData& b) { return a.selected == b.selected; });
}

bool Themenfilter::exists() {
    return ApplicationFeatures::theInstance()->featureEnabled("ThemenfilterEnabled") && filterNode() != nullptr;
}

bool Themenfilter::isFiltered() {
    Node* filter = filterNode();
    return filter && flagOf(filter, "AuswahlGeaendert");
}

std::string Themenfilter::getStatusText() {
    std::string text;
    Node* filter = filterNode();
    // A ToolTip that is present but empty comes back as empty text; only a failed read falls back
    // to the default.
    if (filter && gateway().Get(filter, NDX("ToolTip"), text)) return text;
    return cszThemenfilterDefaultStatus;
}
