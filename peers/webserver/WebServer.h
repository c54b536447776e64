#pragma once
// The routes of the local test web server (see README.md).

#include <httplib.h>

#include <atomic>
#include <string>

namespace peer {

struct Options {
    std::string root;
    std::string logFolder;
    std::string certificate;
    std::string key;
    int port = 0;
};

// Installs every route on the server.
void installRoutes(httplib::Server& server, const Options& options);

// The path of a request target: a whole address (through a proxy) loses
// scheme and authority.
std::string pathOf(const std::string& target);

}  // namespace peer
