/*
 * Builds and checks time-stamped request keys. The constructor cuts the proving text into literal
 * pieces, and Proof joins them again with a tick count in each gap. Make and Check both hash that
 * text through Sha1Hex, so a key verifies only when both sides hold the same proving text. The
 * pieces never change after construction.
 */
#include "server/RequestKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>

namespace golfserver {

RequestKey::RequestKey(std::string_view provingText) {
    std::string piece;
    for (std::size_t i = 0; i < provingText.size(); ++i) {
        const char c = provingText[i];
        // Doubled braces are tested before the placeholder, so "{{0}" reads as a literal brace,
        // then "0", then a lone "}" that is refused.
        if (c == '{' && provingText.substr(i, 2) == "{{") {
            piece += '{';
            ++i;
        } else if (c == '}' && provingText.substr(i, 2) == "}}") {
            piece += '}';
            ++i;
        } else if (c == '{' && provingText.substr(i, 3) == "{0}") {
            pieces_.push_back(std::move(piece));
            // A moved-from string has an unspecified value, so it is cleared before the next piece
            // is collected.
            piece.clear();
            i += 2;
        } else if (c == '{' || c == '}') {
            throw std::invalid_argument(
                "the proving text may hold only the placeholder {0} and doubled braces");
        } else {
            piece += c;
        }
    }
    if (pieces_.empty()) {
        throw std::invalid_argument("the proving text needs the placeholder {0}");
    }
    // The tail is stored even when empty: "a{0}" gives "a" and "", which keeps one more piece than
    // placeholders, as Proof needs.
    pieces_.push_back(std::move(piece));
}

std::string RequestKey::Proof(std::int64_t ticks) const {
    const std::string digits = std::to_string(ticks);
    std::string text = pieces_.front();
    for (std::size_t i = 1; i < pieces_.size(); ++i) {
        text += digits;
        text += pieces_[i];
    }
    return text;
}

std::string RequestKey::Sha1Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw std::runtime_error("SHA-1 is not available");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::string RequestKey::Make(std::int64_t ticks) const {
    return Sha1Hex(Proof(ticks)) + std::to_string(ticks);
}

std::optional<std::string> RequestKey::Check(std::string_view key, std::int64_t nowTicks) const {
    constexpr std::size_t kDigestLength = 40;
    // At least one digit must follow the digest, and 19 digits are the most a 64-bit signed
    // integer can have. Larger 19-digit values are caught by from_chars below.
    if (key.size() <= kDigestLength || key.size() > kDigestLength + 19) {
        return "malformed request key";
    }
    const std::string_view digest = key.substr(0, kDigestLength);
    const std::string_view tickText = key.substr(kDigestLength);
    for (const char c : digest) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return "malformed request key";
        }
    }
    std::int64_t ticks = 0;
    const auto [end, error] =
        std::from_chars(tickText.data(), tickText.data() + tickText.size(), ticks);
    // The whole tail must be one number. Leading zeros are refused because "07" and "7" parse to
    // the same ticks and would share a digest, giving one key two spellings.
    if (error != std::errc() || end != tickText.data() + tickText.size() || ticks < 0 ||
        (tickText.size() > 1 && tickText.front() == '0')) {
        return "malformed request key";
    }
    const std::string expected = Sha1Hex(Proof(ticks));
    // The comparison takes the same time wherever the digests differ. Both sides hold 40
    // characters: 20 SHA-1 bytes in hex, and the length checked above.
    if (CRYPTO_memcmp(expected.data(), digest.data(), kDigestLength) != 0) {
        return "wrong request key";
    }
    if (nowTicks < 0) {
        return "expired request key";
    }
    // Both are non-negative here, so the difference cannot overflow.
    const std::int64_t skew = ticks > nowTicks ? ticks - nowTicks : nowTicks - ticks;
    // A skew of exactly ten minutes, in either direction, still passes.
    if (skew > kMaxSkewTicks) {
        return "expired request key";
    }
    return std::nullopt;
}

}  // namespace golfserver
