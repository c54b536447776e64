#pragma once
// The background threads of the filing: loading the plug-in at start-up,
// and sending (which may ask the user for the PIN from its worker thread),
// and the transaction guard of the filing commands.

#include "app/QtExtensions/JVXThread.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <string>

class Elster;

class LoadElsterBackgroundThread : public JVXThread {
    Q_OBJECT
public:
    explicit LoadElsterBackgroundThread(Elster* elster);
    void run() override;

private:
    Elster* m_elster;
};

// Not registered with the thread manager. While it exists its PIN
// callback is the plug-in's: the worker waits while the GUI thread asks.
class SendAndPrintBackgroundThread : public QThread {
    Q_OBJECT
public:
    SendAndPrintBackgroundThread(Elster* elster, const std::string& request);
    // Unregisters the PIN callback only while it is still the current one,
    // so a newer send keeps its own.
    ~SendAndPrintBackgroundThread() override;

    void run() override;
    static std::string getPinCallback(int);
    std::string getPin();
    void setPin(const std::string& pin) { m_pin = pin; }
    std::string getResult() const { return m_result; }
    static SendAndPrintBackgroundThread* current();

signals:
    QString pinRequired();

private:
    Elster* m_elster;
    std::string m_request;
    std::string m_result;
    std::string m_pin;
};

// Keeps the plug-in loaded and connected while it is active.
class ElsterTransaction {
public:
    ElsterTransaction();
    virtual ~ElsterTransaction();
    bool start();
    void end();
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
};
