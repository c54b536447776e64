#pragma once
// Icons composed of a row of equal cells, each filled from another picture:
// the navigator puts a visit state, a ready mark and a note mark side by
// side in one icon. The builder holds, per cell, the alternative pictures
// that may go there; a user composes one icon per combination and caches it.

#include <QPixmap>
#include <QSize>

#include <cstddef>
#include <vector>

class MultiCellPixmap : public QPixmap {
public:
    // cellCount cells of cellSize side by side, transparent.
    MultiCellPixmap(const QSize& cellSize, int cellCount);
    ~MultiCellPixmap() override = default;

    // Replaces the cell's pixels by the picture's, transparency included
    // (no blending). The picture is drawn at its own size. The cell must be
    // one of this pixmap's.
    void setCellPixmap(int cell, const QPixmap& pixmap);

    int cellCount() const { return m_cells; }

private:
    int m_cellWidth;
    int m_cellHeight;
    int m_cells;
};

class MultiCellPixmapBuilder {
public:
    // One count of alternatives per cell, all empty pictures at first.
    MultiCellPixmapBuilder(std::size_t nrOfCells, const std::vector<int>& pixmapsPerCell);
    MultiCellPixmapBuilder(std::size_t nrOfCells, const int* pixmapsPerCell);
    virtual ~MultiCellPixmapBuilder() = default;

    // Indices within the counts given at construction (std::out_of_range
    // otherwise).
    void setCellPixmapNr(std::size_t cell, std::size_t alternative, const QPixmap& pixmap);
    QPixmap& getCellPixmapNr(std::size_t cell, std::size_t alternative);

    // One icon of the chosen alternative per cell, cells of cellSize.
    MultiCellPixmap compose(const QSize& cellSize, const std::vector<std::size_t>& alternatives);

private:
    std::vector<std::vector<QPixmap>> m_cells;
};
