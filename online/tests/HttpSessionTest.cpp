/*
 * Exercises HttpSession against a local test web server. Each test queues downloads with
 * addDownload and calls start. It then pumps the event loop through runUntil until the recorder
 * sees a stop condition, and finally checks three things: the order of the recorded signals, the
 * bytes written to disk and the requests the server logged. The fixture serves one.txt (3000
 * bytes) and two.txt (5000 bytes) before every test, and methods() flattens the server's log into
 * "METHOD target" strings. The expected logs show a HEAD probe for every queued file before any
 * GET, and no GET at all once a probe fails.
 */
#include "online/HttpSession.h"

#include "EventLoop.h"
#include "testkit/TempDir.h"
#include "testkit/WebServerPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using onlinetest::runUntil;

// Records the session's signals in order.
class SessionRecorder {
public:
    // The lambdas are connected without a context object, so each connection lasts as long as the
    // session; the recorder must stay alive while the session can still emit.
    explicit SessionRecorder(HttpSession& session) {
        QObject::connect(&session, &HttpSession::prepareSession, [this] { events.push_back("prepare"); });
        QObject::connect(&session, &HttpSession::beginSession, [this](uint bytes, uint files) {
            events.push_back("begin " + std::to_string(bytes) + " " + std::to_string(files));
        });
        QObject::connect(&session, &HttpSession::beginFile, [this](DownloadInfo*, int number) {
            events.push_back("file " + std::to_string(number));
        });
        // Only the latest count is kept. In the two-file test it ends at 8000 = 3000 + 5000, so
        // the count runs across the whole session, not per file.
        QObject::connect(&session, &HttpSession::downloadProgress,
                         [this](DownloadInfo*, int read) { lastRead = read; });
        QObject::connect(&session, &HttpSession::fileEnd, [this](DownloadInfo*) { events.push_back("end"); });
        QObject::connect(&session, &HttpSession::fileError, [this](DownloadInfo* info) {
            events.push_back("file error " + info->getLastError());
        });
        // Both terminal signals set over, which is the condition most tests hand to runUntil.
        QObject::connect(&session, &HttpSession::sessionEnd, [this] {
            events.push_back("session end");
            over = true;
        });
        QObject::connect(&session, &HttpSession::sessionError, [this] {
            events.push_back("session error");
            over = true;
        });
    }
    std::vector<std::string> events;
    int lastRead = 0;
    bool over = false;
};

class HttpSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        server.serve("one.txt", std::string(3000, '1'));
        server.serve("two.txt", std::string(5000, '2'));
    }
    QUrl url(const std::string& path) const { return QUrl(QString::fromStdString(server.url(path))); }
    std::vector<std::string> methods() const {
        std::vector<std::string> list;
        for (const auto& request : server.requests()) list.push_back(request.method + " " + request.target);
        return list;
    }

    testkit::WebServerPeer server;
    testkit::TempDir local;
};

