/*
 * Draws a column of buttons and fills the running course game's score with a made-up card when one
 * is pressed. Update passes the card to Apply, which first matches it against the game, then
 * collects the pars, lets Strokes turn them into a row for each player and stores the rows hole by
 * hole. The other buttons go straight to the store and player managers.
 */
#include "round/TestScoreFinalGC.h"

#include <array>
#include <cstddef>
#include <string>

#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/net/Record.h"
#include "engine/ui/ImmediateGui.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

namespace {

// Each entry gives caption, players, holes, tie and holeInOne; the caption is also the button's
// label.
constexpr std::array<TestScoreFinalGC::Card, 6> kCards{{
    {"1 player, 4 holes", 1, 4, false, false},
    {"1 player, 9 holes", 1, 9, false, false},
    {"1 player, 18 holes", 1, 18, false, false},
    {"2 players, 9 holes", 2, 9, false, false},
    {"2 players, 9 holes, tie", 2, 9, true, false},
    {"1 player, 4 holes, hole in one", 1, 4, false, true},
}};

}  // namespace

std::span<const TestScoreFinalGC::Card> TestScoreFinalGC::Cards() {
    return kCards;
}

std::vector<int> TestScoreFinalGC::Strokes(const Card& card, int player,
                                           const std::vector<int>& pars) {
    std::vector<int> strokes(pars.size(), 0);
    bool aceGiven = false;
    // Written as h + 1 < size because size - 1 would wrap around for an empty list of pars.
    for (std::size_t h = 0; h + 1 < pars.size(); ++h) {
        // The first player drops a shot every third hole; the second every other hole, or, for
        // a tie, on the same holes as the first.
        const bool bogey = player == 0 || card.tie ? h % 3 == 2 : h % 2 == 1;
        // On nine holes the first player is over par at indexes 2 and 5, the second at 1, 3, 5 and
        // 7, so without a tie the first leads by two before the last hole.
        strokes[h] = pars[h] + (bogey ? 1 : 0);
        if (card.holeInOne && player == 0 && !aceGiven && pars[h] == 3) {
            strokes[h] = 1;
            aceGiven = true;
        }
    }
    // With no par 3 before the last hole the ace goes to the first hole; a single-hole list is
    // left alone, since its only hole is still to be played.
    if (card.holeInOne && player == 0 && !aceGiven && pars.size() > 1) {
        strokes[0] = 1;
    }
    return strokes;
}

bool TestScoreFinalGC::Apply(const Card& card) {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicGC* score = gm != nullptr ? gm->GetScoreLogic<ScoreLogicGC>() : nullptr;
    if (score == nullptr) {
        engine::Log::Warning("TestScoreFinalGC: no course game is running");
        return false;
    }
    if (score->numHoles != card.holes ||
        static_cast<int>(score->scoreData.size()) != card.players) {
        engine::Log::Warning("TestScoreFinalGC: the game has " + std::to_string(score->numHoles) +
                             " holes and " + std::to_string(score->scoreData.size()) +
                             " players, not the card's");
        return false;
    }
    if (score->currentHole != score->numHoles - 1) {
        engine::Log::Warning("TestScoreFinalGC: the cards are given at the game's last hole");
        return false;
    }
    std::vector<int> pars;
    for (int h = 0; h < score->numHoles; ++h) {
        pars.push_back(score->GetHolePar(h));
    }
    for (int p = 0; p < card.players; ++p) {
        const std::vector<int> strokes = Strokes(card, p, pars);
        for (int h = 0; h < score->numHoles; ++h) {
            score->SetShotNumHole(h, p, strokes[static_cast<std::size_t>(h)]);
        }
        // One less than the round, to agree with the 0 strokes on the last hole: 8 for a nine-hole
        // card.
        score->scoreData[static_cast<std::size_t>(p)].holesDone = score->numHoles - 1;
    }
    engine::Log::Info(std::string("TestScoreFinalGC: ") + card.caption);
    return true;
}

std::string TestScoreFinalGC::PlayerJson() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? engine::ToJsonText(players->GetPlayerData()) : std::string();
}

void TestScoreFinalGC::Update() {
    float y = 10.0f;
    // Each call moves y down by 40, so the tops are 10, 50, 90 and so on, with a gap of 10 between
    // buttons.
    const auto button = [&y](const char* caption) {
        const bool pressed = engine::ImmediateGui::Button(engine::Rect(10, y, 260, 30), caption);
        y += 40.0f;
        return pressed;
    };
    for (const Card& card : kCards) {
        if (button(card.caption)) {
            Apply(card);
        }
    }
    StoreManager* store = StoreManager::instance();
    // The button call stands left of && so that the button is drawn even without a store; the
    // other way round it would vanish and the later ones would move up.
    if (button("Give Veltro set") && store != nullptr) {
        store->AcquireVeltroSet(false);
    }
    if (button("Give Quorvel set") && store != nullptr) {
        store->AcquireQuorvelSet(false);
    }
    PlayerManager* players = PlayerManager::instance();
    if (button("Save player") && players != nullptr) {
        players->SaveData({});
    }
    if (button("Log player")) {
        engine::Log::Info("TestScoreFinalGC: player " + PlayerJson());
    }
}

}  // namespace Tarsel
