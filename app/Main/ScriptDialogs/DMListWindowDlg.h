#pragma once
// The list window of scripts: an explanatory text above a list of choices,
// "OK" and "Abbrechen". OK is enabled exactly while a row is selected; a
// double click on a row chooses it. The window opens where the user left
// it last (settings section "DMListWindowPos"), the first time below the
// middle of its parent.

#include "app/QtExtensions/JVXDialog.h"

#include <string>

class DataType;
class QPushButton;
class QTreeWidget;

class DMListWindowDlg : public JVXDialog {
    Q_OBJECT

public:
    // `items`: element i of a CONTAINER (from 1) is row i, shown as its
    // text; anything else leaves the list empty. The row `startChoice` is
    // selected when it exists.
    DMListWindowDlg(const std::string& caption, const std::string& text, const DataType& items, long startChoice,
                    QWidget* parent);
    // Saves the place and size.
    ~DMListWindowDlg() override;

    // The number of the chosen element, or -1.
    int chosenIndex() const { return m_chosenIndex; }

public slots:
    // Chooses the selected row; without one the dialog is rejected.
    void accept() override;

private:
    void updateOkButton();

    QTreeWidget* m_pTwItems;
    QPushButton* m_pBtnOK;
    QPushButton* m_pBtnClose;
    int m_chosenIndex = -1;
};
