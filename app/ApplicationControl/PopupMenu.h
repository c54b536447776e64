#pragma once
// The drop-down menu of every menu and submenu built from an action
// structure. Its entries are the QActions of action items; each time it is
// about to open it brings them up to date from their items: an entry whose
// command was not registered when it was built is bound now (its data, the
// negated id until then, turns positive, so it is bound once); an entry
// whose item is invisible is hidden with its last states; the others show
// the item's caption (an empty caption hides them), are enabled exactly
// when the item is executable, and are checked when the item's state is 0.
// Separators stay as they are. Entries whose item cannot be found are left
// unchanged.

#include <QMenu>

class PopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit PopupMenu(QWidget* parent);

public slots:
    void evShowPopup();
};
