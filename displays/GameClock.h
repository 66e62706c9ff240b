#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// The time of day and the game's playing time on the play panel. The playing time is counted
// into the game record, so it travels with saved games; it stands still while the game is paused.
class GameClock : public engine::Component {
public:
    engine::Ref<engine::RichText> txtCurrentTime;
    engine::Ref<engine::RichText> txtPlayingTime;

    // The loop runs while the panel shows; the menus that cover the panel stop it, so it
    // starts again with each enabling, counting its first second a second later.
    void OnEnable() override;

    // A time span of `seconds` as "hh:mm" (hours of the day, as the panel always showed them).
    static std::string FormatPlayingTime(std::int32_t seconds);

private:
    engine::Routine Run(bool tickFirst);
    void Tick();

    bool started_ = false;
};

}  // namespace Tarsel