// With nothing queued, start emits sessionEnd synchronously and reaches Done. A second start on a
// finished session emits nothing, so the event count stays at one.
TEST_F(HttpSessionTest, AnEmptyQueueEndsBeforeStartReturns) {
    HttpSession session("127.0.0.1");
    SessionRecorder recorder(session);
    session.start();
    EXPECT_EQ(recorder.events, std::vector<std::string>{"session end"});
    EXPECT_EQ(session.getState(), Done);
    session.start();
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(HttpSessionTest, TwoFilesAreProbedThenFetchedWithTheirNumbers) {
    HttpSession session("127.0.0.1");
    SessionRecorder recorder(session);
    // Refused because it does not match the host the session was made for; the refused entry does
    // not count in getNrOfDownloads.
    EXPECT_FALSE(session.addDownload(QUrl("http://localhost/x"), local.file("x")));
    ASSERT_TRUE(session.addDownload(url("/files/one.txt"), local.file("one.txt")));
    ASSERT_TRUE(session.addDownload(url("/files/two.txt?v=1"), local.file("two.txt")));
    EXPECT_EQ(session.getNrOfDownloads(), 2);
    session.start();
    session.start();  // already running: nothing
    ASSERT_TRUE(runUntil([&] { return recorder.over; }));
    // beginSession reports the bytes announced by the probes (3000 + 5000 = 8000) and the file
    // count; beginFile numbers files from 1 in queue order.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"prepare", "begin 8000 2", "file 1", "end", "file 2", "end",
                                                         "session end"}));
    EXPECT_EQ(recorder.lastRead, 8000);
    EXPECT_EQ(testkit::readFile(local.file("one.txt")), std::string(3000, '1'));
    EXPECT_EQ(testkit::readFile(local.file("two.txt")), std::string(5000, '2'));
    // All probes run first, in queue order, then all fetches; the query string stays part of the
    // request target.
    EXPECT_EQ(methods(), (std::vector<std::string>{"HEAD /files/one.txt", "HEAD /files/two.txt?v=1",
                                                   "GET /files/one.txt", "GET /files/two.txt?v=1"}));
    // Every request, HEAD or GET, carries these headers; Host is the session's host name without
    // the port.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.header("Connection"), "Keep-Alive");
        EXPECT_EQ(request.header("Host"), "127.0.0.1");
        EXPECT_EQ(request.header("Pragma"), "no-cache");
    }

    // The same queue once more, from the start.
    session.reset(false);
    // reset(false) clears the summed size but keeps the queue: the second run makes four more
    // requests, eight in all.
    EXPECT_EQ(session.getTotalSize(), 0);
    recorder.events.clear();
    recorder.over = false;
    session.start();
    ASSERT_TRUE(runUntil([&] { return recorder.over; }));
    EXPECT_EQ(recorder.events.back(), "session end");
    EXPECT_EQ(server.requests().size(), 8u);
}

TEST_F(HttpSessionTest, WithoutAnnouncedLengthTheFetchStillRuns) {
    HttpSession session("127.0.0.1");
    SessionRecorder recorder(session);
    session.addDownload(url("/chunked/two.txt"), local.file("two.txt"));
    session.start();
    ASSERT_TRUE(runUntil([&] { return recorder.over; }));
    // Without an announced length the probe contributes 0 bytes to beginSession, yet the fetched
    // file is still written in full.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"prepare", "begin 0 1", "file 1", "end", "session end"}));
    EXPECT_EQ(testkit::readFile(local.file("two.txt")), std::string(5000, '2'));
}

TEST_F(HttpSessionTest, AStatusOtherThan200OnAHeadAbortsWithoutAnyGet) {
    HttpSession session("127.0.0.1");
    SessionRecorder recorder(session);
    session.addDownload(url("/status/404"), local.file("a"));
    session.addDownload(url("/files/one.txt"), local.file("b"));
    session.start();
    // Waits on the event count rather than on over: sessionError, which sets over, comes before
    // fileError, so stopping on over could miss the file error.
    ASSERT_TRUE(runUntil([&] { return recorder.events.size() >= 3; }));
    // The error text is "status: reason", and the session error is emitted before the file error.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"prepare", "session error", "file error 404: Not Found"}));
    EXPECT_EQ(session.getState(), Aborted);
    // The first failed probe aborts everything: the second file is never probed and nothing is
    // fetched.
    EXPECT_EQ(methods(), std::vector<std::string>{"HEAD /status/404"});
}

// A file that cannot be written gets no request; the others arrive.
TEST_F(HttpSessionTest, ADownloadWhoseFileCannotBeOpenedFailsAloneAndGetsNoRequest) {
    HttpSession session("127.0.0.1");
    SessionRecorder recorder(session);
    const std::string unwritable = local.file("no/such/folder/one.txt");
    session.addDownload(url("/files/one.txt"), unwritable);
    session.addDownload(url("/files/two.txt"), local.file("two.txt"));
    session.start();
    ASSERT_TRUE(runUntil([&] { return recorder.over; }));
    // The failed file still counts as one of the two files in beginSession but adds no bytes, and
    // its error comes before the second file starts; the session still ends normally.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"prepare", "begin 5000 2",
                                        "file error Die Datei " + unwritable + " kann nicht geschrieben werden.",
                                        "file 2", "end", "session end"}));
    EXPECT_EQ(methods(), (std::vector<std::string>{"HEAD /files/two.txt", "GET /files/two.txt"}));
}

