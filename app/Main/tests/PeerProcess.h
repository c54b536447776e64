#pragma once
// The peer program (taxdoc_peer) as another running instance: started on
// the fixture's installation with a command, it reports line by line and
// waits for the test to release or kill it.

#include <QProcess>
#include <QStringList>

#include <cstdlib>
#include <string>
#include <vector>

namespace doctest {

class PeerProcess {
public:
    PeerProcess(const std::string& programFolder, const std::vector<std::string>& arguments) {
        const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
        QStringList list{QString::fromStdString(programFolder)};
        for (const std::string& argument : arguments) list << QString::fromStdString(argument);
        m_process.start(QString::fromStdString(std::string(binaries ? binaries : ".") + "/taxdoc_peer"), list);
    }
    ~PeerProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The next line it reports (without its line end); empty when it ended
    // or said nothing for the time.
    std::string nextLine(int timeoutMs = 20000) {
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(timeoutMs)) {
                if (!m_process.canReadLine()) {
                    const QByteArray rest = m_process.readAll();
                    return rest.toStdString();
                }
            }
        }
        QByteArray line = m_process.readLine();
        if (line.endsWith('\n')) line.chop(1);
        return line.toStdString();
    }
    // Every line until it ends.
    std::vector<std::string> remainingLines(int timeoutMs = 20000) {
        m_process.waitForFinished(timeoutMs);
        std::vector<std::string> lines;
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) lines.push_back(line.toStdString());
        return lines;
    }
    // Lets it end as a program ends.
    int release(int timeoutMs = 20000) {
        m_process.write("\n");
        m_process.closeWriteChannel();
        return finish(timeoutMs);
    }
    // Ends it at once, as a crash would.
    void kill() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // The exit code once it ended by itself; -1 otherwise.
    int finish(int timeoutMs = 20000) {
        if (!m_process.waitForFinished(timeoutMs) && m_process.state() != QProcess::NotRunning) return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    std::string errors() { return m_process.readAllStandardError().toStdString(); }
    long long pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

}  // namespace doctest
