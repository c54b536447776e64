/*
 * Tests SimpleSoapRequest's synchronous SOAP 1.2 call against the test server. init fixes host,
 * port, path, namespace and TLS mode, and execSyncRequest builds the envelope, posts it, waits and
 * returns the text of the result. getPlainResponse keeps either the raw answer or an error text.
 * The server's /soap paths give a normal answer, a 500, a non-XML body, a Latin-1 answer or no
 * answer at all. SoapWithoutTls simulates a build without TLS, and the global quit is tested in a
 * child process.
 */
#include "online/SimpleSoapRequest.h"

#include "EventLoop.h"
#include "testkit/ChildProcess.h"
#include "testkit/WebServerPeer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <string>

namespace {

// Used as the xmlns of the method element in every envelope.
const char* const kNamespace = "http://jvx.example/Elster/";

// The two envelopes, written out as they must go over the wire.
const char* const kEnvelopeWithoutData =
    "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">\n"
    "  <soap12:Body>\n"
    "    <GetCapabilities xmlns=\"http://jvx.example/Elster/\" />\n"
    "  </soap12:Body>\n"
    "</soap12:Envelope>\n";
const char* const kEnvelopeWithData =
    "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">\n"
    "  <soap12:Body>\n"
    "    <CheckStNr xmlns=\"http://jvx.example/Elster/\">\n"
    "      <steuernummer><![CDATA[1234567890123]]></steuernummer>\n"
    "    </CheckStNr>\n"
    "  </soap12:Body>\n"
    "</soap12:Envelope>\n";

// Reports no TLS support, as a network library built without it would.
class SoapWithoutTls : public SimpleSoapRequest {
protected:
    // Overriding the hook lets the test reach the "no TLS" path on any build.
    bool tlsSupported() const override { return false; }
};

class SimpleSoapRequestTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }
    void initOn(SimpleSoapRequest& request, const testkit::WebServerPeer& peer, const QString& path, int ssl) {
        request.init("127.0.0.1", peer.port(), path, kNamespace, ssl);
    }
    testkit::WebServerPeer server;
};

TEST_F(SimpleSoapRequestTest, BothEnvelopesGoOutByteForByteAndTheResultTextComesBack) {
    SimpleSoapRequest withoutData;
    initOn(withoutData, server, "/soap", SimpleSoapRequest::SslOff);
    // A value without a parameter name is left out.
    EXPECT_EQ(withoutData.execSyncRequest("GetCapabilities", "", "ignored").toStdString(), "ok");
    SimpleSoapRequest withData;
    initOn(withData, server, "/soap", SimpleSoapRequest::SslOff);
    EXPECT_EQ(withData.execSyncRequest("CheckStNr", "steuernummer", "1234567890123").toStdString(), "1234567890123");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, kEnvelopeWithoutData);
    EXPECT_EQ(requests[1].body, kEnvelopeWithData);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method + " " + request.target, "POST /soap");
        // Every call is a POST with this content type; Host is the bare host name without the
        // port.
        EXPECT_EQ(request.header("Content-Type"), "application/soap+xml; charset=utf-8");
        EXPECT_EQ(request.header("Host"), "127.0.0.1");
    }
}

TEST_F(SimpleSoapRequestTest, ParameterValuesArriveUnchanged) {
    const struct {
        const char* value;
    } cases[] = {{"a]]>b"}, {"]]>]]>"}, {"<MetaInfo key='x'>&amp;</MetaInfo>"}, {"#methodName# #xmlnsuri#"},
                 {"Grüße"}};
    for (const auto& c : cases) {
        SimpleSoapRequest request;
        initOn(request, server, "/soap", SimpleSoapRequest::SslOff);
        EXPECT_EQ(request.execSyncRequest("Echo", "daten", QString::fromUtf8(c.value)).toStdString(), c.value);
    }
}

TEST_F(SimpleSoapRequestTest, FailuresGiveAnEmptyResultWithTheReasonInTheResponse) {
    SimpleSoapRequest failing;
    initOn(failing, server, "/soap/500", SimpleSoapRequest::SslOff);
    EXPECT_EQ(failing.execSyncRequest("Send", "daten", "x").toStdString(), "");
    // The response starts with the HTTP status and reason, followed by the body's markup: "500
    // Internal Server Error" plus "<" is exactly 26 characters.
    EXPECT_EQ(failing.getPlainResponse().left(26).toStdString(), "500 Internal Server Error<");

    SimpleSoapRequest garbage;
    initOn(garbage, server, "/soap/garbage", SimpleSoapRequest::SslOff);
    EXPECT_EQ(garbage.execSyncRequest("Send", "daten", "x").toStdString(), "");
    // A body that is not XML gives an empty result and is kept verbatim as the response.
    EXPECT_EQ(garbage.getPlainResponse().toStdString(), "Dies ist keine Antwort.");

    SimpleSoapRequest noResult;
    initOn(noResult, server, "/soap", SimpleSoapRequest::SslOff);
    // The answer's element is "<Other>Result", not the asked method's.
    EXPECT_EQ(noResult.execSyncRequest("Other", "daten", "x").toStdString(), "x");

    int closedPort = 0;
    {
        testkit::WebServerPeer gone;
        closedPort = gone.port();
    }
    SimpleSoapRequest refused;
    refused.init("127.0.0.1", closedPort, "/soap", kNamespace, SimpleSoapRequest::SslOff);
    EXPECT_EQ(refused.execSyncRequest("Send", "daten", "x").toStdString(), "");
    // A transport failure prefixes the client's error text and ends it with two HTML line breaks.
    EXPECT_EQ(refused.getPlainResponse().toStdString(), "Transport fehlgeschlagen: Connection refused<br><br>");
}

