#pragma once
// The seven in-cell helpers: each paints the cells of its kind and makes
// the editor placed over the current cell. Kinds whose own editor widget
// is not there yet are edited in the line editor, which commits the same
// text through the cell.

#include "app/DialogSystem/UI/TableStyles.h"
#include "app/DialogSystem/kinds/TableCellHelperInterface.h"

#include <memory>

// Text, number, date and date-range cells: the text in the cell.
class TableCellHelperTextCtrl : public TableCellHelperInterface {
public:
    void paintCell(int width, int height, QPainter* painter, const QPalette& palette, ADL_Control* cell) override;

protected:
    // The alignment of a cell whose control sets none.
    virtual int defaultAlignment() const;
};

class TableCellHelperEditLineCtrl : public TableCellHelperTextCtrl {
public:
    UI_Control* createEditor(UI_Control* parent, ADL_Control* cell) override;
};

class TableCellHelperEditNumCtrl : public TableCellHelperTextCtrl {
public:
    UI_Control* createEditor(UI_Control* parent, ADL_Control* cell) override;

protected:
    int defaultAlignment() const override;
};

class TableCellHelperEditDateCtrl : public TableCellHelperTextCtrl {
public:
    UI_Control* createEditor(UI_Control* parent, ADL_Control* cell) override;
};

class TableCellHelperEditDateRangeCtrl : public TableCellHelperTextCtrl {
public:
    UI_Control* createEditor(UI_Control* parent, ADL_Control* cell) override;
};

class TableCellHelperComboBoxCtrl : public TableCellHelperInterface {
public:
    void paintCell(int width, int height, QPainter* painter, const QPalette& palette, ADL_Control* cell) override;
    UI_Control* createEditor(UI_Control* parent, ADL_Control* cell) override;
};

class TableCellHelperCheckBoxCtrl : public TableCellHelperInterface {
public:
    TableCellHelperCheckBoxCtrl();
    ~TableCellHelperCheckBoxCtrl() override;
    void paintCell(int width, int height, QPainter* painter, const QPalette& palette, ADL_Control* cell) override;
    UI_Control* createEditor(UI_Control* parent, ADL_Control* cell) override;
    TableCheckBoxStyle* style() const { return m_style.get(); }

private:
    std::unique_ptr<TableCheckBoxStyle> m_style;
};

class TableCellHelperButtonCtrl : public TableCellHelperInterface {
public:
    void paintCell(int width, int height, QPainter* painter, const QPalette& palette, ADL_Control* cell) override;
    UI_Control* createEditor(UI_Control* parent, ADL_Control* cell) override;
};

namespace TableCellHelpers {
// Installs one helper of each kind (line, number, check box, button, combo
// box, date, date range) and removes them again.
void install();
void remove();
}  // namespace TableCellHelpers
