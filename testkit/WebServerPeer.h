#pragma once
// The local test web server (peers/webserver) as a test starts it: a child
// process on 127.0.0.1 with a free port, serving the files of a temporary
// folder, recording every request, ended when the object goes. With TLS it
// gets a certificate for 127.0.0.1 made by `openssl req` when it starts.

#include "testkit/TempDir.h"

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace testkit {

// One request as the server received it.
struct LoggedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The field's value, "" when there is none (names without regard to case).
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

class WebServerPeer {
public:
    explicit WebServerPeer(bool tls = false, const std::vector<std::string>& extraArguments = {});
    ~WebServerPeer();
    WebServerPeer(const WebServerPeer&) = delete;
    WebServerPeer& operator=(const WebServerPeer&) = delete;

    // False when the server did not come up (the reason is on stderr).
    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path (https with TLS).
    std::string url(const std::string& path) const;
    // Puts a file into the served folder.
    void serve(const std::string& name, const std::string& bytes) const;
    // The requests so far, oldest first.
    std::vector<LoggedRequest> requests() const;
    // The certificate the server presents (PEM), empty without TLS.
    std::string certificatePath() const { return m_certificate; }
    // The folder of the test server's own files.
    const TempDir& folder() const { return m_folder; }

private:
    TempDir m_folder;
    std::string m_certificate;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace testkit
