#pragma once
// The record selection window: a navigator restricted to one repeated-record
// node (the node as single top row, its records and the new-record row),
// with "&Neu", "&Einfügen" and "&Schließen". Choosing a row goes there and
// closes the window; with [Navigation] "NavigateOnDblClk" not 0 only a
// double click closes it. Its place and size are kept under
// "SelectMultiDlgPos".

#include "app/Core/ConfigurationHandle.h"
#include "app/QtExtensions/JVXDialog.h"

class NavTree;
class QPushButton;
class QTreeWidgetItem;
class cNavMan;
class cTDLNode;

class SelectMultiDlg : public JVXDialog {
    Q_OBJECT

public:
    SelectMultiDlg(QWidget* parent, cNavMan* manager, cTDLNode* group);
    ~SelectMultiDlg() override;

    NavTree* tree() const { return m_tree; }

public slots:
    void onNew();
    void onInsert();
    void onClose();
    void onClicked(QTreeWidgetItem* item, int column);
    void onDoubleClicked(QTreeWidgetItem* item, int column);

private:
    void loadWindowLayout();
    void saveWindowLayout();

    cNavMan* m_manager;
    NavTree* m_tree;
    cReadHandle<long> m_navigateOnDoubleClick;
};
