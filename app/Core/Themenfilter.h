#pragma once
// The topic filter: the user hides whole topic areas of the tax case so the
// navigator shows less. The areas, their texts and what a choice does to the
// navigation are tax content below "/.System.Program.Dialogs.Filter"; this
// is the program's bridge to that node. It reads the areas for the filter
// window, writes the user's choice back into each record's "Selected" (the
// content's own expressions react to it) and answers whether a filter is in
// force. Nothing is cached between objects: the data model is the store.
// Texts are Windows-1252. GUI thread only.

#include <string>
#include <vector>

// The node the content keeps the filter in.
constexpr const char* cszThemenfilterPath = "/.System.Program.Dialogs.Filter";
// The tooltip of the navigator's filter button when the content names none.
constexpr const char* cszThemenfilterDefaultStatus = "Themen-Filter";

// One topic area.
struct ThemenfilterData {
    std::string caption;
    std::string comment;
    // The area is shown (its box ticked); the only value written back.
    bool selected = false;
    bool visible = false;
    bool readOnly = false;
};

class Themenfilter {
public:
    Themenfilter();
    virtual ~Themenfilter();

    // Reads texts and rows from the data model in record order; false, with
    // nothing read, when "Properties" or "Rows" is missing. A value of
    // another kind reads as the empty text or false.
    virtual bool load();
    // Writes each row's selected flag into "Selected" of the record at the
    // same position, as far as both go; false, with nothing written, when
    // "Rows" is missing.
    virtual bool save();

    std::size_t size() const { return m_rows.size(); }
    // The row at the zero-based index, which must be below size().
    ThemenfilterData& operator[](std::size_t index) { return m_rows[index]; }
    const ThemenfilterData& operator[](std::size_t index) const { return m_rows[index]; }

    // Selects or deselects every row; the number of rows.
    int selectedAll(bool selected);
    // Same number of rows with the same selected flags; texts and the
    // other flags do not count.
    bool operator==(const Themenfilter& other) const;
    bool operator!=(const Themenfilter& other) const { return !(*this == other); }

    const std::string& caption() const { return m_caption; }
    const std::string& header() const { return m_header; }

    // The content switches the filter on ("ThemenfilterEnabled") and
    // provides its node.
    static bool exists();
    // The content's "AuswahlGeaendert"; false without the node and when
    // that value is missing or no BOOL.
    static bool isFiltered();
    // The content's "ToolTip", or "Themen-Filter" without one.
    static std::string getStatusText();

private:
    std::vector<ThemenfilterData> m_rows;
    std::string m_caption;
    std::string m_header;
};
