#pragma once
// The search field of the main window, shown in the menu bar's top-right
// corner. The program has no search yet: the field is a disabled line
// edit, so it promises nothing it cannot do.

#include <QLineEdit>

class SearchBarWidget : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchBarWidget(QWidget* parent);
};

// What the search-dialog command offers the menu factory: it takes the
// search field it works with. The menu factory hands a new field only to a
// command "ShowSearchDlg" that is one of these.
class SearchBarUser {
public:
    virtual ~SearchBarUser();
    virtual void setSearchBar(SearchBarWidget* searchBar) = 0;
};
