#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Tarsel {

class ScoreLogicGC;

// Developer aid, not part of the game: on-screen buttons that give the running course game
// fixed cards at its last hole, so that the final screens and the round's end can be looked at
// without playing the holes before; buttons that grant the two brand club sets or save the
// player's record; and one that logs the player's record as JSON.
class TestScoreFinalGC : public engine::Component {
public:
    struct Card {
        const char* caption;
        int players;
        int holes;
        bool tie;        // the two players end the holes before the last level
        bool holeInOne;  // the first player's card holds an ace on the first par 3
    };
    static std::span<const Card> Cards();

    void Update() override;

    // The card's strokes of `player` on every hole but the last (0 there: still to be played),
    // from the holes' pars.
    static std::vector<int> Strokes(const Card& card, int player, const std::vector<int>& pars);
    // Writes the card into the running course game's score: only at the game's last hole and
    // when its holes and players are the card's; otherwise a warning and nothing changes.
    static bool Apply(const Card& card);
    // The local player's record as JSON, as the log shows it.
    static std::string PlayerJson();
};

}  // namespace Tarsel
