#pragma once

#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace Vantor {

// The pinned-key check of the Tarsel handler with its own pinned key, whose resource text is
// taken exactly as stored (white space included, so a text with a line break matches nothing).
class PinnedPublicKeyCertificateHandler {
public:
    // The expected key of the current world, as hexadecimal text; empty until set or read.
    static std::string& publicKey();

    PinnedPublicKeyCertificateHandler();

    bool ValidateCertificate(const std::vector<unsigned char>& certificateData) const;
    engine::HttpCertificateCheck AsCheck() const;
};

}  // namespace Vantor
