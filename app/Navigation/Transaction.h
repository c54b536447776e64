#pragma once
// A scope guard over a transaction of the navigation tree: every started
// transaction is ended exactly once, also when an exception leaves the
// scope; one never started is never ended.

template <class T>
class cTransaction {
public:
    explicit cTransaction(T tree, bool startNow = false) : m_tree(tree) {
        if (startNow) StartTransaction();
    }
    cTransaction(const cTransaction&) = delete;
    cTransaction& operator=(const cTransaction&) = delete;
    ~cTransaction() { EndTransaction(); }

    void StartTransaction() {
        if (m_started || !m_tree) return;
        m_tree->StartTransaction();
        m_started = true;
    }
    void EndTransaction() {
        if (!m_started) return;
        m_started = false;
        m_tree->EndTransaction();
    }

private:
    T m_tree;
    bool m_started = false;
};
