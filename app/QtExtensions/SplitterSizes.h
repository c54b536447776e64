#pragma once
// Keeps the pane sizes of a splitter in the program's settings under a
// section of the caller's: "Count" and one "Size<n>" per pane, counted
// from 1. It follows the user's moves of the splitter while it lives.
// Defaults come as a list or as text such as "300,400,300". GUI thread
// only.

#include <QList>
#include <QObject>

#include <string>

class QSplitter;

class SplitterSizes : public QObject {
    Q_OBJECT

public:
    // Starts from the splitter's current sizes, without defaults.
    explicit SplitterSizes(QSplitter* splitter);
    ~SplitterSizes() override;

    void setDefaultValues(int count, const int* values);
    void setDefaultValues(const QList<int>& values);
    // Appends the numbers of the text to the defaults.
    void setDefaultValues(const std::string& text);
    // Counted from 1; 0 outside the defaults.
    int getDefaultValue(int index) const;
    void applyDefaultValues();

    // False, the splitter untouched, when neither a count nor defaults
    // exist. At most as many panes are read as the splitter has.
    bool readFromIni(const std::string& section);
    // Nothing without sizes.
    void writeToIni(const std::string& section);

    const QList<int>& currentSizes() const { return m_current; }

public slots:
    void changeSize(int pos, int index);

private:
    QSplitter* m_splitter;
    QList<int> m_defaults;
    QList<int> m_current;
};
