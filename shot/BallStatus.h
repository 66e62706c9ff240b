#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/net/Json.h"
#include "shot/BallData.h"

namespace Tarsel {

// A ball's status as the players of an online game exchange it: a list of exactly 30 values in a
// fixed order (position, the rigid body, the skin, both spins, the stopper's hold, then the
// record). Vectors are {"x","y","z"} objects, the state is its number, the two spins are nested
// lists of 3 and 5 values.
struct BallStatus {
    static constexpr std::size_t kCount = 30;
    static constexpr std::size_t kArcadeSpinCount = 3;
    static constexpr std::size_t kAerodynamicSpinCount = 5;

    engine::Vector3 position;
    engine::Vector3 velocity;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    // -1: the ball has no skin selected.
    std::int32_t materialIndex = -1;
    // spin, bSpin, error.
    engine::Json arcadeSpin = engine::Json::array({0.0f, 0.0f, 0.0f});
    // spinRate, spinAxis, sliding, originalSpeed, iterations.
    engine::Json aerodynamicSpin = engine::Json::array(
        {0.0f, engine::Json::object({{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}}), false, 0.0f, 0});
    bool freeze = false;
    // The record's values; the tree flags are not part of the list and keep their defaults.
    BallData data;

    engine::Json ToList() const;
    // Reads and checks every value: types, finite numbers, the state and the other integers in
    // range, the nested lists' shapes. On error returns which value is wrong and leaves `out` as
    // it was.
    [[nodiscard]] static std::optional<std::string> FromList(const engine::Json& list,
                                                             BallStatus& out);
};

}  // namespace Tarsel
