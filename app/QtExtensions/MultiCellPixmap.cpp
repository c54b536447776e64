/*
 * MultiCellPixmap is one wide transparent pixmap whose cells are overwritten one at a time. The
 * builder keeps a grid of pictures, with each cell's alternatives, and compose picks one per cell
 * into a new MultiCellPixmap.
 */
#include "app/QtExtensions/MultiCellPixmap.h"

#include "app/QtExtensions/Precondition.h"

#include <QPainter>

#include <algorithm>

// Negative counts become 0 cells. Example: 3 cells of 16x16 give a 48x16 pixmap.
MultiCellPixmap::MultiCellPixmap(const QSize& cellSize, int cellCount)
    : QPixmap(cellSize.width() * std::max(cellCount, 0), cellSize.height()),
      m_cellWidth(cellSize.width()),
      m_cellHeight(cellSize.height()),
      m_cells(std::max(cellCount, 0)) {
    // A new QPixmap's pixels are undefined, hence the fill.
    fill(Qt::transparent);
}

void MultiCellPixmap::setCellPixmap(int cell, const QPixmap& pixmap) {
    JVX_PRECONDITION(cell < m_cells);
    JVX_PRECONDITION(cell >= 0);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Cell 2 of 16-pixel cells starts at x 32.
    painter.drawPixmap(cell * m_cellWidth, 0, pixmap);
}

MultiCellPixmapBuilder::MultiCellPixmapBuilder(std::size_t nrOfCells, const std::vector<int>& pixmapsPerCell) {
    JVX_PRECONDITION(nrOfCells == pixmapsPerCell.size());
    // A negative count gives a cell with no alternatives.
    for (int alternatives : pixmapsPerCell) m_cells.emplace_back(std::max(alternatives, 0));
}

MultiCellPixmapBuilder::MultiCellPixmapBuilder(std::size_t nrOfCells, const int* pixmapsPerCell)
    : MultiCellPixmapBuilder(nrOfCells, std::vector<int>(pixmapsPerCell, pixmapsPerCell + nrOfCells)) {}

void MultiCellPixmapBuilder::setCellPixmapNr(std::size_t cell, std::size_t alternative, const QPixmap& pixmap) {
    m_cells.at(cell).at(alternative) = pixmap;
}

QPixmap& MultiCellPixmapBuilder::getCellPixmapNr(std::size_t cell, std::size_t alternative) {
    return m_cells.at(cell).at(alternative);
}

MultiCellPixmap MultiCellPixmapBuilder::compose(const QSize& cellSize, const std::vector<std::size_t>& alternatives) {
    MultiCellPixmap icon(cellSize, static_cast<int>(m_cells.size()));
    // Cells without a chosen alternative stay transparent; choices beyond the last cell are
    // ignored.
    for (std::size_t cell = 0; cell < m_cells.size() && cell < alternatives.size(); ++cell)
        icon.setCellPixmap(static_cast<int>(cell), getCellPixmapNr(cell, alternatives[cell]));
    return icon;
}