TEST_F(HttpSessionTest, ATransportFailureAbortsWithTheClientsErrorText) {
    // A server is started and destroyed just to get a port on which nothing listens any more, so
    // the connection is refused.
    int closedPort = 0;
    {
        testkit::WebServerPeer gone;
        closedPort = gone.port();
    }
    HttpSession session("127.0.0.1");
    SessionRecorder recorder(session);
    session.addDownload(QUrl(QString("http://127.0.0.1:%1/files/one.txt").arg(closedPort)), local.file("a"));
    session.start();
    ASSERT_TRUE(runUntil([&] { return recorder.over; }));
    // A transport failure gives only a session error, with no file error; the reason is left on
    // the DownloadInfo instead.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"prepare", "session error"}));
    const DownloadInfo* info = session.getDownloads().front();
    EXPECT_EQ(info->getState(), Failed);
    EXPECT_EQ(info->getLastError(), "Connection refused");
    EXPECT_NE(info->getLastErrorNr(), 0);
}

// Through a proxy the whole address is the request target; the test server
// is its own proxy here, for a host that does not exist.
TEST_F(HttpSessionTest, ThroughAProxyTheTargetIsTheWholeAddress) {
    // The session is named for the proxied host, not for the proxy, so addDownload accepts the
    // address.
    HttpSession session("download.example");
    SessionRecorder recorder(session);
    session.setProxy("127.0.0.1", server.port(), "nutzer", "geheim");
    ASSERT_TRUE(session.addDownload(QUrl("http://download.example/files/one.txt"), local.file("one.txt")));
    session.start();
    ASSERT_TRUE(runUntil([&] { return recorder.over; }));
    EXPECT_EQ(recorder.events.back(), "session end");
    EXPECT_EQ(methods(), (std::vector<std::string>{"HEAD http://download.example/files/one.txt",
                                                   "GET http://download.example/files/one.txt"}));
    EXPECT_EQ(testkit::readFile(local.file("one.txt")), std::string(3000, '1'));
}

// A TLS server whose certificate is not trusted at first: the first session must fail before any
// file arrives.
TEST(HttpSessionTls, HttpsIsVerifiedAndAFailedCheckFailsTheDownload) {
    testkit::WebServerPeer server(true);
    ASSERT_TRUE(server.running());
    server.serve("s.txt", "sicher");
    testkit::TempDir local;
    const QUrl address(QString::fromStdString(server.url("/files/s.txt")));
    {
        HttpSession session("127.0.0.1");
        SessionRecorder recorder(session);
        session.addDownload(address, local.file("s.txt"));
        session.start();
        ASSERT_TRUE(runUntil([&] { return recorder.over; }));
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"prepare", "session error"}));
    }
    // The certificate counts as trusted only while this object lives, i.e. for the rest of the
    // test.
    onlinetest::TrustedCertificate trusted(server.certificatePath());
    HttpSession session("127.0.0.1");
    SessionRecorder recorder(session);
    session.addDownload(address, local.file("s.txt"));
    // A plain http address for the same host and port is refused next to the queued https
    // download.
    EXPECT_FALSE(session.addDownload(QUrl(QString("http://127.0.0.1:%1/files/s.txt").arg(server.port())),
                                     local.file("other")));
    session.start();
    ASSERT_TRUE(runUntil([&] { return recorder.over; }));
    EXPECT_EQ(recorder.events.back(), "session end");
    EXPECT_EQ(testkit::readFile(local.file("s.txt")), "sicher");
}

}  // namespace
