#include "app/Navigation/TreeWalks.h"

bool True(cRef<cTDLNode>) { return true; }

bool VisibleAndAvailable(cRef<cTDLNode> node) { return node != nullptr && node->IsVisible() && node->IsAvailable(); }

bool Refresh(cRef<cTDLNode> node) { return node != nullptr && node->Refresh(); }

bool ResetOldData(cRef<cTDLNode> node) { return node != nullptr && node->ResetOldData(); }

void UpdateStates(cRef<cTDLNode> node) {
    if (node == nullptr) return;
    cTDLNodeInheritState sum;
    for (auto child = node->Begin(); child != node->End(); ++child) {
        const cTDLNode& c = **child;
        if (c.IsVisible() && c.IsAvailable() && !c.isVirtual()) sum.addInheritState(c.GetInheritState());
    }
    node->SetInheritedState(sum);
}
