#pragma once
// A named background thread with a cooperative termination request. It is
// registered with JVXThreadManager from the moment its started()
// notification is handled in the thread that created it (the GUI thread)
// until its finished() notification is handled there, or until it is
// destroyed, whichever comes first: the manager never holds a thread that
// is gone.

#include <QThread>

#include <atomic>
#include <string>

class JVXThread : public QThread {
    Q_OBJECT

public:
    explicit JVXThread(const std::string& name, QObject* parent = nullptr);
    ~JVXThread() override;

    // Subclasses call this first, then do their work, looking at
    // terminationRequested() now and then.
    void run() override;

    // Asked from another thread; the request stays set.
    virtual void requestTermination();
    bool terminationRequested() const { return m_terminationRequested; }
    std::string getName() const { return m_name; }
    // The identifier of the thread running run(); null until it starts.
    Qt::HANDLE getThreadId() const { return m_threadId; }
    // Threads stop only by request.
    void kill() {}

protected slots:
    void slStart();
    void slEnd();

private:
    std::string m_name;
    std::atomic<bool> m_terminationRequested{false};
    std::atomic<Qt::HANDLE> m_threadId{nullptr};
};
