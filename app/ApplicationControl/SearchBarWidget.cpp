/*
 * Sets the field's object name, placeholder and disabled state, and defines the search-bar
 * interface's destructor.
 */
#include "app/ApplicationControl/SearchBarWidget.h"

SearchBarWidget::SearchBarWidget(QWidget* parent) : QLineEdit(parent) {
    setObjectName("SearchBarWidget");
    setPlaceholderText("Suchen");
    setEnabled(false);
}

SearchBarUser::~SearchBarUser() = default;
