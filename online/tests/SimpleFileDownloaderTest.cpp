/*
 * Tests SimpleFileDownloader, which wraps one HttpSession download in a blocking call.
 * startDownload queues a file, and wait(seconds) pumps events until the download ends or the limit
 * passes, returning whether the file arrived. getState then reports Idle, Running, Done or Failed.
 * The fixture serves a small config file and a 200000-byte file. A process-wide quit flag cuts
 * waits short, so it is tested in a child process.
 */
#include "online/SimpleFileDownloader.h"

#include "online/HttpSession.h"
#include "testkit/ChildProcess.h"
#include "testkit/TempDir.h"
#include "testkit/WebServerPeer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

class SimpleFileDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        server.serve("config.ini", "[Remote]\nWsEnabled=1\n");
        server.serve("big.bin", std::string(200000, 'b'));
    }
    QUrl url(const std::string& path) const { return QUrl(QString::fromStdString(server.url(path))); }

    testkit::WebServerPeer server;
    testkit::TempDir local;
    // No settings file: no proxy.
    SimpleFileDownloader downloader{local.file("InternetSettings.ini")};
};

// Returns the wall-clock time the work took, in milliseconds, to tell an immediate return from a
// real wait.
qint64 millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.elapsed();
}

TEST_F(SimpleFileDownloaderTest, WaitReturnsAtOnceWhenNothingRuns) {
    bool arrived = true;
    // With nothing started, wait returns false at once instead of sitting out its 30 seconds, and
    // the state stays Idle.
    EXPECT_LT(millisecondsOf([&] { arrived = downloader.wait(30); }), 1000);
    EXPECT_FALSE(arrived);
    EXPECT_EQ(downloader.getState(), SimpleFileDownloader::StateIdle);

    downloader.startDownload(url("/files/config.ini"), local.file("config.ini"));
    EXPECT_TRUE(downloader.wait(30));
    EXPECT_EQ(downloader.getState(), SimpleFileDownloader::StateDone);
    EXPECT_EQ(testkit::readFile(local.file("config.ini")), "[Remote]\nWsEnabled=1\n");
    // After a finished download, wait returns the stored result straight away.
    EXPECT_LT(millisecondsOf([&] { arrived = downloader.wait(30); }), 1000);
    EXPECT_TRUE(arrived);

    downloader.startDownload(url("/status/404"), local.file("missing.ini"));
    EXPECT_FALSE(downloader.wait(30));
    EXPECT_EQ(downloader.getState(), SimpleFileDownloader::StateFailed);
    // session() gives access to the underlying HttpSession and its error text.
    EXPECT_EQ(downloader.session()->getDownloads().front()->getLastError(), "404: Not Found");
    EXPECT_LT(millisecondsOf([&] { arrived = downloader.wait(30); }), 1000);
    EXPECT_FALSE(arrived);
}

TEST_F(SimpleFileDownloaderTest, ATimeOutLeavesTheDownloadRunning) {
    // The slow endpoint takes longer than the one-second limit: wait returns false, and the
    // download is left Running, not cancelled.
    downloader.startDownload(url("/slow/big.bin?ms=500&chunk=1000"), local.file("big.bin"));
    EXPECT_FALSE(downloader.wait(1));
    EXPECT_EQ(downloader.getState(), SimpleFileDownloader::StateRunning);
}

TEST_F(SimpleFileDownloaderTest, AFileThatCannotBeWrittenFailsTheDownload) {
    // The target folder does not exist, so the download fails instead of running.
    downloader.startDownload(url("/files/config.ini"), local.file("no/folder/config.ini"));
    EXPECT_FALSE(downloader.wait(30));
    EXPECT_EQ(downloader.getState(), SimpleFileDownloader::StateFailed);
}

// The quit flag stays set for the rest of the process: a child of its own.
TEST_F(SimpleFileDownloaderTest, AfterTheGlobalQuitAWaitReturnsAtItsFirstPass) {
    // The lambda runs in a child process, and each failing step returns its own code from 1 to 5
    // so the parent can tell which check failed.
    const testkit::ChildEnd end = testkit::runInChild([&] {
        SimpleFileDownloader finished(local.file("InternetSettings.ini"));
        finished.startDownload(url("/files/config.ini"), local.file("done.ini"));
        if (!finished.wait(30)) return 1;
        // The fixture's downloader is used in the child, after the quit-free download above has
        // succeeded.
        downloader.startDownload(url("/slow/big.bin?ms=500&chunk=1000"), local.file("big.bin"));
        SimpleFileDownloader::signalGlobalQuit();
        bool arrived = true;
        // Without a single pass of events the download never got going.
        if (millisecondsOf([&] { arrived = downloader.wait(30); }) > 40 || arrived) return 2;
        if (server.requests().size() != 2) return 3;
        if (downloader.getState() != SimpleFileDownloader::StateRunning) return 4;
        // A download that finished before the quit still reports success.
        return finished.wait(30) ? 0 : 5;
    });
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);
    // The parent's flag is untouched by the child's quit.
    EXPECT_FALSE(SimpleFileDownloader::globalQuitSignalled());
}

}  // namespace
