#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace Tarsel {

// A server-certificate check that accepts exactly the server whose public key is the pinned one.
//
// The key is compared as hexadecimal text (either letter case) of the certificate's
// subjectPublicKey BIT STRING contents: the key itself (for RSA the DER RSAPublicKey with
// modulus and exponent, for EC the encoded point), not the whole SubjectPublicKeyInfo and not
// the certificate. `openssl x509 -noout -pubkey | openssl pkey -pubin -outform DER` gives the
// SubjectPublicKeyInfo; the pinned text is the part of it after the BIT STRING's unused-bits byte.
//
// The pinned text comes from the resource "tarsel_public_key" (the file "tarsel_public_key.txt"
// in the data folder) when none has been set; white space in it is ignored.
class PinnedPublicKeyCertificateHandler {
public:
    static constexpr const char* kResourceName = "tarsel_public_key";

    // The expected key of the current world, as hexadecimal text; empty until set or read.
    static std::string& publicKey();

    PinnedPublicKeyCertificateHandler();

    // Reads the DER certificate; true exactly when its key is the pinned one.
    bool ValidateCertificate(const std::vector<unsigned char>& certificateData) const;
    // The check for HttpRequest::certificateCheck, with the key pinned now.
    engine::HttpCertificateCheck AsCheck() const;

    // The certificate's key as lower-case hex; none when the data is not a certificate.
    static std::optional<std::string> PublicKeyHex(
        const std::vector<unsigned char>& certificateDer);
    static bool Matches(const std::vector<unsigned char>& certificateDer,
                        const std::string& expected);
    // The resource's text as stored; none when it is missing.
    static std::optional<std::string> ReadResource();
};

}  // namespace Tarsel
