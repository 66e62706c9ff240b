/*
 * Turns the Stableford points of a round into a new handicap and spreads a handicap over the holes
 * as strokes. UpdateHandicapByPar takes the current game and player, lets CalculateHandicapByPar
 * step the handicap through the category table, saves the result locally and then sends it to the
 * server. PreCalcAdvantageByHandicap stands apart from this path and depends only on its
 * arguments.
 */
#include "round/HandicapSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "account/PlayerDB.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "engine/core/Log.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// CalculateHandicapByPar steps only from points inside these limits. A score outside them leaves
// the handicap to be merely capped and rounded.
constexpr int kMinPoints = 0;
constexpr int kMaxPoints = 999;
constexpr float kMaxStrokesGiven = 1000.0f;

}  // namespace

const std::array<HandicapCategory, 5>& HandicapSystem::handicapTable() {
    // The limits have to rise from row to row, because the lookup takes the first row that is high
    // enough. The neutral zones given here fit 18 holes and are replaced for the actual hole
    // count.
    static const std::array<HandicapCategory, 5> table{{
        {1, 4.4f, 35, 36, 0.1f, 0.1f},
        {2, 11.4f, 34, 36, 0.1f, 0.2f},
        {3, 18.4f, 33, 36, 0.1f, 0.3f},
        {4, 26.4f, 32, 36, 0.1f, 0.4f},
        {5, 48.0f, 31, 36, 0.2f, 0.5f},
    }};
    return table;
}

// Works on a copy of the row, so the shared table stays unchanged. A handicap of 12.0 over 9 holes
// finds row 3, whose limit is 18.4, and gets the zone 18 - 3 = 15 to 18. A handicap above the last
// limit uses the last row.
HandicapCategory HandicapSystem::GetHandicapCategory(float currentHandicap, int numHoles) {
    const auto& table = handicapTable();
    const auto found = std::find_if(table.begin(), table.end(), [&](const HandicapCategory& row) {
        return row.hdpRange >= currentHandicap;
    });
    HandicapCategory category;
    category.Copy(found != table.end() ? *found : table.back());
    const int row = found != table.end() ? static_cast<int>(found - table.begin()) + 1
                                         : static_cast<int>(table.size());
    category.maxNeutral = static_cast<float>(2 * numHoles);
    category.minNeutral = static_cast<float>(2 * numHoles - row);
    return category;
}

float HandicapSystem::CalculateHandicapByPar(int numHoles, int stablefordPoints, float pdHandicap) {
    float h = pdHandicap;
    int p = stablefordPoints;
    const HandicapCategory zone = GetHandicapCategory(h, numHoles);
    const float top = zone.maxNeutral;
    const float bottom = zone.minNeutral;
    const auto points = static_cast<float>(p);
    // Inside the zone the handicap is returned as it came, neither capped nor rounded.
    if (bottom <= points && points <= top) {
        return h;
    }
    // One point at a time towards the top of the zone; a handicap that crosses a category
    // limit takes the new category's step from the next point on.
    while (p >= kMinPoints && p <= kMaxPoints) {
        // Looked up anew for each point. Over 18 holes, 40 points at 19.0 give 18.6 and 18.2 in
        // row 4, then 17.9 and 17.6 in row 3. The target stays at 36, as the top depends only on
        // the hole count.
        const HandicapCategory category = GetHandicapCategory(h, numHoles);
        const auto current = static_cast<float>(p);
        if (current < top) {
            h += category.add;
            ++p;
        } else if (current > top) {
            h -= category.sub;
            --p;
        } else {
            break;
        }
    }
    return RoundToOneDecimal(std::min(h, InitialHandicap));
}

// The product is formed in double, where it is exact. So 0.25 becomes 2.5 and rounds to 0.2, while
// the float 0.35 lies just below the half and gives 0.3.
float HandicapSystem::RoundToOneDecimal(float handicap) {
    // The float's exact value decides: only a value that is exactly halfway goes to even.
    const double tenths = std::nearbyint(static_cast<double>(handicap) * 10.0);
    return static_cast<float>(tenths / 10.0);
}

