#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// The turn state of a game, saved with it.
struct TurnData {
    static constexpr int kMaxNicks = 8;

    std::int32_t firstTurnPlayer = 0;
    std::int32_t nLocalPlayer = 0;
    std::int32_t nCurrentPlayer = 0;
    std::int32_t nPrevPlayer = 0;
    std::array<std::string, kMaxNicks> playerNicks{};
    std::vector<std::int32_t> turnOrder;
    std::vector<bool> played;
    bool firstTurn = false;
    bool isLoadedData = false;

    // A record from a saved game or another player, before it replaces the turns: a turn outside
    // the seats, an order naming a seat twice or more flags than seats is the error returned.
    std::optional<std::string> Check() const;
};
ENGINE_RECORD(TurnData, firstTurnPlayer, nLocalPlayer, nCurrentPlayer, nPrevPlayer, playerNicks,
              turnOrder, played, firstTurn, isLoadedData);

}  // namespace Tarsel
