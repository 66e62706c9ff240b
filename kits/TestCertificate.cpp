/*
 * Makes a fresh P-256 key and a self-signed X.509 certificate with OpenSSL, then exports both in
 * the forms a test needs. Generate fills in the certificate first, signs it, and only then encodes
 * it through ToPem and ToDer. Failures reported through Check become exceptions, and the deleters
 * release the objects held so far.
 */
#include "kits/TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace golftest {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};
struct ExtFree {
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};

// `what` names the failed step: "signing" gives "test certificate: signing failed".
void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test certificate: ") + what + " failed");
    }
}

// The certificate is passed as both issuer and subject because it signs itself. Its public key
// must already be set, as the "hash" key identifier is computed from it.
void AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, ExtFree> ext(
        X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    Check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so `ext` still frees its own object; -1 appends at the end.
    Check(X509_add_ext(cert, ext.get(), -1) == 1, "add extension");
}

std::string ToPem(const std::function<int(BIO*)>& write) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    Check(bio && write(bio.get()) == 1, "PEM");
    // `data` points into the BIO's own buffer, which has no terminating null, so the text is
    // copied by length before the BIO is freed.
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

template <typename T, typename F>
std::vector<unsigned char> ToDer(T* object, F encode) {
    // The first call, with a null output, only measures. The second writes and moves `out` past
    // the end, which is why it gets a separate pointer.
    int size = encode(object, nullptr);
    Check(size > 0, "DER");
    std::vector<unsigned char> der(static_cast<size_t>(size));
    unsigned char* out = der.data();
    encode(object, &out);
    return der;
}

}  // namespace

TestCertificate TestCertificate::Generate(const std::string& commonName,
                                          const std::vector<std::string>& dnsNames,
                                          const std::vector<std::string>& ipAddresses) {
    // P-256 keeps generation fast enough to make a fresh key per test.
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Check(key != nullptr, "key generation");

    std::unique_ptr<X509, X509Free> cert(X509_new());
    Check(cert != nullptr, "X509_new");
    Check(X509_set_version(cert.get(), X509_VERSION_3) == 1, "version");
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the encoded serial within 16 bytes: a first byte of 0xff becomes
    // 0x7f and needs no leading zero to stay positive.
    serial[0] &= 0x7f;
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(serialNumber != nullptr &&
              BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(cert.get())) != nullptr,
          "serial");
    BN_free(serialNumber);
    // Validity starts an hour in the past, which tolerates a slightly slow clock, and ends a day
    // from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    Check(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");

    // The name belongs to the certificate, so it is edited in place and not freed here.
    X509_NAME* name = X509_get_subject_name(cert.get());
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                                     -1, 0) == 1,
          "common name");
    Check(X509_set_issuer_name(cert.get(), name) == 1, "issuer");

    std::string altNames;
    for (const auto& dns : dnsNames) {
        altNames += (altNames.empty() ? "DNS:" : ",DNS:") + dns;
    }
    for (const auto& ip : ipAddresses) {
        altNames += (altNames.empty() ? "IP:" : ",IP:") + ip;
    }
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(cert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), NID_subject_key_identifier, "hash");
    if (!altNames.empty()) {
        AddExtension(cert.get(), NID_subject_alt_name, altNames);
    }
    // The signature covers the fields and extensions above, so they must be complete by now.
    // X509_sign returns the signature's size, hence the test for > 0.
    Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing");

    TestCertificate result;
    result.certificatePem = ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
    // No cipher is given, so the key is written unencrypted and loads without a password.
    result.privateKeyPem = ToPem([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    result.certificateDer = ToDer(cert.get(), i2d_X509);
    result.publicKeyInfoDer = ToDer(X509_get_X509_PUBKEY(cert.get()), i2d_X509_PUBKEY);
    const ASN1_BIT_STRING* bits = X509_get0_pubkey_bitstr(cert.get());
    Check(bits != nullptr, "public key bits");
    // For P-256 these are the 65 bytes of the uncompressed point: 0x04, then two 32-byte
    // coordinates.
    result.publicKey.assign(ASN1_STRING_get0_data(bits),
                            ASN1_STRING_get0_data(bits) + ASN1_STRING_length(bits));
    return result;
}

}  // namespace golftest
