/*
 * Checks a server certificate against a pinned public key held per world. The constructor reads
 * the key from the resource only while it is empty, so a key set beforehand stays in force.
 */
#include "core/vantor/PinnedPublicKeyCertificateHandler.h"

#include <optional>

#include "core/PinnedPublicKeyCertificateHandler.h"
#include "engine/core/World.h"

namespace Vantor {

namespace {

engine::WorldLocal<std::string> pinnedKey;

using TarselHandler = Tarsel::PinnedPublicKeyCertificateHandler;

}  // namespace

std::string& PinnedPublicKeyCertificateHandler::publicKey() {
    return pinnedKey.Get();
}

PinnedPublicKeyCertificateHandler::PinnedPublicKeyCertificateHandler() {
    if (publicKey().empty()) {
        if (std::optional<std::string> text = TarselHandler::ReadResource()) {
            publicKey() = *text;
        }
    }
}

bool PinnedPublicKeyCertificateHandler::ValidateCertificate(
    const std::vector<unsigned char>& certificateData) const {
    return TarselHandler::Matches(certificateData, publicKey());
}

engine::HttpCertificateCheck PinnedPublicKeyCertificateHandler::AsCheck() const {
    // The key is copied into the closure, so the check does not depend on this object and ignores
    // later changes to publicKey().
    return [expected = publicKey()](const std::vector<unsigned char>& der) {
        return TarselHandler::Matches(der, expected);
    };
}

}  // namespace Vantor
