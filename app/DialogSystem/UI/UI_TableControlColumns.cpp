// Column widths of the input table widget: shares of the usable width from
// the dialog file, the widths the user dragged kept in the source node's
// meta value "customColumnSizes", and their reset.

#include "app/DialogSystem/UI/UI_TableControl.h"

#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/Rect.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

namespace {

const char* const kColumnSizes = "customColumnSizes";

// The source node of an input table's widget; null for none.
Node* sourceNodeOf(const UI_TableControl& widget) {
    ADL_TableControl* table = widget.getTableControl();
    return table ? table->getSourceNode() : nullptr;
}

}  // namespace

// Adds a column whose width is its share in thousandths of the usable width. Example: width 611
// with a 16-pixel scroll bar hint gives usable 584, and a share of 250 gives floor(146.0) = 146
// pixels.
void UI_TableControl::addColumn(const Rect& rect, const std::string& caption) {
    const int column = columnCount();
    setColumnCount(column + 1);
    const float usable = static_cast<float>((width() - 1) - 10 - verticalScrollBar()->sizeHint().width());
    const int share = rect.orgRight() - rect.orgLeft() + 1;
    const int pixels = static_cast<int>(std::floor(static_cast<double>(usable) / 1000.0 * share));
    // The caption's bytes are read as Latin-1.
    auto* header = new QTableWidgetItem(QString::fromLatin1(caption.data(), static_cast<int>(caption.size())));
    header->setTextAlignment(Qt::AlignLeft);
    setHorizontalHeaderItem(column, header);
    // The header sends no resize signals while this blocker lives, so the widths set here are not
    // reported as resizes.
    const QSignalBlocker quiet(horizontalHeader());
    setColumnWidth(column, pixels);
    // The unadjusted width is kept as the default that the reset restores.
    m_defaultColumnWidths.append(QString::number(pixels));
    int sum = 0;
    for (int c = 0; c < columnCount(); ++c) sum += columnWidth(c);
    const int count = columnCount();
    // When the sum is within one pixel per column of the usable width, the new column takes up the
    // difference and the total ends one pixel under it. Example: usable 584 and sum 585 shrink it
    // by 2, to a sum of 583.
    if (usable - count <= sum && sum <= usable + count)
        setColumnWidth(column, static_cast<int>(pixels - (sum - usable + 1)));
}

void UI_TableControl::adjustMaxTableWidth() {
    const int count = columnCount();
    if (count == 0) return;
    // Unlike addColumn, this subtracts the vertical header's real width rather than 10.
    const float usable =
        static_cast<float>((width() - 1) - verticalHeader()->width() - verticalScrollBar()->sizeHint().width());
    int sum = 0;
    for (int c = 0; c < count; ++c) sum += columnWidth(c);
    if (usable - count <= sum && sum <= usable + count) {
        const QSignalBlocker quiet(horizontalHeader());
        // Only the last column changes, by the same rule as in addColumn; a sum outside the
        // tolerance is left alone.
        setColumnWidth(count - 1, static_cast<int>(columnWidth(count - 1) - (sum - usable + 1)));
    }
}

void UI_TableControl::saveColumnSizes() {
    Node* source = sourceNodeOf(*this);
    if (!source) return;
    QStringList widths;
    for (int c = 0; c < columnCount(); ++c) widths.append(QString::number(columnWidth(c)));
    // Stored as one string such as "146;200;238", in column order.
    source->setMeta(kColumnSizes, DataType(widths.join(';').toStdString()));
}

void UI_TableControl::loadColumnSizes() {
    Node* source = sourceNodeOf(*this);
    if (!source) return;
    const DataType stored = source->getMeta(kColumnSizes);
    // A missing or non-string value leaves the current widths.
    if (stored.getType() != DataType::STRING) return;
    // Extra parts are ignored, missing parts leave their columns as they are, and a non-number
    // part gives width 0.
    const QStringList parts = QString::fromStdString(stored.getString()).split(';');
    // Each resize that changes a width stores all widths again, so the
    // value afterwards holds what is shown.
    for (int i = 0; i < parts.size() && i < columnCount(); ++i) horizontalHeader()->resizeSection(i, parts[i].toInt());
}

void UI_TableControl::columnSizeChanged(int, int, int) { saveColumnSizes(); }

void UI_TableControl::sl_tableResetTableColumnWidths() {
    Node* source = sourceNodeOf(*this);
    if (!source) return;
    {
        const QSignalBlocker quiet(horizontalHeader());
        // The stored widths are dropped, so the next load changes nothing until the user resizes
        // again.
        source->clearMeta(kColumnSizes);
        for (int i = 0; i < m_defaultColumnWidths.size() && i < columnCount(); ++i)
            setColumnWidth(i, m_defaultColumnWidths[i].toInt());
        adjustMaxTableWidth();
    }
    notifyValueChanged();
    const int row = currentRow();
    const int column = currentColumn();
    // The current cell's editor is re-entered after the refresh; towardsNext is set only in the
    // first column.
    if (row >= 0 && column >= 0) reenterCell(row, column, column <= 0);
}
