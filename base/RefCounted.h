#pragma once
// Intrusive reference counting: a shared object carries its own use count in
// a cRefCounted base and is held through cRef<T>. The object is destroyed by
// the release that takes the count from 1 to 0. Counts are plain integers; an
// object and its references belong to one thread at a time.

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

template <class T>
class cRef {
public:
    cRef(T* p = nullptr) : m_pObject(p) { IncRef(); }
    cRef(const cRef& other) : m_pObject(other.m_pObject) { IncRef(); }
    // A reference to a derived object converts to one to its base.
    template <class U>
    cRef(const cRef<U>& other) : m_pObject(other.m_pObject) { IncRef(); }
    virtual ~cRef() { DecRef(); }

    cRef& operator=(const cRef& other)
    {
        if (m_pObject != other.m_pObject) {
            // Hold the new object before letting the old one go: releasing
            // the old object may destroy whatever owns `other`.
            T* const pNew = other.m_pObject;
            cRef keep(pNew);
            DecRef();
            m_pObject = pNew;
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
        if (m_pObject)
            ++counted()->m_nRefCount;
    }

    virtual void DecRef()
    {
        if (!m_pObject || counted()->m_bBeingDeleted)
            return;
        cRefCounted* const pCounted = counted();
        // Forget the object before the last release destroys it: its
        // destructor may release the owner of this very reference.
        if (pCounted->m_nRefCount == 1)
            m_pObject = nullptr;
        cRefCounted::Release(pCounted);
    }

private:
    template <class U> friend class cRef;

    cRefCounted* counted() const { return const_cast<cRefCounted*>(static_cast<const cRefCounted*>(m_pObject)); }

    T* m_pObject;
};

// Ordered containers of references sort by the objects' addresses.
template <class T>
bool operator<(const cRef<T>& a, const cRef<T>& b)
{
    return std::less<const T*>()(a.GetPtr(), b.GetPtr());
}
