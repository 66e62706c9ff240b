/*
 * Runs a once-a-second loop that shows the time of day and counts playing time into the game
 * record.
 */
#include "displays/GameClock.h"

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/ui/RichText.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

std::string GameClock::FormatPlayingTime(std::int32_t seconds) {
    const std::int32_t total = seconds < 0 ? 0 : seconds;
    // Hours wrap after a day: 3725 seconds give "01:02", 90000 give "01:00".
    return engine::FormatInvariant("{0:D2}:{1:D2}", total / 3600 % 24, total / 60 % 60);
}

void GameClock::OnEnable() {
    // The first enabling ticks at once; later ones wait a second, so reopening the panel adds no
    // extra second.
    StartRoutine(Run(!started_));
    started_ = true;
}

engine::Routine GameClock::Run(bool tickFirst) {
    if (tickFirst) {
        Tick();
    }
    while (true) {
        co_await engine::Seconds{1.0f};
        Tick();
    }
}

void GameClock::Tick() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->mainMenu) {
        return;
    }
    if (txtCurrentTime) {
        txtCurrentTime->SetText(engine::DateTime::Now().ToString("HH:mm"));
    }
    // Checked after the time of day is written, so that clock goes on during a pause.
    GameInfo* info = gm->GetGameInfo();
    if (gm->paused || info == nullptr) {
        return;
    }
    ++info->playingTime;
    if (txtPlayingTime) {
        txtPlayingTime->SetText(FormatPlayingTime(info->playingTime));
    }
}

}  // namespace Tarsel
