#pragma once
// The nodes a command list works on: entry 0 is the base into which the
// list loads, entries 1 to 31 are the nodes pushed by its commands. The
// current node is the top entry.

#include <cstdint>

class Node;

class DMNodeStack {
public:
    static constexpr std::uint16_t kSize = 32;

    // Makes the node the base and forgets everything pushed.
    void setBase(Node* node);
    // False for null or when 31 nodes are pushed already.
    bool push(Node* node);
    // The node popped; null when only the base is left, which stays.
    Node* pop();
    Node* current() const { return m_nodes[m_count]; }
    // Nodes pushed above the base.
    std::uint16_t count() const { return m_count; }

private:
    Node* m_nodes[kSize] = {};
    std::uint16_t m_count = 0;
};
