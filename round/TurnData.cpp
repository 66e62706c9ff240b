/*
 * Tests a turn record without changing it and reports the first rule it breaks. Single turns come
 * first, then the list lengths, then the entries of the order.
 */
#include "round/TurnData.h"

#include <algorithm>
#include <cstddef>

#include "round/GameInfo.h"

namespace Tarsel {

namespace {

constexpr int kSeats = GameInfo::kMaxPlayers;

bool IsSeat(int turn) {
    return turn >= 0 && turn < kSeats;
}

}  // namespace

std::optional<std::string> TurnData::Check() const {
    if (!IsSeat(nLocalPlayer)) {
        return "local turn " + std::to_string(nLocalPlayer) + " is no seat";
    }
    // -1: nobody was left to play when the record was taken. firstTurnPlayer is only carried.
    for (const int turn : {nCurrentPlayer, nPrevPlayer}) {
        if (turn != -1 && !IsSeat(turn)) {
            return "turn " + std::to_string(turn) + " is no seat";
        }
    }
    // Shorter lists pass. Bounding the length first also keeps the repeated counting below small.
    if (turnOrder.size() > static_cast<std::size_t>(kSeats) ||
        played.size() > static_cast<std::size_t>(kSeats)) {
        return "more turns than seats";
    }
    for (const int turn : turnOrder) {
        if (!IsSeat(turn)) {
            return "turn order names " + std::to_string(turn);
        }
        // The count includes the entry itself, so 1 is normal; an order of 1, 1 gives 2 and is
        // refused.
        if (std::count(turnOrder.begin(), turnOrder.end(), turn) > 1) {
            return "turn order names " + std::to_string(turn) + " twice";
        }
    }
    return std::nullopt;
}

}  // namespace Tarsel
