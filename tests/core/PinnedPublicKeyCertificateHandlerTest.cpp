/*
 * Checks certificate pinning, where a server is accepted only if its public key matches a pinned
 * hex text. The key sits in a static `publicKey()` and, when that is empty, is read from a text
 * resource in the data folder. Some tests pass DER bytes straight to the handler; another hands
 * `AsCheck()` to a real HTTPS request against a loopback server. As the static keys and the HTTP
 * settings outlive a test, the fixture resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/PinnedPublicKeyCertificateHandler.h"
#include "core/ServiceBase.h"
#include "core/vantor/PinnedPublicKeyCertificateHandler.h"
#include "engine/core/Files.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpSystem.h"
#include "kits/LoopbackServer.h"
#include "kits/TestCertificate.h"
#include "tests/support/WorldTest.h"

namespace {

using golftest::LoopbackReply;
using golftest::LoopbackServer;
using golftest::TestCertificate;
using TarselHandler = Tarsel::PinnedPublicKeyCertificateHandler;
using VantorHandler = Vantor::PinnedPublicKeyCertificateHandler;

// Writes two lowercase digits per byte, high half first, so 0x3f becomes "3f".
std::string Hex(const std::vector<unsigned char>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 0x0f];
    }
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

class PinnedKeys : public testing_support::WorldTest {
protected:
    PinnedKeys() {
        server.Script("/secure", LoopbackReply::Text("secret"));
        engine::HttpClientSettings trusting;
        // The client trusts the server's own certificate, so ordinary chain checking passes and
        // the pinned key alone decides.
        trusting.caPem = server.certificate().certificatePem;
        engine::HttpSystem::Get().Configure(trusting);
        TarselHandler::publicKey().clear();
        VantorHandler::publicKey().clear();
    }
    ~PinnedKeys() override { engine::HttpSystem::Get().Configure({}); }

    // Fetches "/secure" with the check; the finished request's error text.
    std::string FetchWith(engine::HttpCertificateCheck check) {
        auto& base = Create("Base").AddComponent<Tarsel::ServiceBase>();
        auto request = engine::HttpRequest::Get(server.Url("/secure"));
        request.certificateCheck = std::move(check);
        std::optional<std::string> error;
        base.DownloadURL(request, [&](engine::HttpOperation& done) {
            error = done.error();
            if (error->empty()) {
                EXPECT_EQ(done.text(), "secret");
            }
        });
        EXPECT_TRUE(RunUntil([&] { return error.has_value(); }));
        // An empty text means success, so a request that never finished needs a text of its own.
        return error.value_or("no reply");
    }

    void WriteResource(const std::string& text) {
        // `ASSERT_TRUE` requires a function returning void, and a failure leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(engine::Files::WriteAllText(
            world().dataFolder() / (std::string(TarselHandler::kResourceName) + ".txt"), text));
    }

    LoopbackServer server{LoopbackServer::Scheme::Https};
};

TEST_F(PinnedKeys, KeyTextIsTheHexOfTheSubjectPublicKeyBits) {
    const TestCertificate& certificate = server.certificate();
    EXPECT_EQ(TarselHandler::PublicKeyHex(certificate.certificateDer), Hex(certificate.publicKey));
    // The key text covers the key bits alone, without the algorithm data that the surrounding
    // structure adds.
    EXPECT_NE(Hex(certificate.publicKey), Hex(certificate.publicKeyInfoDer));
    // The header announces three content bytes but one follows, so parsing gives no key.
    EXPECT_EQ(TarselHandler::PublicKeyHex({0x30, 0x03, 0x01}), std::nullopt);
}

TEST_F(PinnedKeys, OnlyTheServerWithThePinnedKeyIsAccepted) {
    const std::string own = Hex(server.certificate().publicKey);
    const std::string other = Hex(TestCertificate::Generate().publicKey);
    struct Case {
        const char* name;
        std::string pinned;
        bool accepted;
    };
    const Case cases[] = {
        {"SameKey", own, true},
        {"SameKeyInCapitals", Upper(own), true},
        {"AnotherKey", other, false},
        {"NothingPinned", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TarselHandler::publicKey() = c.pinned;
        // Here the resource exists but is empty, a different case from the missing resource tested
        // last; both must reject.
        if (c.pinned.empty()) {
            WriteResource("");
        }
        TarselHandler handler;
        const std::string error = FetchWith(handler.AsCheck());
        if (c.accepted) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error, "Certificate rejected by the certificate check");
        }
    }
    // Four fetches but two requests: a rejected certificate ends the connection before the request
    // is sent.
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(PinnedKeys, ResourceWithLineBreaksMatchesInTheTarselVariantOnly) {
    const std::string key = Hex(server.certificate().publicKey);
    std::string wrapped;
    // Cuts the key into lines of 64 digits; the last may be shorter.
    for (std::size_t i = 0; i < key.size(); i += 64) {
        wrapped += key.substr(i, 64) + "\r\n";
    }
    WriteResource(wrapped);
    const auto& der = server.certificate().certificateDer;

    EXPECT_TRUE(TarselHandler().ValidateCertificate(der));
    // The Tarsel handler keeps the key with its line breaks removed, while the Vantor one fails on
    // the same resource.
    EXPECT_EQ(TarselHandler::publicKey(), key);
    EXPECT_FALSE(VantorHandler().ValidateCertificate(der));

    // Clearing the static key makes the next handler read the rewritten resource.
    VantorHandler::publicKey().clear();
    WriteResource(key);
    EXPECT_TRUE(VantorHandler().ValidateCertificate(der));
}

TEST_F(PinnedKeys, MissingResourcePinsNothingAndRejects) {
    // The fixture emptied the key and no resource was written, so nothing is pinned, which means
    // rejection and not acceptance of any server.
    EXPECT_FALSE(TarselHandler().ValidateCertificate(server.certificate().certificateDer));
    EXPECT_TRUE(log().Contains("Pinned key check: no resource tarsel_public_key"));
}

}  // namespace
