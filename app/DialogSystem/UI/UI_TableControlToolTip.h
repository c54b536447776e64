#pragma once
// The tool tips of an input table: over a button cell the button's hover
// text, elsewhere in a row "Zeile n von m". Installed as event filter of
// the table widget, which receives its viewport's tool-tip events.

#include <QObject>
#include <QString>

class ADL_TableControl;
class QPoint;
class QTableWidget;

class UI_TableControlToolTip : public QObject {
public:
    // The table control may be null (no tips then).
    UI_TableControlToolTip(ADL_TableControl* control, QTableWidget* table);
    ~UI_TableControlToolTip() override;

    // Positions in the table widget's coordinates.
    QString getButtonToolTipText(const QPoint& position) const;
    QString getTableToolTipText(const QPoint& position) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row and column under a position; -1 outside them.
    int rowAt(const QPoint& position) const;
    int columnAt(const QPoint& position) const;

    QTableWidget* m_pTable;
    ADL_TableControl* m_pControl;
};
