#pragma once
// Intrusive reference counting: a shared object carries its own use count in
// a cRefCounted base and is held through cRef<T>. The object is destroyed by
// the release that takes the count from 1 to 0. Counts are plain integers; an
// object and its references belong to one thread at a time.

#include <cstddef>
#include <cstdint>
#include <functional>

class cRefCounted {
public:
    cRefCounted() = default;
    // A copy is a new object: it has no owners yet.
    cRefCounted(const cRefCounted&) {}
    cRefCounted& operator=(const cRefCounted&) { return *this; }
    virtual ~cRefCounted() = default;

    std::int32_t GetRefCount() const { return m_nRefCount; }
    bool IsBeingDeleted() const { return m_bBeingDeleted; }

private:
    template <class T> friend class cRef;

    // Takes one use away and destroys the object when it was the last.
    static void Release(cRefCounted* object);

    bool m_bBeingDeleted = false;
    std::int32_t m_nRefCount = 0;
};

// A reference keeps the object's count beside its typed pointer, so a
// reference to a class that is only declared (an interface naming a node of
// a subsystem built higher up) can be held, copied and released where the
// class is not known; only making one from a raw pointer needs the class.
template <class T>
class cRef {
public:
    cRef() = default;
    cRef(std::nullptr_t) {}
    cRef(T* p) : m_pObject(p), m_pCounted(p) { IncRef(); }
    cRef(const cRef& other) : m_pObject(other.m_pObject), m_pCounted(other.m_pCounted) { IncRef(); }
    // A reference to a derived object converts to one to its base.
    template <class U>
    cRef(const cRef<U>& other) : m_pObject(other.m_pObject), m_pCounted(other.m_pCounted) { IncRef(); }
    virtual ~cRef() { DecRef(); }

    cRef& operator=(const cRef& other)
    {
        if (m_pObject != other.m_pObject) {
            // Hold the new object before letting the old one go: releasing
            // the old object may destroy whatever owns `other`.
            cRef keep(other);
            DecRef();
            m_pObject = keep.m_pObject;
            m_pCounted = keep.m_pCounted;
            IncRef();
        }
        return *this;
    }

    T* operator->() { return m_pObject; }
    const T* operator->() const { return m_pObject; }
    T& operator*() { return *m_pObject; }
    const T& operator*() const { return *m_pObject; }
    T* GetPtr() { return m_pObject; }
    const T* GetPtr() const { return m_pObject; }

    bool operator==(const cRef& other) const { return m_pObject == other.m_pObject; }
    bool operator!=(const cRef& other) const { return m_pObject != other.m_pObject; }
    bool operator==(const T* p) const { return m_pObject == p; }
    bool operator!=(const T* p) const { return m_pObject != p; }

    virtual void IncRef()
    {
        if (m_pCounted)
            ++m_pCounted->m_nRefCount;
    }

    virtual void DecRef()
    {
        if (!m_pCounted || m_pCounted->m_bBeingDeleted)
            return;
        cRefCounted* const pCounted = m_pCounted;
        // Forget the object before the last release destroys it: its
        // destructor may release the owner of this very reference.
        if (pCounted->m_nRefCount == 1) {
            m_pObject = nullptr;
            m_pCounted = nullptr;
        }
        cRefCounted::Release(pCounted);
    }

private:
    template <class U> friend class cRef;

    T* m_pObject = nullptr;
    // The same object seen as its (one) counted base.
    cRefCounted* m_pCounted = nullptr;
};

// Ordered containers of references sort by the objects' addresses.
template <class T>
bool operator<(const cRef<T>& a, const cRef<T>& b)
{
    return std::less<const T*>()(a.GetPtr(), b.GetPtr());
}
