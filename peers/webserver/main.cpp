// The local test web server: see README.md.

#include "WebServer.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// Options come as name and value pairs; a last name without a value is ignored, and an unknown
// name exits with 2. A certificate selects a TLS server, and one that cannot be loaded exits with
// 1.
int main(int argc, char** argv) {
    peer::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--root")
            options.root = value;
        else if (name == "--log")
            options.logFolder = value;
        else if (name == "--cert")
            options.certificate = value;
        else if (name == "--key")
            options.key = value;
        else if (name == "--port")
            options.port = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "webserver: unknown option %s\n", name.c_str());
            return 2;
        }
    }

    std::unique_ptr<httplib::Server> server;
    if (!options.certificate.empty())
        server = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.key.c_str());
    else
        server = std::make_unique<httplib::Server>();
    if (!server->is_valid()) {
        std::fprintf(stderr, "webserver: the certificate could not be loaded\n");
        return 1;
    }
    peer::installRoutes(*server, options);

    const char* host = "127.0.0.1";
    int port = options.port;
    // Port 0, or a --port that std::atoi cannot read, lets the system pick a free port on the
    // loopback address; a chosen port that cannot be bound exits with 1.
    if (port == 0)
        port = server->bind_to_any_port(host);
    else if (!server->bind_to_port(host, port))
        port = -1;
    if (port <= 0) {
        std::fprintf(stderr, "webserver: cannot listen on %s\n", host);
        return 1;
    }
    // The actual port is printed and flushed before listening blocks, so a process reading stdout
    // learns it.
    std::printf("port %d\n", port);
    std::fflush(stdout);
    return server->listen_after_bind() ? 0 : 1;
}
