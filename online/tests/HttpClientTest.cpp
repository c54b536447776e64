/*
 * Tests HttpClient against a local test web server, running the Qt event loop until the client
 * signals done. Recorder turns each signal into a text event so that a test can compare the whole
 * sequence. setHost counts as a request with its own id. The cases cover queued requests running
 * one after another, a 404 that is no client error, a refused connection dropping the queue, abort
 * ending the running request later from the event loop, and TLS failing until the server's
 * certificate is trusted.
 */
#include "online/HttpClient.h"

#include "EventLoop.h"
#include "testkit/WebServerPeer.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <string>
#include <vector>

namespace {

using onlinetest::runUntil;

// Records the client's signals in the order they came.
class Recorder {
public:
    explicit Recorder(HttpClient& client) {
        QObject::connect(&client, &HttpClient::requestStarted, [this](int id) { add("started " + n(id)); });
        QObject::connect(&client, &HttpClient::responseHeaderReceived, [this](const HttpResponseHeader& header) {
            add("header " + n(header.statusCode()));
        });
        QObject::connect(&client, &HttpClient::dataReadProgress, [this](int, int) {
            // Consecutive progress signals are recorded once, so the number of chunks the server
            // sends does not change the sequence.
            if (events.empty() || events.back() != "progress") add("progress");
        });
        QObject::connect(&client, &HttpClient::requestFinished,
                         [this](int id, bool error) { add("finished " + n(id) + (error ? " error" : "")); });
        QObject::connect(&client, &HttpClient::done, [this](bool error) {
            add(error ? "done error" : "done");
            ++doneCount;
        });
        QObject::connect(&client, &HttpClient::sslErrors, [this](const QList<QSslError>&) { add("ssl errors"); });
    }
    // Counts done signals, so a test can wait for a later done after an earlier one.
    bool waitDone(int count = 1) { return runUntil([&] { return doneCount >= count; }); }

    std::vector<std::string> events;
    int doneCount = 0;

private:
    static std::string n(int value) { return std::to_string(value); }
    void add(const std::string& event) { events.push_back(event); }
};

class HttpClientTest : public ::testing::Test {
protected:
    // Every test needs the server, so a server that did not start stops the test before any
    // request.
    void SetUp() override { ASSERT_TRUE(server.running()); }
    testkit::WebServerPeer server;
};

TEST_F(HttpClientTest, SignalsComeInTheirOrderAndRequestsOneAfterAnother) {
    server.serve("a.txt", std::string(100000, 'a'));
    server.serve("b.txt", "bravo");
    HttpClient client;
    Recorder recorder(client);
    QBuffer into;
    into.open(QIODevice::WriteOnly);
    const int host = client.setHost("127.0.0.1", HttpClient::ConnectionModeHttp, static_cast<quint16>(server.port()));
    // The first body goes into the QBuffer, which has to be open for writing; the second has no
    // device and stays in the client for readAll.
    const int first = client.get("/slow/a.txt?ms=5&chunk=20000", &into);
    const int second = client.get("/files/b.txt");
    ASSERT_TRUE(recorder.waitDone());
    // Each request starts only after the previous one finished, and done comes once, after the
    // last.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"started " + std::to_string(host), "finished " + std::to_string(host),
                                        "started " + std::to_string(first), "header 200", "progress",
                                        "finished " + std::to_string(first), "started " + std::to_string(second),
                                        "header 200", "progress", "finished " + std::to_string(second), "done"}));
    EXPECT_EQ(into.data().size(), 100000);
    EXPECT_EQ(client.readAll().toStdString(), "bravo");
    // readAll hands the body out once; a second call finds nothing left.
    EXPECT_EQ(client.readAll().toStdString(), "");
}