void HandicapSystem::UpdateHandicapByPar(int stablefordPoints, bool isUlvar,
                                         std::function<void()> onBeforeSave,
                                         std::function<void(bool)> onFinish) {
    GolfManager* gm = GolfManager::instance();
    PlayerManager* players = PlayerManager::instance();
    // Practice rounds never change the handicap. Neither callback is run on this return or on the
    // one for a missing game.
    if (gm == nullptr || players == nullptr || gm->IsPractice()) {
        return;
    }
    const GameInfo* game = gm->GetGameInfo();
    if (game == nullptr) {
        engine::Log::Error("Handicap not updated: no game");
        return;
    }
    PlayerData& pd = players->GetPlayerData();
    const float oldHandicap = pd.Handicap;
    // A record without a hole count plays all of its hole records (as the course scoring does).
    const int holes =
        game->numHoles != 0 ? game->numHoles : static_cast<int>(game->holesInfo.size());
    const float newHandicap = CalculateHandicapByPar(holes, stablefordPoints, oldHandicap);
    if (isUlvar) {
        // The id and the change are copied for the callbacks, since the player data is overwritten
        // below. The ranking receives the difference, not the handicap: a move from 20.0 to 18.4
        // adds -1.6 to the stored score.
        const std::string userid = pd.Userid;
        const float change = newHandicap - oldHandicap;
        ClassificationDB::GetUlvarRankingPlayerData(
            userid, [userid, change](const Response& response, float score) {
                if (!response.IsOk()) {
                    engine::Log::Error("There was an error retrieving Ulvar ranking");
                    return;
                }
                ClassificationDB::UpdateUlvar(
                    userid, score + change, [](const Response& updated, bool) {
                        if (!updated.IsOk()) {
                            engine::Log::Error("There was an error updating Ulvar ranking");
                        }
                    });
            });
    }
    // The local copy is written before the server is asked, so the new handicap survives a failed
    // request.
    pd.LastHandicap = oldHandicap;
    pd.Handicap = newHandicap;
    pd.SaveToPrefs();
    if (onBeforeSave) {
        onBeforeSave();
    }
    PlayerDB::SetHandicap(
        pd.Userid, newHandicap,
        [onFinish = std::move(onFinish)](const Response& response, bool accepted) {
            const bool ok = response.IsOk() && accepted;
            // A failed or refused update marks the data as pending. The manager is looked up again
            // because it may no longer exist when the answer arrives.
            if (!ok) {
                if (PlayerManager* current = PlayerManager::instance()) {
                    current->GetPlayerData().SetPending(true);
                }
            }
            if (onFinish) {
                onFinish(ok);
            }
        });
}

std::optional<std::vector<int>> HandicapSystem::PreCalcAdvantageByHandicap(
    const std::vector<int>& handicapPerHole, float playerHdp) {
    if (handicapPerHole.empty()) {
        return std::nullopt;
    }
    // Handicaps of other players arrive over the network: anything that is not a plausible
    // handicap is taken as scratch or as the largest handicap the counters can hold.
    float hdp = std::isfinite(playerHdp) ? playerHdp : 0.0f;
    hdp = std::clamp(hdp, -kMaxStrokesGiven, kMaxStrokesGiven);
    // The nudge away from zero lifts values that float error left just under a half: 12.4995
    // becomes 12.5005 and rounds to 13. Zero still rounds to 0.
    const float nudged = hdp > 0.0f ? hdp + 0.001f : hdp - 0.001f;
    const long strokes = std::lround(nudged);
    // Given from stroke index 1 upwards, taken back from 18 downwards, round after round.
    const long rounds = std::labs(strokes) / kStrokeIndexes;
    const long rest = std::labs(strokes) % kStrokeIndexes;
    std::array<int, kStrokeIndexes> received{};
    for (long i = 0; i < kStrokeIndexes; ++i) {
        const int count = static_cast<int>(rounds + (i < rest ? 1 : 0));
        if (strokes > 0) {
            received[static_cast<std::size_t>(i)] = count;
        } else {
            received[static_cast<std::size_t>(kStrokeIndexes - 1 - i)] = -count;
        }
    }
    std::vector<int> perHole;
    perHole.reserve(handicapPerHole.size());
    for (const int strokeIndex : handicapPerHole) {
        // An index outside the valid range gets no stroke, but it still fills its place, so the
        // result matches the input hole by hole.
        const bool known = strokeIndex >= 1 && strokeIndex <= kStrokeIndexes;
        perHole.push_back(known ? received[static_cast<std::size_t>(strokeIndex - 1)] : 0);
    }
    return perHole;
}

}  // namespace Tarsel
