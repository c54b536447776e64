#pragma once
// The named splitter the layouts build: its name is its object name and the
// settings section of its pane sizes ("Count", "Size1", ...). It keeps
// default pane sizes, follows the user's moves of its 1-pixel handles and
// saves and restores the sizes on request. Panes cannot be collapsed.

#include <QSplitter>

#include <memory>
#include <string>

class JVXSplitterStyle;
class SplitterSizes;

class JVXMainSplitter : public QSplitter {
    Q_OBJECT

public:
    JVXMainSplitter(Qt::Orientation orientation, QWidget* parent, const std::string& name);
    // Horizontal.
    JVXMainSplitter(QWidget* parent, const std::string& name);
    ~JVXMainSplitter() override;

    // Appends the numbers of a list such as "300,400,300" to the defaults.
    void setDefaultValues(const std::string& commaList);
    void setDefaultValues(int count, const int* sizes);
    void applyDefaultSizes();
    // From and to the section named like the splitter; a missing "Count"
    // takes the number of defaults, a missing size its default.
    bool readSplitterSizes();
    void writeSplitterSizes();

    std::string name() const;

private:
    std::unique_ptr<SplitterSizes> m_sizes;
    std::unique_ptr<JVXSplitterStyle> m_style;
};
