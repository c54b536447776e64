#pragma once
// Shared setting values: a cBody holds one value, and every handle on the
// body sees what any of them assigns into it. The settings cache keeps one
// writable cHandle per section and key and gives its callers read-only
// cReadHandles on the same body, so a caller holding one always shows the
// latest value read or written through the cache.

#include "base/RefCounted.h"

#include <string>

template <class T>
class cBody : public virtual cRefCounted {
public:
    T m_value{};
};

// The writable handle: assigning a value changes the shared body.
template <class T>
class cHandle {
public:
    cHandle() : m_body(new cBody<T>) {}
    explicit cHandle(const cRef<cBody<T>>& body) : m_body(body) {}
    cHandle(const cHandle& other) = default;

    // Copies the other handle's value; the two bodies stay distinct.
    cHandle& operator=(const cHandle& other)
    {
        m_body->m_value = other.Value();
        return *this;
    }
    // Every handle on this body sees the new value.
    cHandle& operator=(const T& value)
    {
        m_body->m_value = value;
        return *this;
    }

    T& Value() { return m_body->m_value; }
    const T& Value() const { return m_body->m_value; }
    operator T&() { return Value(); }
    operator T() const { return Value(); }

    // A handle on a new body holding a copy of the value.
    cHandle Clone() const
    {
        cHandle copy;
        copy = Value();
        return copy;
    }
    // Drops this handle's body and shares the other's.
    void Refer(const cHandle& other) { m_body = other.m_body; }

private:
    template <class U> friend class cReadHandle;
    cRef<cBody<T>> m_body;
};

// The read-only handle the settings cache hands out.
template <class T>
class cReadHandle {
public:
    cReadHandle(const cHandle<T>& handle) : m_body(handle.m_body) {}

    T Value() const { return m_body->m_value; }
    operator T() const { return Value(); }

    // A snapshot: a handle on a new body that no longer follows changes.
    cReadHandle Clone() const
    {
        cHandle<T> copy;
        copy = Value();
        return cReadHandle(copy);
    }
    void Refer(const cReadHandle& other) { m_body = other.m_body; }
    void Refer(const cHandle<T>& other) { m_body = other.m_body; }

private:
    cRef<cBody<T>> m_body;
};
