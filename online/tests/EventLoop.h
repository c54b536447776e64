#pragma once
// Helpers of the transport tests: running the event loop until something
// happened, and trusting the test server's certificate for a while.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

#include <functional>
#include <string>

namespace onlinetest {

// Processes events until the condition holds or the time is up; whether it holds.
inline bool runUntil(const std::function<bool()>& condition, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

// The certificate counts as one of a trusted authority while the object lives.
class TrustedCertificate {
public:
    explicit TrustedCertificate(const std::string& pemPath) : m_previous(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration configuration = m_previous;
        configuration.setCaCertificates(configuration.caCertificates() +
                                        QSslCertificate::fromPath(QString::fromStdString(pemPath)));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    ~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(m_previous); }

private:
    QSslConfiguration m_previous;
};

}  // namespace onlinetest
