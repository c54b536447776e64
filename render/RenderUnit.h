#pragma once
// What the main program hands the page renderer: form documents
// (RenderUnit: which compiled print form, for which person and record,
// with which caption) grouped into print jobs.

#include <QList>
#include <QPoint>
#include <QString>

namespace PeQt {

// The person and record a form document is for.
class RenderUnitContext {
public:
    // 0 and 1 are the two persons of a joint return, 255 none.
    enum Person : int { PERSON_MANN = 0, PERSON_FRAU = 1, PERSON_NONE = 255 };

    // No person, form number -1.
    RenderUnitContext();
    // Form number 1.
    explicit RenderUnitContext(Person person);
    RenderUnitContext(Person person, int formNum, const QString& contextNodeName);
    virtual ~RenderUnitContext();
    RenderUnitContext(const RenderUnitContext&) = default;
    RenderUnitContext& operator=(const RenderUnitContext&) = default;

    Person getPerson() const { return m_person; }
    // The number of the source record, 1 for the first.
    int getFormNum() const { return m_formNum; }
    QString getContextNodeName() const { return m_contextNodeName; }

    bool operator==(const RenderUnitContext& other) const;
    bool operator!=(const RenderUnitContext& other) const { return !(*this == other); }

private:
    Person m_person;
    int m_formNum;
    QString m_contextNodeName;
};

class RenderUnit {
public:
    static constexpr int FIRST_PAGE = 1;
    static constexpr int LAST_PAGE = -1;
    static constexpr int INVALID_PAGE_NUM = -1;

    RenderUnit(const RenderUnitContext& context, const QString& frbFileName, const QString& displayName);
    // No form; for signals that carry units.
    RenderUnit() = default;
    RenderUnit(const RenderUnit&) = default;
    RenderUnit& operator=(const RenderUnit&) = default;
    virtual ~RenderUnit();

    void setPageRange(int start, int end) {
        m_startPage = start;
        m_endPage = end;
    }
    // In millimetres; the page scene shifts the unit's items by it.
    void setAdjustment(const QPoint& adjustment) { m_adjustment = adjustment; }
    void setFormPageNum(int number) { m_formPageNum = number; }
    void setDocPageNum(int number) { m_docPageNum = number; }

    const QString& getFrbFileName() const { return m_frbFileName; }
    const QString& getDisplayName() const { return m_displayName; }
    const RenderUnitContext& getRenderUnitContext() const { return m_context; }
    int getStartPage() const { return m_startPage; }
    int getEndPage() const { return m_endPage; }
    const QPoint& getAdjustment() const { return m_adjustment; }
    int getDocPageNum() const { return m_docPageNum; }
    int getFormPageNum() const { return m_formPageNum; }

    // Every field.
    bool operator==(const RenderUnit& other) const;
    bool operator!=(const RenderUnit& other) const { return !(*this == other); }

private:
    RenderUnitContext m_context;
    QString m_frbFileName;
    QString m_displayName;
    int m_startPage = FIRST_PAGE;
    int m_endPage = LAST_PAGE;
    QPoint m_adjustment;
    int m_docPageNum = INVALID_PAGE_NUM;
    int m_formPageNum = INVALID_PAGE_NUM;
};

// One print job: its form documents, printed on A4 or A3 paper.
class PrintJobData {
public:
    PrintJobData() = default;
    PrintJobData(const PrintJobData&) = default;
    PrintJobData& operator=(const PrintJobData&) = default;
    virtual ~PrintJobData();

    void append(const RenderUnit& unit) { m_units.append(unit); }
    void clear() { m_units.clear(); }
    int size() const { return m_units.size(); }
    const QList<RenderUnit>& getRenderUnitList() const { return m_units; }
    void setA3Print(bool a3) { m_a3 = a3; }
    bool isA3Print() const { return m_a3; }

private:
    QList<RenderUnit> m_units;
    bool m_a3 = false;
};

}  // namespace PeQt
