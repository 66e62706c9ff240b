#pragma once

#include <optional>
#include <utility>

#include "core/Response.h"
#include "engine/core/World.h"

namespace e2e {

// Runs frames of `world` (at `delta` seconds each) until the callback that `send` hands to a
// request has been called; its arguments are kept.
template <typename T, typename Send>
std::pair<Tarsel::Response, T> AwaitReply(engine::World& world, float delta, Send send) {
    std::optional<std::pair<Tarsel::Response, T>> outcome;
    send([&](const Tarsel::Response& r, const T& value) { outcome.emplace(r, value); });
    EXPECT_TRUE(world.RunUntil([&] { return outcome.has_value(); }, 2000, delta));
    return outcome.value_or(std::pair<Tarsel::Response, T>{});
}

}  // namespace e2e
