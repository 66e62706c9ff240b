#pragma once

#include <string>
#include <vector>

namespace golftest {

// A self-signed server certificate made at run time, so no key material lives in the repository.
// It is its own issuer: trusting certificatePem as a CA makes the server trusted.
struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;
    std::vector<unsigned char> certificateDer;
    // SubjectPublicKeyInfo, and the raw key bits inside it.
    std::vector<unsigned char> publicKeyInfoDer;
    std::vector<unsigned char> publicKey;

    // Throws std::runtime_error when OpenSSL fails.
    static TestCertificate Generate(const std::string& commonName = "127.0.0.1",
                                    const std::vector<std::string>& dnsNames = {"localhost"},
                                    const std::vector<std::string>& ipAddresses = {"127.0.0.1"});
};

}  // namespace golftest
