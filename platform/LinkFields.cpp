/*
 * Tests link and join fields against ASCII character sets and length limits without changing them;
 * CheckJoin goes through destination, lobby, room and message in that order and reports the first
 * failure.
 */
#include "platform/LinkFields.h"

#include <algorithm>

namespace Tarsel::Platform {

namespace {
bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}
}  // namespace

bool LinkFields::IsName(std::string_view text) {
    return !text.empty() && text.size() <= kMaxName &&
           std::all_of(text.begin(), text.end(), IsIdChar);
}

bool LinkFields::IsSessionId(std::string_view text) {
    // all_of is true for an empty range, so an id that is not set passes.
    return text.size() <= kMaxSessionId && std::all_of(text.begin(), text.end(), IsIdChar);
}

bool LinkFields::IsMessage(std::string_view text) {
    // Bytes of non-ASCII UTF-8 text fail whether char is signed (negative) or unsigned (above
    // 0x7e).
    return text.size() <= kMaxMessage &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

std::string LinkFields::CheckJoin(const PresenceOptions& options) {
    if (!IsName(options.location)) {
        return "bad destination";
    }
    if (!IsSessionId(options.lobby)) {
        return "bad lobby";
    }
    if (!IsSessionId(options.room)) {
        return "bad room";
    }
    if (!IsMessage(options.deepLinkMessage)) {
        return "bad deep-link message";
    }
    return {};
}

}  // namespace Tarsel::Platform
