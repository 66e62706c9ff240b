#pragma once

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/Record.h"

namespace Tarsel {

// Reads an achievement's target text into a parameter record; an empty target is an empty
// object. Nothing, and the reason logged, when the text is not such a record: the handler then
// answers false instead of stopping the round.
template <class T>
std::optional<T> ReadAchievementTarget(const std::string& target, int id) {
    T params{};
    if (target.find_first_not_of(" \t\r\n") == std::string::npos) {
        return params;
    }
    if (std::optional<std::string> error = engine::FromJsonText(target, params)) {
        engine::Log::Error("Achievement " + std::to_string(id) + " target: " + *error);
        return std::nullopt;
    }
    return params;
}

}  // namespace Tarsel
