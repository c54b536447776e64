#pragma once
// The shared in-cell support of one kind of table cell: it paints a cell of
// its kind from the cell's control and makes the editor widget that is
// placed over the current cell while it is edited. One helper per kind
// serves every table of the program; the dialog window installs them.

class ADL_Control;
class QPainter;
class QPalette;
class UI_Control;

class TableCellHelperInterface {
public:
    virtual ~TableCellHelperInterface() = default;
    // Paints the cell's content; the painter's origin is the cell's
    // top-left corner, the cell is width x height pixels. cell is not null.
    virtual void paintCell(int width, int height, QPainter* painter, const QPalette& palette, ADL_Control* cell) = 0;
    // A new editor for the cell with `parent` (the table widget) as its
    // parent control; the item view owns its widget. cell is not null.
    virtual UI_Control* createEditor(UI_Control* parent, ADL_Control* cell) = 0;
};
