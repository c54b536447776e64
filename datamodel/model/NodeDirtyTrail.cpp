#include "datamodel/model/NodeDirtyTrail.h"

#include <unordered_set>

namespace {
// The tree is used by one thread; the trail holds addresses only to
// compare them and never follows them.
std::unordered_set<const Node*> s_trail;
const Node* s_last = nullptr;
}  // namespace

namespace NodeDirtyTrail {

void enter(Node* node) {
    if (node != s_last || s_last == nullptr) {
        s_trail.clear();
        s_trail.insert(node);
    }
    s_last = nullptr;
}

bool admits(const Node* node) { return s_trail.count(node) == 0; }

Node* handOut(Node* node) {
    s_trail.insert(node);
    s_last = node;
    return node;
}

}  // namespace NodeDirtyTrail
