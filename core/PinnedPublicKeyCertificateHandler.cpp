/*
 * Checks a server by turning the key in its DER certificate into hex and comparing it with an
 * expected text held per world. The constructor fills that text from a resource if it is empty,
 * and ValidateCertificate and the function from AsCheck both decide through Matches. A missing
 * expected key, an unreadable certificate and a mismatch all reject the server.
 */
#include "core/PinnedPublicKeyCertificateHandler.h"

#include <openssl/asn1.h>
#include <openssl/x509.h>

#include <cctype>
#include <memory>

#include "core/StringUtils.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {

engine::WorldLocal<std::string> pinnedKey;

}  // namespace

std::string& PinnedPublicKeyCertificateHandler::publicKey() {
    return pinnedKey.Get();
}

PinnedPublicKeyCertificateHandler::PinnedPublicKeyCertificateHandler() {
    if (publicKey().empty()) {
        if (std::optional<std::string> text = ReadResource()) {
            // White space is removed here only; a key assigned through publicKey() is compared as
            // it stands.
            publicKey() = StringUtils::RemoveWhiteSpaces(*text);
        }
    }
}

bool PinnedPublicKeyCertificateHandler::ValidateCertificate(
    const std::vector<unsigned char>& certificateData) const {
    return Matches(certificateData, publicKey());
}

engine::HttpCertificateCheck PinnedPublicKeyCertificateHandler::AsCheck() const {
    // The key is copied into the function, so a later change of publicKey() does not affect a
    // check already handed out.
    return [expected = publicKey()](const std::vector<unsigned char>& der) {
        return Matches(der, expected);
    };
}

std::optional<std::string> PinnedPublicKeyCertificateHandler::PublicKeyHex(
    const std::vector<unsigned char>& certificateDer) {
    // d2i_X509 moves the pointer it is given past the parsed bytes, so it gets a local one.
    const unsigned char* cursor = certificateDer.data();
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        d2i_X509(nullptr, &cursor, static_cast<long>(certificateDer.size())), &X509_free);
    if (certificate == nullptr) {
        return std::nullopt;
    }
    // The bit string belongs to the certificate: it is not freed here and must be read before the
    // certificate is released.
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
    if (key == nullptr) {
        return std::nullopt;
    }
    const unsigned char* bytes = ASN1_STRING_get0_data(key);
    const int length = ASN1_STRING_length(key);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(static_cast<std::size_t>(length) * 2);
    for (int i = 0; i < length; ++i) {
        // High half first: byte 0x3f becomes "3f".
        hex += kHex[bytes[i] >> 4];
        hex += kHex[bytes[i] & 0x0f];
    }
    return hex;
}

bool PinnedPublicKeyCertificateHandler::Matches(const std::vector<unsigned char>& certificateDer,
                                                const std::string& expected) {
    // Without an expected key no server is accepted.
    if (expected.empty()) {
        return false;
    }
    std::optional<std::string> key = PublicKeyHex(certificateDer);
    if (!key) {
        engine::Log::Error("Pinned key check: the server's certificate could not be read");
        return false;
    }
    return engine::text::EqualsIgnoreCase(*key, expected);
}

std::optional<std::string> PinnedPublicKeyCertificateHandler::ReadResource() {
    const auto path = engine::World::Current().dataFolder() / (std::string(kResourceName) + ".txt");
    std::string error;
    std::optional<std::string> text = engine::Files::ReadAllText(path, &error);
    if (!text) {
        engine::Log::Error("Pinned key check: no resource " + std::string(kResourceName) + ": " +
                           error);
    }
    return text;
}

}  // namespace Tarsel
