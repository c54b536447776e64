/*
 * Sends every GET and POST through one dispatcher that splits the path into a route and the rest.
 * "/files/", "/chunked/" and "/slow/" stream a file from the root folder, "/status/" answers with
 * a chosen code, and POST "/soap/" answers a SOAP call or, by variant, with a fault, no answer,
 * non-XML text or Latin-1 text. Each request can first be written to its own numbered file in the
 * log folder. The Options are copied into the dispatcher when the routes are installed.
 */
#include "WebServer.h"

#include "Soap.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace peer {

namespace {

const char* const kOctets = "application/octet-stream";
const char* const kSoapType = "application/soap+xml; charset=utf-8";

// Shared by all handler threads, so concurrent requests still get distinct log numbers; the first
// is 1, giving "/000001.http".
std::atomic<unsigned> requestNumber{0};

// A name of the root folder: no folders, no way out of it.
bool isPlainName(const std::string& name) {
    // Rejects "", "a/b", "a\b", "." and "..", so a name can only reach a file directly in the root
    // folder.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

void logRequest(const Options& options, const httplib::Request& request) {
    // Without a log folder nothing is written.
    if (options.logFolder.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "/%06u.http", ++requestNumber);
    std::ofstream out(options.logFolder + name, std::ios::binary);
    // The file holds the request line, one "name: value" line per header, an empty line and then
    // the body.
    out << request.method << ' ' << request.target << "\n";
    for (const auto& field : request.headers) out << field.first << ": " << field.second << "\n";
    out << "\n" << request.body;
}

bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

// The integer value of a query parameter, or fallback when it is absent or does not start with a
// number; std::stoi reads "25ms" as 25.
int numberParameter(const httplib::Request& request, const char* name, int fallback) {
    if (!request.has_param(name)) return fallback;
    try {
        return std::stoi(request.get_param_value(name));
    } catch (const std::exception&) {
        return fallback;
    }
}

// Files are read piece by piece as they go out, so a large one costs no
// memory and a HEAD request does not read it at all.
void serveFile(const Options& options, const httplib::Request& request, httplib::Response& response,
               const std::string& route, const std::string& name) {
    auto file = std::make_shared<std::ifstream>(options.root + "/" + name, std::ios::binary);
    // 404 both for a name with a folder part or a dot name and for a file that cannot be opened.
    if (!isPlainName(name) || !*file) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    file->seekg(0, std::ios::end);
    // The size from seeking to the end is the Content-Length of the non-chunked routes and the end
    // mark of the chunked one.
    const std::size_t size = static_cast<std::size_t>(file->tellg());
    file->seekg(0);
    // Only "/slow/" is throttled: "?ms=50&chunk=10" sends 10 bytes every 50 ms, the defaults are
    // 100 ms and 4096 bytes, and a chunk below 1 becomes 1; the other routes send 65536-byte (1 <<
    // 16) pieces without a pause.
    const int pause = route == "slow" ? numberParameter(request, "ms", 100) : 0;
    const std::size_t piece =
        route == "slow" ? static_cast<std::size_t>(std::max(1, numberParameter(request, "chunk", 4096))) : 1u << 16;
    auto buffer = std::make_shared<std::vector<char>>(piece);
    // File and buffer are held by shared pointers because the provider runs after serveFile has
    // returned; returning false when nothing was read or the sink refuses the data stops the
    // response.
    auto send = [file, buffer, pause](std::size_t length, httplib::DataSink& sink) {
        if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        const std::size_t wanted = std::min(length, buffer->size());
        file->read(buffer->data(), static_cast<std::streamsize>(wanted));
        const std::size_t got = static_cast<std::size_t>(file->gcount());
        return got > 0 && sink.write(buffer->data(), got);
    };
    if (route == "chunked") {
        // Once the offset reaches the file size, done() ends the chunked stream; before that each
        // call sends at most one piece of what is left.
        response.set_chunked_content_provider(kOctets, [send, size, file](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= size) {
                sink.done();
                return true;
            }
            return send(size - offset, sink);
        });
    } else {
        response.set_content_provider(size, kOctets,
                                      [send](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                          return send(length, sink);
                                      });
    }
}

// Example: "/status/418" answers 418 with body "status 418"; "/status/x" gets 400 but still the
// body "status x".
void serveStatus(const std::string& code, httplib::Response& response) {
    try {
        response.status = std::stoi(code);
    } catch (const std::exception&) {
        response.status = 400;
    }
    response.set_content("status " + code, "text/plain");
}

void serveSoap(const std::string& variant, const httplib::Request& request, httplib::Response& response) {
    // The body is parsed before the variant is looked at; the default answer uses method and
    // parameter, and "latin1" uses the method alone.
    const std::string method = peer::soapMethod(request.body);
    bool hasParameter = false;
    const std::string parameter = peer::soapParameter(request.body, hasParameter);
    if (variant == "500") {
        response.status = 500;
        response.set_content(soapFault("Interner Fehler des Dienstes"), kSoapType);
    } else if (variant == "hang") {
        // Never answers: the handler thread sleeps until the process ends and the connection stays
        // open.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    } else if (variant == "garbage") {
        response.set_content("Dies ist keine Antwort.", "text/plain");
    } else if (variant == "latin1") {
        // The literal is split so "e" is not read as part of the hex escape before it; the bytes
        // go out unescaped under a Latin-1 declaration.
        const std::string text = "Gr\xfc\xdf" "e";
        response.set_content("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Envelope><Body><" + method +
                                 "Response><" + method + "Result>" + text + "</" + method + "Result></" + method +
                                 "Response></Body></Envelope>",
                             "application/soap+xml; charset=ISO-8859-1");
    } else if (method.empty()) {
        response.status = 400;
        response.set_content(soapFault("Kein SOAP-Aufruf"), kSoapType);
    } else {
        // Echoes the parameter text, or "ok" when the call has no parameter.
        response.set_content(soapAnswer(method, hasParameter ? parameter : "ok"), kSoapType);
    }
}

}  // namespace