// The bytes of the answer are the XML parser's to decode.
TEST_F(SimpleSoapRequestTest, AnAnswerInLatin1IsReadInItsOwnEncoding) {
    SimpleSoapRequest request;
    initOn(request, server, "/soap/latin1", SimpleSoapRequest::SslOff);
    EXPECT_EQ(request.execSyncRequest("Info", "daten", "x").toStdString(), "Grüße");
}

TEST_F(SimpleSoapRequestTest, ATimeLimitOfZeroAbortsAfterOnePass) {
    SimpleSoapRequest request;
    initOn(request, server, "/soap/hang", SimpleSoapRequest::SslOff);
    // A limit of zero allows one pass of events and then gives up, so the call returns empty well
    // under a second.
    request.setTimeoutSec(0);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(request.execSyncRequest("Send", "daten", "x").toStdString(), "");
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(SimpleSoapRequestTest, WithoutTlsSupportNothingIsSent) {
    SoapWithoutTls request;
    initOn(request, server, "/soap", SimpleSoapRequest::SslOnAlso);
    // With TLS requested but unsupported, the same message is both the result and the response,
    // and nothing is sent.
    EXPECT_EQ(request.execSyncRequest("Send", "daten", "x").toStdString(), "SSL nicht unterstützt.");
    EXPECT_EQ(request.getPlainResponse().toStdString(), "SSL nicht unterstützt.");
    SoapWithoutTls plain;
    initOn(plain, server, "/soap", SimpleSoapRequest::SslOff);
    EXPECT_EQ(plain.execSyncRequest("Send", "daten", "x").toStdString(), "x");
    // Only the plain call reached the server.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(SimpleSoapRequestTest, ASecondInitStopsTheProgram) {
    // A second init on the same object fails the assertion that the host is still empty, and the
    // death message must name the class and that condition.
    EXPECT_DEATH(
        {
            SimpleSoapRequest request;
            request.init("127.0.0.1", 80, "/soap", kNamespace, 0);
            request.init("127.0.0.1", 80, "/soap", kNamespace, 0);
        },
        "SimpleSoapRequest.*m_host.isEmpty\\(\\)");
}

TEST_F(SimpleSoapRequestTest, TheGlobalQuitEndsAWaitingCall) {
    const testkit::ChildEnd end = testkit::runInChild([&] {
        SimpleSoapRequest request;
        initOn(request, server, "/soap/hang", SimpleSoapRequest::SslOff);
        // The quit is fired by a timer, so it runs inside the event loop that execSyncRequest is
        // waiting on.
        QTimer::singleShot(300, [] { SimpleSoapRequest::signalGlobalQuit(); });
        QElapsedTimer timer;
        timer.start();
        const QString result = request.execSyncRequest("Send", "daten", "x");
        // The child exits with 0 only if the call returned empty, well before its normal time
        // limit.
        return result.isEmpty() && timer.elapsed() < 5000 ? 0 : 1;
    });
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);
}

// 1 and -1 both verify the certificate; the errors are in the response.
TEST(SimpleSoapRequestTls, BothTlsSettingsRefuseAnUntrustedCertificateAndServeATrustedOne) {
    testkit::WebServerPeer server(true);
    ASSERT_TRUE(server.running());
    // Both TLS modes verify the certificate; the errors are joined by "<br><br>" after the
    // transport prefix, and no request reaches the server.
    for (int ssl : {SimpleSoapRequest::SslOn, SimpleSoapRequest::SslOnAlso}) {
        SimpleSoapRequest request;
        request.init("127.0.0.1", server.port(), "/soap", kNamespace, ssl);
        EXPECT_EQ(request.execSyncRequest("Send", "daten", "x").toStdString(), "");
        const std::string response = request.getPlainResponse().toStdString();
        EXPECT_NE(response.find("The certificate is self-signed, and untrusted<br><br>"), std::string::npos)
            << response;
        EXPECT_NE(response.find("Transport fehlgeschlagen: "), std::string::npos) << response;
    }
    EXPECT_TRUE(server.requests().empty());
    // Once the certificate is trusted, the same call with SslOnAlso goes through and echoes the
    // value.
    onlinetest::TrustedCertificate trusted(server.certificatePath());
    SimpleSoapRequest request;
    request.init("127.0.0.1", server.port(), "/soap", kNamespace, SimpleSoapRequest::SslOnAlso);
    EXPECT_EQ(request.execSyncRequest("Send", "daten", "sicher").toStdString(), "sicher");
}

}  // namespace
