#pragma once
// Turns changes anywhere in the tax data into the deferred work after
// them. The first change (of a value or of the structure: records added or
// removed) since the data was last clean asks the application for the idle
// command "RefreshDMIdle", which recomputes the data model; when the root
// turns clean again, the save command's state is refreshed and the
// navigator's tree with "RefreshNavTree" when that command is registered.
// The navigation manager attaches one to the root of each loaded file.

#include "datamodel/model/DMNodeObserver.h"

class DMRootNodeObserver : public DMSingleNodeObserverAdapter {
public:
    explicit DMRootNodeObserver(Node* root);

    void notifyDirty(Node* node) override;
    bool notifyStructureChanged(Node* node) override;
    void notifyClean(Node* node) override;

    // Tells the observers of "FileSave" that its state may have changed.
    void notifyToolbar();

private:
    void queueRefresh();

    bool m_refreshQueued = false;
};
