#pragma once
// The frame beside the guide during an interactive data take-over: the
// topics that brought data from the earlier year, each with a tick for
// whether its data is kept. The take-over commands fill it from the
// navigation tree when the take-over starts, empty it when it ends, and
// collect the ticked and unticked topics.
//
// The tree is not built yet: the frame lists no topic, so a take-over
// keeps every topic's data. GUI thread only.

#include "app/Navigation/TDLNode.h"
#include "base/RefCounted.h"

#include <QFrame>

#include <vector>

class InteraktiveDatenuebernahmeFrame : public QFrame {
    Q_OBJECT

public:
    explicit InteraktiveDatenuebernahmeFrame(QWidget* parent);
    ~InteraktiveDatenuebernahmeFrame() override;

    // The take-over areas of the navigation tree.
    virtual void buildTree();
    virtual void clearTree();
    // Appends each listed topic to the ticked or the unticked ones.
    virtual void getNodes(std::vector<cRef<cTDLNode>>& ticked, std::vector<cRef<cTDLNode>>& unticked) const;
};
