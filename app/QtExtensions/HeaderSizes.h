#pragma once
// Keeps the section widths of a tree's or table's header in the program's
// settings under a section of the caller's: "Count" and one "Size<n>" per
// header section, counted from 1. Defaults as in SplitterSizes; a section
// without a default is 10 pixels wide. GUI thread only.

#include <QList>

#include <string>

class QHeaderView;
class QTableWidget;
class QTreeWidget;

class HeaderSizes {
public:
    explicit HeaderSizes(QHeaderView* header) : m_header(header) {}
    explicit HeaderSizes(QTreeWidget* tree);
    explicit HeaderSizes(QTableWidget* table);
    virtual ~HeaderSizes() = default;

    void setDefaultValues(int count, const int* values);
    void setDefaultValues(const QList<int>& values);
    void setDefaultValues(const std::string& text);
    // Counted from 0; 10 without a default.
    int getDefaultValue(unsigned int index) const;
    void applyDefalutValues();

    // False when neither a count nor defaults exist. At most as many
    // sections are read as the header or the defaults have.
    bool readFromIni(const std::string& section);
    // Always writes "Count", 0 for an empty header.
    void writeToIni(const std::string& section);

private:
    QHeaderView* m_header;
    QList<int> m_defaults;
};
