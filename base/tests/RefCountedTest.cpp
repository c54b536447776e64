/*
 * Tests cRef and cRefCounted: counting owners, destroying exactly once at the last release,
 * assignments that release the old object, taking a reference during destruction, one count shared
 * through virtual inheritance, derived-to-base conversion and ordering in std::set. It also covers
 * references to DeclaredOnly made here and handled by helper functions that see only its
 * declaration. Each counted class increments a test-owned int in its destructor, so tests can see
 * exactly how many objects died and when.
 */
#include "base/RefCounted.h"

#include "RefCountedDeclaredOnly.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// Defined here, where the references are made; the helpers only declare it.
class DeclaredOnly : public cRefCounted {
public:
    explicit DeclaredOnly(int& destroyed) : m_destroyed(destroyed) {}
    ~DeclaredOnly() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

namespace {

// Counts its destructions in a counter owned by the test.
class Tracked : public cRefCounted {
public:
    explicit Tracked(int& destroyed) : m_destroyed(destroyed) {}
    ~Tracked() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// Reached along two inheritance paths; must still have one count.
class Strategy : public virtual cRefCounted {};
class Filter : public virtual cRefCounted {};
class Both : public Strategy, public Filter {
public:
    explicit Both(int& destroyed) : m_destroyed(destroyed) {}
    ~Both() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST(RefCounted, EmptyReferenceCopiesAssignsAndDies)
{
    cRef<Tracked> empty;
    cRef<Tracked> copy(empty);
    cRef<Tracked> assigned;
    assigned = empty;
    EXPECT_EQ(copy.GetPtr(), nullptr);
    EXPECT_EQ(assigned.GetPtr(), nullptr);
    EXPECT_TRUE(assigned == empty);
}

TEST(RefCounted, CountsOwnersAndDestroysOnce)
{
    int destroyed = 0;
    Tracked* object = new Tracked(destroyed);
    // A new object starts at 0, and each cRef raises the count, the copy `c` included. When all
    // three leave scope the count reaches zero and the object is destroyed once.
    EXPECT_EQ(object->GetRefCount(), 0);
    {
        cRef<Tracked> a(object);
        cRef<Tracked> b(object);
        EXPECT_EQ(object->GetRefCount(), 2);
        {
            cRef<Tracked> c(a);
            EXPECT_EQ(object->GetRefCount(), 3);
        }
        EXPECT_EQ(object->GetRefCount(), 2);
        EXPECT_TRUE(a == b);
        EXPECT_TRUE(a == object);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCounted, SelfAndSameObjectAssignmentKeepCount)
{
    int destroyed = 0;
    Tracked* object = new Tracked(destroyed);
    cRef<Tracked> a(object);
    cRef<Tracked> b(object);
    cRef<Tracked>& alias = a;
    a = alias;
    // Assigning a reference to itself, or to another reference to the same object, leaves the
    // count at 2 and destroys nothing.
    a = b;
    EXPECT_EQ(object->GetRefCount(), 2);
    EXPECT_EQ(destroyed, 0);
}

TEST(RefCounted, AssignmentReleasesOldAndTakesNew)
{
    int destroyedA = 0;
    int destroyedB = 0;
    cRef<Tracked> a(new Tracked(destroyedA));
    cRef<Tracked> b(new Tracked(destroyedB));
    // `a` held the only reference to its object, so the assignment destroys it while b's object
    // gains a second owner.
    a = b;
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(destroyedB, 0);
    EXPECT_EQ(b->GetRefCount(), 2);
    EXPECT_TRUE(a == b);
}

TEST(RefCounted, LastReleaseEmptiesTheReference)
{
    int destroyed = 0;
    cRef<Tracked> a(new Tracked(destroyed));
    // Releasing the last reference by hand destroys the object and leaves the reference null.
    a.DecRef();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(a.GetPtr(), nullptr);
}

// A node whose successor may hold the only reference to the node after it.
class Node : public cRefCounted {
public:
    explicit Node(int& destroyed) : m_destroyed(destroyed) {}
    ~Node() override { ++m_destroyed; }
    cRef<Node> m_next;

private:
    int& m_destroyed;
};

TEST(RefCounted, AssigningFromAMemberOfTheReleasedObjectIsSafe)
{
    int destroyed = 0;
    cRef<Node> head(new Node(destroyed));
    head->m_next = cRef<Node>(new Node(destroyed));
    Node* second = head->m_next.GetPtr();
    // The first node dies during this assignment and takes `m_next` with it.
    head = head->m_next;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(head.GetPtr(), second);
    // After the first node died, `head` is the only owner of the second node.
    EXPECT_EQ(second->GetRefCount(), 1);
}

// Hands itself to a reference while it is being destroyed.
class Reentrant : public cRefCounted {
public:
    explicit Reentrant(int& destroyed) : m_destroyed(destroyed) {}
    ~Reentrant() override
    {
        ++m_destroyed;
        EXPECT_TRUE(IsBeingDeleted());
        // The reference made from `this` inside the destructor is released as the destructor ends,
        // and destroyed staying at 1 shows that release does not destroy the object a second time.
        cRef<Reentrant> self(this);
    }

private:
    int& m_destroyed;
};

TEST(RefCounted, ReleaseDuringDestructionDoesNotDestroyAgain)
{
    int destroyed = 0;
    {
        cRef<Reentrant> r(new Reentrant(destroyed));
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCounted, VirtualBaseHasOneCount)
{
    int destroyed = 0;
    Both* object = new Both(destroyed);
    {
        cRef<Strategy> asStrategy(object);
        cRef<Filter> asFilter(object);
        // Both references reach the single virtual cRefCounted base, so they raise the same count
        // to 2, and the object dies once.
        EXPECT_EQ(object->GetRefCount(), 2);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCounted, DerivedReferenceConvertsToBase)
{
    int destroyed = 0;
    cRef<Both> derived(new Both(destroyed));
    {
        // Converting to a base reference adds an owner; leaving the scope takes it away again.
        cRef<Strategy> base(derived);
        EXPECT_EQ(derived->GetRefCount(), 2);
    }
    EXPECT_EQ(derived->GetRefCount(), 1);
}

TEST(RefCounted, SetIteratesInAddressOrder)
{
    int destroyed = 0;
    std::vector<cRef<Tracked>> owners;
    std::set<cRef<Tracked>> ordered;
    for (int i = 0; i < 5; ++i) {
        owners.emplace_back(new Tracked(destroyed));
        ordered.insert(owners.back());
    }
    // Reinserting the first reference is a duplicate, so the set keeps 5 elements.
    ordered.insert(owners.front());
    ASSERT_EQ(ordered.size(), 5u);
    const Tracked* previous = nullptr;
    for (const auto& ref : ordered) {
        if (previous) {
            // Each element's address must be strictly greater than the one before under std::less.
            EXPECT_TRUE(std::less<const Tracked*>()(previous, ref.GetPtr()));
        }
        previous = ref.GetPtr();
    }
}

TEST(RefCounted, ReferencesToADeclaredOnlyClassCountWhereItIsUnknown)
{
    int destroyed = 0;
    EXPECT_EQ(declaredonly::none().GetPtr(), nullptr);
    {
        cRef<DeclaredOnly> first(new DeclaredOnly(destroyed));
        declaredonly::keep(first);
        // The holder in the helper file keeps its own copy, so the count is 2.
        EXPECT_EQ(first->GetRefCount(), 2);
        EXPECT_TRUE(declaredonly::kept() == first);

        cRef<DeclaredOnly> second(new DeclaredOnly(destroyed));
        declaredonly::replaceKeptWith(second);
        EXPECT_EQ(first->GetRefCount(), 1);
        // Replacing the holder's reference releases the first object down to 1 and gives the
        // second object a second owner.
        EXPECT_EQ(second->GetRefCount(), 2);
    }
    // The holder's reference is the last one to the second object.
    EXPECT_EQ(destroyed, 1);
    declaredonly::forget();
    // forget releases the holder's reference, the last one to the second object, which is then
    // destroyed.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(declaredonly::kept().GetPtr(), nullptr);
}

}  // namespace
