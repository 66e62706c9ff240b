#pragma once

#include <string>
#include <string_view>

#include "platform/PresenceOptions.h"

namespace Tarsel::Platform {

// Deep links and join intents come from outside the app (a link, another player's invitation)
// and go on to choose scenes, rooms and menus: their fields are checked before anyone uses them.
class LinkFields {
public:
    static constexpr std::size_t kMaxName = 64;
    static constexpr std::size_t kMaxSessionId = 128;
    static constexpr std::size_t kMaxMessage = 1024;

    // A destination or API name: 1 to 64 letters, digits, '_' or '-'.
    static bool IsName(std::string_view text);
    // A lobby or match session id: up to 128 letters, digits, '_' or '-' (may be empty).
    static bool IsSessionId(std::string_view text);
    // A link text or deep-link message: up to 1024 printable characters, no control characters.
    static bool IsMessage(std::string_view text);
    // Empty when the join intent's fields are sound, else what is wrong with them.
    static std::string CheckJoin(const PresenceOptions& options);
};

}  // namespace Tarsel::Platform
