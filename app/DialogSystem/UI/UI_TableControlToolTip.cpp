/*
 * Shows tool tips over a table widget by filtering the ToolTip events of the table and its
 * viewport, and removes both filters on destruction. A button cell shows its button text. Any
 * other cell shows its row position among all rows, or, for a currency cell with a node observer,
 * a comparison with last year's value when the feature and the configuration both allow it.
 * Positions are handled in table coordinates throughout, and each lookup converts them into
 * viewport coordinates as rowAt and columnAt expect.
 */
#include "app/DialogSystem/UI/UI_TableControlToolTip.h"

#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "services/Encoding.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QTableWidget>
#include <QToolTip>

UI_TableControlToolTip::UI_TableControlToolTip(ADL_TableControl* control, QTableWidget* table)
    : m_pTable(table), m_pControl(control) {
    // Without a table, no filters are installed and the destructor removes none.
    if (!m_pTable) return;
    m_pTable->installEventFilter(this);
    // The item view hands its viewport's tool-tip events to no one else.
    m_pTable->viewport()->installEventFilter(this);
}

UI_TableControlToolTip::~UI_TableControlToolTip() {
    if (!m_pTable) return;
    m_pTable->removeEventFilter(this);
    m_pTable->viewport()->removeEventFilter(this);
}

int UI_TableControlToolTip::rowAt(const QPoint& position) const {
    return m_pTable->rowAt(m_pTable->viewport()->mapFrom(m_pTable, position).y());
}

int UI_TableControlToolTip::columnAt(const QPoint& position) const {
    return m_pTable->columnAt(m_pTable->viewport()->mapFrom(m_pTable, position).x());
}

QString UI_TableControlToolTip::getButtonToolTipText(const QPoint& position) const {
    const int row = rowAt(position);
    const int column = columnAt(position);
    // Returns empty outside any cell or without a control, so the caller falls back to the table
    // text.
    if (!m_pControl || row == -1 || column == -1) return QString();
    auto* button = dynamic_cast<ADL_TableButtonControl*>(m_pControl->getCellControl(row, column));
    return button ? Encoding::toQString(button->getButtonText(row)) : QString();
}

QString UI_TableControlToolTip::getTableToolTipText(const QPoint& position) const {
    const int row = rowAt(position);
    if (!m_pControl || row == -1) return QString();
    // Row index 4 in a table of 10 rows reads "Zeile 5 von 10".
    const QString rowText = QStringLiteral("Zeile %1 von %2").arg(row + 1).arg(m_pTable->rowCount());
    // An amount compares itself with last year's value where the case has one.
    const int column = columnAt(position);
    auto* cell = column == -1 ? nullptr : dynamic_cast<ADL_TableEditNumControl*>(m_pControl->getCellControl(row, column));
    if (!cell || !cell->isCurrencyField() || !cell->getNodeObserver() ||
        !ApplicationFeatures::theInstance()->featureEnabled("VorjahreswertTooltipEnabled") ||
        cConfiguration::theInstance()->GetInt("DialogEinstellungen", "ConvertToolTippEnabled", 0) != 1)
        return rowText;
    const std::string tip = cell->createVorjahresTipp(cell);
    // An empty comparison falls back to the row text.
    return tip.empty() ? rowText : Encoding::toQString(tip);
}

bool UI_TableControlToolTip::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = watched == m_pTable || watched == m_pTable->viewport();
    auto* help = ours && event->type() == QEvent::ToolTip ? dynamic_cast<QHelpEvent*>(event) : nullptr;
    if (!help) return QObject::eventFilter(watched, event);
    // Viewport events carry viewport positions, which are mapped into the table coordinates the
    // helpers take.
    const QPoint position =
        watched == m_pTable ? help->pos() : m_pTable->viewport()->mapTo(m_pTable, help->pos());
    QString text = getButtonToolTipText(position);
    if (text.isEmpty()) text = getTableToolTipText(position);
    // Every ToolTip event of the table is consumed; an empty text shows no tip.
    QToolTip::showText(help->globalPos(), text, m_pTable);
    return true;
}
