#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace golfserver {

// The time-based request key that every service call carries in its "cvk" parameter: the SHA-1
// of the proving text with the ticks in place of "{0}", as 40 lower-case hex digits, followed
// by the ticks in decimal.
class RequestKey {
public:
    // A key whose ticks lie further than this from the server's clock is refused, so that a
    // captured request cannot be sent again later.
    static constexpr std::int64_t kMaxSkewTicks = 10LL * 60 * 10'000'000;

    // The proving text is a composite format text with the placeholder "{0}" ("{{" and "}}"
    // stand for single braces). Throws std::invalid_argument for any other text.
    explicit RequestKey(std::string_view provingText);

    std::string Make(std::int64_t ticks) const;
    // Nothing when the key is good at nowTicks, else why it is refused.
    std::optional<std::string> Check(std::string_view key, std::int64_t nowTicks) const;

    static std::string Sha1Hex(std::string_view text);

private:
    std::string Proof(std::int64_t ticks) const;

    // Literal pieces between the placeholders; one more than the number of placeholders.
    std::vector<std::string> pieces_;
};

}  // namespace golfserver