std::string pathOf(const std::string& target) {
    for (const char* scheme : {"http://", "https://"}) {
        if (startsWith(target, scheme)) {
            const std::size_t path = target.find('/', std::string(scheme).size());
            return path == std::string::npos ? std::string("/") : target.substr(path);
        }
    }
    return target;
}

void installRoutes(httplib::Server& server, const Options& options) {
    // options is captured by value, so the handlers do not depend on the caller's Options staying
    // alive.
    auto dispatch = [options](const httplib::Request& request, httplib::Response& response) {
        logRequest(options, request);
        std::string path = pathOf(request.path);
        const std::size_t query = path.find('?');
        if (query != std::string::npos) path.resize(query);
        // Example: "/soap/500?x=1" gives route "soap" and rest "500", "/files/a.png" gives "files"
        // and "a.png", and "/" gives an empty route that ends in 404.
        std::string route = path.size() > 1 ? path.substr(1) : std::string();
        std::string rest;
        const std::size_t slash = route.find('/');
        if (slash != std::string::npos) {
            rest = route.substr(slash + 1);
            route.resize(slash);
        }
        // SOAP answers only POST and the file routes only other methods, while "/status/" answers
        // either.
        if (request.method == "POST" && route == "soap") return serveSoap(rest, request, response);
        if (request.method != "POST" && (route == "files" || route == "chunked" || route == "slow"))
            return serveFile(options, request, response, route, rest);
        if (route == "status") return serveStatus(rest, response);
        response.status = 404;
        response.set_content("not found", "text/plain");
    };
    // The catch-all pattern sends every GET and POST path to the same dispatcher.
    server.Get(".*", dispatch);
    server.Post(".*", dispatch);
}

}  // namespace peer
