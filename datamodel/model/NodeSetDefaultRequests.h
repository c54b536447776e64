#pragma once
// Marks that a tree or a table row is being built. Only the outermost
// builder gives what it built its default values: a row made while a whole
// schema loads gets them from the root's setDefault at the end.

class DMSchemaContext;

class NodeSetDefaultRequests {
public:
    explicit NodeSetDefaultRequests(DMSchemaContext& context);
    ~NodeSetDefaultRequests();
    NodeSetDefaultRequests(const NodeSetDefaultRequests&) = delete;
    NodeSetDefaultRequests& operator=(const NodeSetDefaultRequests&) = delete;

    // True for the outermost request.
    explicit operator bool() const;

private:
    DMSchemaContext& m_context;
};
