#pragma once
// Anything a host can watch: observers are attached and detached, and the
// observable tells them about dirtiness, cleaning, structure changes and
// its own deletion. A node never watched keeps a single null pointer, so
// the hundreds of thousands of unobserved nodes of a tax case stay small.

#include <cstddef>
#include <vector>

class Node;
class DMNodeObserver;

class DMObservableNode {
public:
    virtual ~DMObservableNode() = default;
    // An observer may be attached more than once; it is then told twice.
    virtual void attach(DMNodeObserver* observer) = 0;
    // Removes every entry of the observer.
    virtual void detach(DMNodeObserver* observer) = 0;
};

class DMObservableNodeImplementation : public DMObservableNode {
public:
    DMObservableNodeImplementation() = default;
    // Observers belong to the observed object, not to a copy of it.
    DMObservableNodeImplementation(const DMObservableNodeImplementation&) = delete;
    DMObservableNodeImplementation& operator=(const DMObservableNodeImplementation&) = delete;
    ~DMObservableNodeImplementation() override;

    void attach(DMNodeObserver* observer) override;
    void detach(DMNodeObserver* observer) override;
    virtual void notifyDirty(Node* node);
    virtual void notifyClean(Node* node);
    // True when one of this object's observers handled the change.
    virtual bool notifyStructureChanged(Node* node);
    // Each observer is removed, then told once; no observer is left.
    virtual void notifyDelete(Node* node);
    virtual std::size_t numberOfConnectedObservers() const;

protected:
    // Observers in attach order; null until the first one is attached.
    std::vector<DMNodeObserver*>* m_pObservers = nullptr;
};
