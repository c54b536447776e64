/*
 * Starts the test web server as a child process. It runs inside a TempDir with a "root" folder it
 * serves and a "log" folder where it leaves one file per request; requests() reads those files
 * back as LoggedRequest values. With TLS, the constructor first runs openssl to make a self-signed
 * certificate and key. The server's first stdout line must be "port <n>", and running() depends on
 * reading it. The destructor kills and reaps the child.
 */
#include "testkit/WebServerPeer.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testkit {

namespace {

// Applied to each poll while waiting for the port line, so a slow start may take several such
// waits.
const int kStartTimeoutMs = 20000;

std::string binDir() {
    const char* dir = std::getenv("JVX_TEST_BIN_DIR");
    // Without the variable, the server program is looked up in the current folder.
    return dir ? dir : ".";
}

bool sameName(const std::string& a, const std::string& b) {
    // Compares byte by byte without regard to case, so "Content-Type" matches "content-type".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Runs a program to its end; true when it exited with 0.
bool runToEnd(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The helper's output is discarded; exit code 127 reports an exec that failed.
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        // execvp searches PATH, so "openssl" needs no folder.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A failed fork, a nonzero exit or death by a signal all give false.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads "port <n>" from the server's first line.
int readPort(int fd) {
    std::string line;
    pollfd wait{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos) {
        // A timeout or poll error gives -1; the reads collect until a line feed arrives, since the
        // line may come in pieces.
        if (poll(&wait, 1, kStartTimeoutMs) <= 0) return -1;
        char buffer[64];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return -1;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    // Only a line starting with "port " counts: "port 8080\n" gives 8080, and bytes after the
    // first line are ignored.
    return line.compare(0, 5, "port ") == 0 ? std::atoi(line.c_str() + 5) : -1;
}

}  // namespace

std::string LoggedRequest::header(const std::string& name) const {
    // When a name repeats, the first field wins.
    for (const auto& field : headers)
        if (sameName(field.first, name)) return field.second;
    return std::string();
}

bool LoggedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& field) { return sameName(field.first, name); });
}

WebServerPeer::WebServerPeer(bool tls, const std::vector<std::string>& extraArguments) {
    // Both folders must exist before the server is started with them.
    std::filesystem::create_directories(m_folder.file("root"));
    std::filesystem::create_directories(m_folder.file("log"));
    std::vector<std::string> arguments = {binDir() + "/webserver", "--root", m_folder.file("root"), "--log",
                                          m_folder.file("log")};
    if (tls) {
        m_certificate = m_folder.file("server.pem");
        const std::string key = m_folder.file("server.key");
        if (!runToEnd({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out",
                       m_certificate})) {
            std::fprintf(stderr, "WebServerPeer: openssl req failed\n");
            // Returning here leaves m_pid at -1 and m_port at 0, so running() is false and the
            // destructor kills nothing.
            return;
        }
        arguments.insert(arguments.end(), {"--cert", m_certificate, "--key", key});
    }
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());

    int output[2];
    // A failed pipe likewise leaves the peer not running.
    if (pipe(output) != 0) return;
    std::vector<char*> argv;
    // The argv pointers point into arguments, which stay alive in the parent and are copied into
    // the child by fork.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        // A test that crashes takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Only stdout goes to the pipe; the server's stderr stays the test's.
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Closing the parent's write end lets read return 0 when the child exits without printing,
    // instead of waiting for the timeout.
    close(output[1]);
    // A failed fork (-1) skips the wait and marks the start as failed.
    m_port = m_pid > 0 ? readPort(output[0]) : -1;
    close(output[0]);
    if (m_port <= 0) std::fprintf(stderr, "WebServerPeer: %s did not start\n", arguments[0].c_str());
}

WebServerPeer::~WebServerPeer() {
    // Nothing was started, so there is nothing to kill or reap.
    if (m_pid <= 0) return;
    // SIGKILL followed by waitpid reaps the child, so no zombie remains.
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

std::string WebServerPeer::url(const std::string& path) const {
    // The scheme depends only on whether a certificate path was set.
    return std::string(m_certificate.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

void WebServerPeer::serve(const std::string& name, const std::string& bytes) const {
    // Names are relative to the served folder; sub folders are created by write.
    m_folder.write("root/" + name, bytes);
}

std::vector<LoggedRequest> WebServerPeer::requests() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.file("log")))
        files.push_back(entry.path().string());
    // The order comes from the log file names alone, sorted as strings.
    std::sort(files.begin(), files.end());
    std::vector<LoggedRequest> requests;
    for (const std::string& file : files) {
        const std::string text = readFile(file);
        LoggedRequest request;
        // Each log reads "METHOD target", then "Name: value" lines up to an empty line, then the
        // body.
        std::size_t at = text.find('\n');
        const std::string line = text.substr(0, at);
        const std::size_t blank = line.find(' ');
        request.method = line.substr(0, blank);
        // Only the first space splits, so "GET /a b" gives method "GET" and target "/a b".
        request.target = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        // Stops at an empty line (two line feeds in a row) or at the end of the text.
        while (at != std::string::npos && at + 1 < text.size() && text[at + 1] != '\n') {
            const std::size_t end = text.find('\n', at + 1);
            const std::string field = text.substr(at + 1, end - at - 1);
            const std::size_t colon = field.find(": ");
            // Lines without ": " are skipped.
            if (colon != std::string::npos) request.headers.emplace_back(field.substr(0, colon), field.substr(colon + 2));
            at = end;
        }
        // at is the line feed that ends the last header, and the next one ends the blank line; for
        // "GET /\n\nxy", at is 5 and the body is "xy".
        if (at != std::string::npos && at + 2 <= text.size()) request.body = text.substr(at + 2);
        requests.push_back(request);
    }
    return requests;
}

}  // namespace testkit
