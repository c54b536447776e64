#pragma once
// A pointer to an object that someone else may destroy at any time,
// typically a window the user closes, which turns null when that happens.
// The watched class derives from MonitoredObj of itself; each
// MonitoredObjPtr registers with the object it points to, and the object's
// destructor clears every registered pointer.
//
// Not thread-safe: objects and pointers live on one thread (the GUI's).

#include <list>

template <typename T>
class MonitoredObjPtr;

template <typename T>
class MonitoredObj {
public:
    MonitoredObj() = default;
    // A copy is another object: the pointers watch the original only.
    MonitoredObj(const MonitoredObj&) {}
    MonitoredObj& operator=(const MonitoredObj&) { return *this; }
    virtual ~MonitoredObj() {
        for (MonitoredObjPtr<T>* watcher : m_objPtrs) watcher->notifyObjDeleted();
    }

    void attachObjPtr(MonitoredObjPtr<T>* watcher) { m_objPtrs.push_back(watcher); }
    void detachObjPtr(MonitoredObjPtr<T>* watcher) { m_objPtrs.remove(watcher); }

private:
    // In the order of registration; not owned.
    std::list<MonitoredObjPtr<T>*> m_objPtrs;
};

template <typename T>
class MonitoredObjPtr {
public:
    MonitoredObjPtr(T* object = nullptr) : m_pObj(object) { attach(); }
    // The copy watches the same object and registers itself, so it is
    // cleared too when the object goes.
    MonitoredObjPtr(const MonitoredObjPtr& other) : m_pObj(other.m_pObj) { attach(); }
    virtual ~MonitoredObjPtr() { detach(); }

    virtual MonitoredObjPtr& operator=(const MonitoredObjPtr& other) {
        // Read first: `other` may be this pointer.
        T* object = other.m_pObj;
        detach();
        m_pObj = object;
        attach();
        return *this;
    }
    virtual MonitoredObjPtr& operator=(T* object) {
        detach();
        m_pObj = object;
        attach();
        return *this;
    }

    T* getPtr() { return m_pObj; }
    const T* getPtr() const { return m_pObj; }
    T* operator->() { return m_pObj; }
    const T* operator->() const { return m_pObj; }
    bool isAlive() const { return m_pObj != nullptr; }
    bool isNull() const { return m_pObj == nullptr; }

private:
    friend class MonitoredObj<T>;

    void attach() {
        if (m_pObj) static_cast<MonitoredObj<T>*>(m_pObj)->attachObjPtr(this);
    }
    void detach() {
        if (m_pObj) static_cast<MonitoredObj<T>*>(m_pObj)->detachObjPtr(this);
    }
    // The object is about to free its list; only its destructor calls this.
    void notifyObjDeleted() { m_pObj = nullptr; }

    T* m_pObj;
};
