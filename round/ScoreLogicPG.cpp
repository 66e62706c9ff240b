/*
 * Runs the putting modes on the plain stroke scoring, with no par or handicap. Each update lets
 * the base score the shot first and then may move the shared hole index on, so code that runs
 * after an update can see the next hole. In a tournament, Initialize also requests the local
 * player's records, which a callback checks and stores later.
 */
#include "round/ScoreLogicPG.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "account/PlayerData.h"
#include "competition/ClassicHoleClassificationList.h"
#include "competition/ClassificationDB.h"
#include "engine/core/Log.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"

namespace Tarsel {

void ScoreLogicPG::Initialize() {
    engine::Log::Warning("Initialize");
    ScoreLogicStrokes<ScorePlayerDataStrokes>::Initialize();
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsTournament()) {
        GetHoleRecords();
    }
}

void ScoreLogicPG::SaveRanking() {
    ScoreLogicStrokes<ScorePlayerDataStrokes>::SaveRanking();
}

void ScoreLogicPG::UpdateScore() {
    // The base has to score the shot before the index below changes, or the stroke would be
    // counted against the next hole.
    ScoreLogicStrokes<ScorePlayerDataStrokes>::UpdateScore();
    TurnManager* tm = TurnManager::instance();
    if (currentShot.hole && tm != nullptr && tm->IsLastPlayerTurn()) {
        // The index stops at the last hole: with 18 holes, 16 becomes 17 and 17 stays 17.
        currentHole = std::min(currentHole + 1, numHoles - 1);
    }
}

bool ScoreLogicPG::IsHoleInOne(int) {
    // The argument is ignored; the hole tested is one below what GetCurrentHole returns.
    return ScoreLogicStrokes<ScorePlayerDataStrokes>::IsHoleInOne(GetCurrentHole() - 1);
}

void ScoreLogicPG::GetHoleRecords() {
    const GameInfo* game = CurrentGameInfo();
    const PlayerData* pd = Player();
    if (game == nullptr || pd == nullptr) {
        return;
    }
    const std::weak_ptr<int> alive = lifetime_;
    ClassificationDB::GetHoleClassicData(
        pd->Userid, game->tournamentId,
        [this, alive](const Response& response, const ClassicHoleClassificationList& list) {
            if (!alive.expired()) {
                OnHoleRecords(response, list);
            }
        });
}

void ScoreLogicPG::OnHoleRecords(const Response& response,
                                 const ClassicHoleClassificationList& list) {
    if (!response.IsOk()) {
        engine::Log::Error("GetHoleClassicData: error receiving data");
        return;
    }
    ScorePlayerDataStrokes* mine = GetLocalPlayerScore();
    if (mine == nullptr) {
        return;
    }
    const std::size_t holes = static_cast<std::size_t>(std::max(numHoles, 0));
    if (list.strokes.empty()) {
        engine::Log::Info("GetHoleClassicData: no records");
        mine->recordPerHole.assign(holes, -1);
        return;
    }
    // Checking everything before writing means a refused reply leaves the earlier records and
    // total untouched.
    const bool plausible =
        std::all_of(list.strokes.begin(), list.strokes.end(), [](std::int32_t strokes) {
            return strokes >= -1 && strokes <= ScorePlayerDataStrokes::kMaxStrokesPerHole;
        });
    if (!plausible) {
        engine::Log::Error("GetHoleClassicData: a record hole has an impossible stroke count");
        return;
    }
    // Entries past the game's holes have no hole to belong to.
    mine->recordPerHole.resize(std::max(holes, mine->recordPerHole.size()), 0);
    // The total is summed from the entries kept, not taken from the reply, so cut-off entries do
    // not count: 2, 3, 2 for a two-hole game gives 5.
    mine->totalRecord = 0;
    for (std::size_t i = 0; i < list.strokes.size() && i < holes; ++i) {
        mine->recordPerHole[i] = list.strokes[i];
        mine->totalRecord += list.strokes[i];
    }
}

}  // namespace Tarsel
