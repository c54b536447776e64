#pragma once
// Keeps a window's title equal to a text of the data model (the main
// window watches "/.System.Program.Caption"). The title follows each time
// the node turns clean, that is after the data model recomputed it; until
// then the window keeps the title it has.

#include "datamodel/model/DMNodeObserver.h"

class QWidget;

class CaptionNodeObserver : public DMSingleNodeObserverAdapter {
public:
    // Neither is owned; the window must outlive the observer.
    CaptionNodeObserver(QWidget* window, Node* node);

    // The node's text, or "No DM-Caption found!" when it holds none.
    void refreshCaption();

    void notifyClean(Node* node) override;

private:
    QWidget* m_window;
};
