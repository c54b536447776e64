/*
 * Gives the frame its object name and leaves the tree methods empty: building and clearing change
 * nothing, and getNodes appends to neither vector.
 */
#include "app/WindowLayout/InteraktiveDatenuebernahmeFrame.h"

InteraktiveDatenuebernahmeFrame::InteraktiveDatenuebernahmeFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("InteraktiveDatenuebernahmeFrame"));
}

InteraktiveDatenuebernahmeFrame::~InteraktiveDatenuebernahmeFrame() = default;

void InteraktiveDatenuebernahmeFrame::buildTree() {}

void InteraktiveDatenuebernahmeFrame::clearTree() {}

void InteraktiveDatenuebernahmeFrame::getNodes(std::vector<cRef<cTDLNode>>&, std::vector<cRef<cTDLNode>>&) const {}