TEST_F(HttpClientTest, AStatusIsNoErrorOfTheClient) {
    HttpClient client;
    Recorder recorder(client);
    HttpResponseHeader answer;
    QObject::connect(&client, &HttpClient::responseHeaderReceived,
                     [&](const HttpResponseHeader& header) { answer = header; });
    client.setHost("127.0.0.1", HttpClient::ConnectionModeHttp, static_cast<quint16>(server.port()));
    const int id = client.get("/status/404");
    ASSERT_TRUE(recorder.waitDone());
    EXPECT_EQ(answer.statusCode(), 404);
    EXPECT_EQ(answer.reasonPhrase().toStdString(), "Not Found");
    EXPECT_EQ(recorder.events.back(), "done");
    // A 404 ends the request without the error flag: the status reaches the header, not error().
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "finished " + std::to_string(id));
    EXPECT_EQ(client.error(), HttpClient::NoError);
}

TEST_F(HttpClientTest, ATransportFailureDropsTheRequestsBehindIt) {
    int closedPort = 0;
    {
        testkit::WebServerPeer gone;
        // Only the port of the destroyed server is kept, and the test expects its connection to be
        // refused.
        closedPort = gone.port();
    }
    HttpClient client;
    Recorder recorder(client);
    client.setHost("127.0.0.1", HttpClient::ConnectionModeHttp, static_cast<quint16>(closedPort));
    const int failing = client.get("/files/x");
    client.get("/files/y");
    ASSERT_TRUE(recorder.waitDone());
    EXPECT_EQ(recorder.events.back(), "done error");
    // The second request never starts: the events end with the failing request's finish and done.
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "finished " + std::to_string(failing) + " error");
    EXPECT_EQ(client.error(), HttpClient::ConnectionRefused);
    EXPECT_FALSE(client.errorString().isEmpty());
    // The queued request was dropped together with the failure.
    EXPECT_FALSE(client.hasPendingRequests());
}

// The running request still ends, with an error, once abort has returned.
TEST_F(HttpClientTest, AbortEndsTheRunningRequestFromTheEventLoop) {
    server.serve("slow.bin", std::string(50000, 's'));
    HttpClient client;
    Recorder recorder(client);
    client.setHost("127.0.0.1", HttpClient::ConnectionModeHttp, static_cast<quint16>(server.port()));
    const int slow = client.get("/slow/slow.bin?ms=200&chunk=1000");
    client.get("/files/slow.bin");
    ASSERT_TRUE(runUntil([&] { return !recorder.events.empty() && recorder.events.back() == "progress"; }));
    client.abort();
    // abort returns before any finish signal, so the events still end with progress.
    EXPECT_EQ(recorder.events.back(), "progress");
    ASSERT_TRUE(recorder.waitDone());
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "finished " + std::to_string(slow) + " error");
    EXPECT_EQ(recorder.events.back(), "done error");
    EXPECT_EQ(client.error(), HttpClient::Aborted);
    // The server saw only the slow request; the queued one was never sent.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpClientTls, AnUntrustedCertificateFailsTheRequestAndATrustedOneServes) {
    testkit::WebServerPeer server(true);
    ASSERT_TRUE(server.running());
    server.serve("x.txt", "sicher");
    {
        HttpClient client;
        Recorder recorder(client);
        client.setHost("127.0.0.1", HttpClient::ConnectionModeHttps, static_cast<quint16>(server.port()));
        const int id = client.get("/files/x.txt");
        ASSERT_TRUE(recorder.waitDone());
        // In a fresh client setHost takes id 1; the certificate error arrives through sslErrors
        // before the request finishes with an error.
        EXPECT_EQ(recorder.events,
                  (std::vector<std::string>{"started 1", "finished 1", "started " + std::to_string(id), "ssl errors",
                                            "finished " + std::to_string(id) + " error", "done error"}));
        // A failed request leaves no data to read.
        EXPECT_EQ(client.readAll().toStdString(), "");
    }
    // The default configuration trusts the server's certificate until the end of the test, and the
    // client below is created after that.
    onlinetest::TrustedCertificate trusted(server.certificatePath());
    HttpClient client;
    Recorder recorder(client);
    client.setHost("127.0.0.1", HttpClient::ConnectionModeHttps, static_cast<quint16>(server.port()));
    client.get("/files/x.txt");
    ASSERT_TRUE(recorder.waitDone());
    EXPECT_EQ(recorder.events.back(), "done");
    EXPECT_EQ(client.readAll().toStdString(), "sicher");
}

}  // namespace
