#pragma once
// Idle cleaning walks down from a dirty node through findDirtySubNode, one
// call per step. Where dependencies form a cycle (an expression reading the
// record that holds it, two expressions reading each other) that walk would
// go round for ever. The trail remembers the nodes handed out during the
// current descent, so a node already on it is not handed out again; the
// walk then stops at the node it is on, whose own cleaning ends the cycle.

class Node;

namespace NodeDirtyTrail {

// Called by findDirtySubNode on entry: continues the descent when the node
// is the one handed out last, else starts a new one at this node.
void enter(Node* node);
// Whether the node may be handed out (it is not on the trail yet).
bool admits(const Node* node);
// Records the node as handed out and returns it.
Node* handOut(Node* node);

}  // namespace NodeDirtyTrail
