/*
 * Checks when the HTTP client accepts a server over TLS and when it refuses, using a loopback
 * server with a generated certificate. Trust is given through the client's settings, and a request
 * may add a certificate check of its own. The tests show the order of these gates: chain and host
 * name come first, then the request's check, and only then is the request sent. The server's
 * request count proves that a refused connection carried no request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "kits/LoopbackServer.h"
#include "kits/TestCertificate.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpClientSettings;
using engine::HttpErrorKind;
using engine::HttpOperation;
using engine::HttpRequest;
using golftest::LoopbackReply;
using golftest::LoopbackServer;
using golftest::TestCertificate;

bool PumpUntil(HttpClient& client, const std::function<bool()>& done, int rounds = 2000) {
    for (int i = 0; i < rounds; ++i) {
        client.Poll();
        if (done()) {
            return true;
        }
        client.Wait(10ms);
    }
    return false;
}

std::shared_ptr<HttpOperation> Finish(HttpClient& client, HttpRequest request) {
    auto operation = client.Send(std::move(request));
    EXPECT_TRUE(PumpUntil(client, [&] { return operation->isDone(); }));
    return operation;
}

// Makes the server's own certificate the trusted one, passed as text. A client with default
// settings does not know it and must refuse the server.
HttpClientSettings Trusting(const LoopbackServer& server) {
    HttpClientSettings settings;
    settings.caPem = server.certificate().certificatePem;
    return settings;
}

class HttpTlsTest : public testing::Test {
protected:
    HttpTlsTest() { server.Script("/secure", LoopbackReply::Text("secret")); }

    LoopbackServer server{LoopbackServer::Scheme::Https};
};

TEST_F(HttpTlsTest, TrustedGeneratedCertificateIsAccepted) {
    HttpClient client(Trusting(server));

    auto operation = Finish(client, HttpRequest::Post(server.Url("/secure"), {{"a", "b"}}));

    EXPECT_EQ(operation->error(), "");
    EXPECT_EQ(operation->text(), "secret");
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].form, (golftest::NameValues{{"a", "b"}}));
}

TEST_F(HttpTlsTest, CaFileSettingIsHonoured) {
    // The port in the file name keeps test processes running at the same time from writing over
    // each other's file.
    auto path = std::filesystem::path(testing::TempDir()) /
                ("loopback-ca-" + std::to_string(server.port()) + ".pem");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the client reads it.
    std::ofstream(path) << server.certificate().certificatePem;
    HttpClientSettings settings;
    settings.caFile = path.string();
    HttpClient client(settings);

    auto operation = Finish(client, HttpRequest::Get(server.Url("/secure")));

    EXPECT_EQ(operation->error(), "");
    std::filesystem::remove(path);
}

TEST_F(HttpTlsTest, UntrustedCertificateIsRejected) {
    HttpClient client;

    auto operation = Finish(client, HttpRequest::Get(server.Url("/secure")));

    EXPECT_EQ(operation->errorKind(), HttpErrorKind::Tls);
    EXPECT_EQ(operation->error().rfind("Unable to verify the server certificate", 0), 0u)
        << operation->error();
    // The handshake failed, so not even the request line reached the server.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST(HttpTlsHostTest, CertificateForAnotherHostIsRejected) {
    // The certificate is trusted by the client below, but it names another host than the one in
    // the server's URL. That leaves the name as the sole reason to refuse.
    LoopbackServer server(TestCertificate::Generate("other.example", {"other.example"}, {}));
    server.Script("/secure", LoopbackReply::Text("secret"));
    HttpClient client(Trusting(server));
    int hookCalls = 0;
    // The check would accept any certificate, yet it cannot overrule a failed host name: it may
    // narrow the trust but not widen it.
    auto request = HttpRequest::Get(server.Url("/secure"));
    request.certificateCheck = [&](const std::vector<unsigned char>&) {
        ++hookCalls;
        return true;
    };

    auto operation = Finish(client, request);

    EXPECT_EQ(operation->errorKind(), HttpErrorKind::Tls);
    EXPECT_NE(operation->error(), "");
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpTlsTest, CertificateCheckReceivesTheLeafCertificate) {
    HttpClient client(Trusting(server));
    std::vector<std::vector<unsigned char>> seen;
    auto request = HttpRequest::Get(server.Url("/secure"));
    request.certificateCheck = [&](const std::vector<unsigned char>& der) {
        // The bytes are copied, since the reference is not known to stay valid after the check
        // returns.
        seen.push_back(der);
        return true;
    };

    auto operation = Finish(client, request);

    EXPECT_EQ(operation->error(), "");
    // One request leads to one call, and what it gets is the server's certificate in DER form.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], server.certificate().certificateDer);
}

TEST_F(HttpTlsTest, CertificateCheckCanRejectTheServer) {
    // The chain is trusted here, so the refusal can come only from the request's own check.
    HttpClient client(Trusting(server));
    auto request = HttpRequest::Get(server.Url("/secure"));
    request.certificateCheck = [](const std::vector<unsigned char>&) { return false; };

    auto operation = Finish(client, request);

    EXPECT_EQ(operation->errorKind(), HttpErrorKind::CertificateRejected);
    EXPECT_EQ(operation->error(), "Certificate rejected by the certificate check");
    EXPECT_EQ(operation->text(), "");
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpTlsTest, ThrowingCertificateCheckRejects) {
    HttpClient client(Trusting(server));
    auto request = HttpRequest::Get(server.Url("/secure"));
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void, which does not fit a check that returns a bool.
    request.certificateCheck = [](const std::vector<unsigned char>&) -> bool {
        throw std::runtime_error("broken check");
    };

    auto operation = Finish(client, request);

    // An exception counts as a "no" and becomes an error of the operation instead of leaving
    // through the client.
    EXPECT_EQ(operation->errorKind(), HttpErrorKind::CertificateRejected);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpTlsTest, CertificateCheckIsNotReachedWhenTheChainIsUntrusted) {
    // Default settings, so the chain already fails and the check has nothing to decide.
    HttpClient client;
    int hookCalls = 0;
    auto request = HttpRequest::Get(server.Url("/secure"));
    request.certificateCheck = [&](const std::vector<unsigned char>&) {
        ++hookCalls;
        return true;
    };

    auto operation = Finish(client, request);

    EXPECT_EQ(operation->errorKind(), HttpErrorKind::Tls);
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(HttpTlsTest, EveryCheckedRequestGetsItsOwnHandshake) {
    HttpClient client(Trusting(server));
    // A plain request first leaves an open connection that a checked request must not borrow.
    ASSERT_EQ(Finish(client, HttpRequest::Get(server.Url("/secure")))->error(), "");
    int hookCalls = 0;
    for (int i = 0; i < 3; ++i) {
        auto request = HttpRequest::Get(server.Url("/secure"));
        request.certificateCheck = [&](const std::vector<unsigned char>&) {
            ++hookCalls;
            return true;
        };
        EXPECT_EQ(Finish(client, request)->error(), "");
    }
    // One call for each of the three requests: a reused connection would have skipped the
    // handshake and, with it, the check.
    EXPECT_EQ(hookCalls, 3);

    auto rejected = HttpRequest::Get(server.Url("/secure"));
    rejected.certificateCheck = [](const std::vector<unsigned char>&) { return false; };
    EXPECT_EQ(Finish(client, rejected)->errorKind(), HttpErrorKind::CertificateRejected);
    // The plain request and the three checked ones make four; the rejected one was stopped before
    // it was sent.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(HttpTlsTest, CheckedRequestMustGoOverHttps) {
    // A second server without TLS. There is no certificate to check on it, so a checked request
    // must fail before it is sent there.
    LoopbackServer plain;
    plain.Script("/secure", LoopbackReply::Text("not secret"));
    HttpClient client(Trusting(server));
    int hookCalls = 0;
    auto request = HttpRequest::Get(plain.Url("/secure"));
    request.certificateCheck = [&](const std::vector<unsigned char>&) {
        ++hookCalls;
        return true;
    };

    auto operation = Finish(client, request);

    EXPECT_EQ(operation->errorKind(), HttpErrorKind::CertificateRejected);
    EXPECT_EQ(operation->text(), "");
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(plain.requestCount(), 0u);
}

TEST_F(HttpTlsTest, CheckedRequestFollowsNoRedirect) {
    // The checked server could hand the request on to a plain address, or to a kept connection
    // whose handshake the check never saw.
    LoopbackServer plain;
    plain.Script("/elsewhere", LoopbackReply::Text("not secret"));
    // The redirect has a body of its own, so the test can tell whether the client stopped at it or
    // went on to the plain server.
    LoopbackReply moved = LoopbackReply::Text("moved", 302);
    moved.headers = {{"Location", plain.Url("/elsewhere")}};
    server.Script("/moved", moved);
    HttpClient client(Trusting(server));
    auto request = HttpRequest::Get(server.Url("/moved"));
    request.certificateCheck = [](const std::vector<unsigned char>&) { return true; };

    auto operation = Finish(client, request);

    // Stopping at the redirect is not an error: 302 is below 400, so the caller gets it as a
    // normal reply and can decide what to do.
    EXPECT_EQ(operation->error(), "");
    EXPECT_EQ(operation->statusCode(), 302);
    EXPECT_EQ(operation->text(), "moved");
    EXPECT_EQ(plain.requestCount(), 0u);

    // Without a check the redirect is followed as before.
    auto unchecked = Finish(client, HttpRequest::Get(server.Url("/moved")));
    // This shows that the redirect itself works, so it was the check that held the first request
    // back.
    EXPECT_EQ(unchecked->text(), "not secret");
}

TEST(TestCertificateTest, GeneratedCertificateCarriesItsKeyAndNames) {
    TestCertificate certificate = TestCertificate::Generate();
    EXPECT_NE(certificate.certificatePem.find("BEGIN CERTIFICATE"), std::string::npos);
    EXPECT_NE(certificate.privateKeyPem.find("PRIVATE KEY"), std::string::npos);
    EXPECT_FALSE(certificate.certificateDer.empty());
    // An uncompressed P-256 point: 0x04 then two 32-byte coordinates.
    ASSERT_EQ(certificate.publicKey.size(), 65u);
    EXPECT_EQ(certificate.publicKey[0], 0x04);
    // The encoded key info wraps the same point together with its algorithm, so it must be longer
    // than the bare 65 bytes.
    EXPECT_GT(certificate.publicKeyInfoDer.size(), certificate.publicKey.size());
    // Two calls must not return the same certificate, so a client that trusts one does not thereby
    // hold the other.
    EXPECT_NE(TestCertificate::Generate().certificateDer, certificate.certificateDer);
}

}  // namespace
