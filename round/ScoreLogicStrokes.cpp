#include "round/ScoreLogicStrokes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "competition/GolfCourseType.h"
#include "competition/TournamentDB.h"
#include "course/Hole.h"
#include "course/HoleSet.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Record.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/IScoreLogicHoles.h"
#include "round/ScoreLogicBase.h"
#include "round/ScorePlayerDataGC.h"
#include "round/ScorePlayerDataStrokes.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

template <class T>
int ScoreLogicStrokes<T>::GetNumHoles() {
    return numHoles;
}

template <class T>
int ScoreLogicStrokes<T>::GetCurrentHole() {
    return currentHole;
}

template <class T>
void ScoreLogicStrokes<T>::SetCurrentHole(int hole) {
    currentHole = hole;
}

template <class T>
int ScoreLogicStrokes<T>::GetRealHole() const {
    const GameInfo* info = CurrentGameInfo();
    return info != nullptr ? info->GetHoleNumFromIndex(currentHole) : -1;
}

template <class T>
T* ScoreLogicStrokes<T>::GetPlayerScore(int player) {
    if (player < 0 || player >= static_cast<int>(scoreData.size())) {
        return nullptr;
    }
    return &scoreData[static_cast<std::size_t>(player)];
}

template <class T>
T* ScoreLogicStrokes<T>::GetCurrentPlayerScore() {
    return GetPlayerScore(currentPlayer);
}

template <class T>
T* ScoreLogicStrokes<T>::GetLocalPlayerScore() {
    return GetPlayerScore(localPlayer);
}

template <class T>
bool ScoreLogicStrokes<T>::SetPlayerScore(int player, const T& record) {
    T* slot = GetPlayerScore(player);
    if (slot == nullptr) {
        engine::Log::Error("Score of unknown player " + std::to_string(player) + " ignored");
        return false;
    }
    T checked = record;
    if (!CheckRecord(player, checked)) {
        return false;
    }
    *slot = std::move(checked);
    return true;
}

template <class T>
bool ScoreLogicStrokes<T>::SetLocalPlayerScore(const T& record) {
    return SetPlayerScore(localPlayer, record);
}

template <class T>
int ScoreLogicStrokes<T>::GetHoleGross(int hole) {
    return GetHoleGross(hole, currentPlayer);
}

template <class T>
int ScoreLogicStrokes<T>::GetHoleGross(int hole, int player) {
    const int* strokes = StrokeAt(hole, player);
    return strokes != nullptr ? *strokes : 0;
}

template <class T>
int ScoreLogicStrokes<T>::GetShotNum() {
    return GetHoleGross(currentHole, currentPlayer);
}

template <class T>
int ScoreLogicStrokes<T>::GetShotNum(int player) {
    return GetHoleGross(currentHole, player);
}

template <class T>
int ScoreLogicStrokes<T>::GetShotNumHole(int hole, int player) {
    return GetHoleGross(hole, player);
}

template <class T>
void ScoreLogicStrokes<T>::SetShotNum(int player, int shot) {
    SetShotNumHole(currentHole, player, shot);
}

template <class T>
void ScoreLogicStrokes<T>::SetShotNumHole(int hole, int player, int shot) {
    if (int* strokes = StrokeAt(hole, player)) {
        *strokes = shot;
    }
}

template <class T>
bool ScoreLogicStrokes<T>::IsFirstShot() {
    return IsFirstShot(currentPlayer);
}

template <class T>
bool ScoreLogicStrokes<T>::IsFirstShot(int player) {
    return GetHoleGross(currentHole, player) == 0;
}

template <class T>
int ScoreLogicStrokes<T>::GetTotalGross() {
    return GetTotalGross(currentPlayer);
}

template <class T>
int ScoreLogicStrokes<T>::GetTotalGross(int player) {
    const T* record = GetPlayerScore(player);
    return record != nullptr ? GetTotal(record->strokesPerHole, false) : 0;
}

template <class T>
int ScoreLogicStrokes<T>::GetHoleNet(int hole) {
    return GetHoleNet(hole, currentPlayer);
}

template <class T>
int ScoreLogicStrokes<T>::GetHoleNet(int hole, int player) {
    return GetHoleGross(hole, player);
}

template <class T>
std::vector<int> ScoreLogicStrokes<T>::GetNetScore(int player) {
    const T* record = GetPlayerScore(player < 0 ? currentPlayer : player);
    if (record == nullptr) {
        return {};
    }
    return std::vector<int>(record->strokesPerHole.begin(), record->strokesPerHole.end());
}

template <class T>
int ScoreLogicStrokes<T>::GetNetTotal(int player) {
    engine::Log::Warning("GetNetTotal - player " + std::to_string(player));
    const std::vector<int> net = GetNetScore(player);
    int total = 0;
    for (int h = 0; h < numHoles && h < static_cast<int>(net.size()); ++h) {
        total += net[static_cast<std::size_t>(h)];
    }
    return total;
}

template <class T>
int ScoreLogicStrokes<T>::GetFinalScore(int player) {
    return GetNetTotal(player);
}

template <class T>
bool ScoreLogicStrokes<T>::PlayerFinishedHole(int player) {
    const T* record = GetPlayerScore(player);
    return record != nullptr && currentHole < record->holesDone;
}

template <class T>
void ScoreLogicStrokes<T>::InitializeDistanceToHole(float distance) {
    for (T& record : scoreData) {
        record.distanceToHole = distance;
    }
}

template <class T>
bool ScoreLogicStrokes<T>::IsLastHole() {
    return currentHole >= numHoles - 1;
}

template <class T>
bool ScoreLogicStrokes<T>::IsHoleInOne(int hole) {
    const int h = hole < 0 ? currentHole : hole;
    const T* record = GetPlayerScore(localPlayer);
    return record != nullptr && h < record->holesDone && GetHoleGross(h, localPlayer) == 1;
}

template <class T>
void ScoreLogicStrokes<T>::Initialize() {
    ScoreLogicBase::Initialize();
    scoreData.assign(static_cast<std::size_t>(std::max(numPlayers, 0)), T{});
    for (T& record : scoreData) {
        record.Reset(numHoles);
    }
    currentHole = 0;
    gameFinished = false;
}

template <class T>
void ScoreLogicStrokes<T>::OnClubHit() {
    T* record = GetCurrentPlayerScore();
    if (record != nullptr && record->holesDone < currentHole + 1) {
        if (int* strokes = StrokeAt(currentHole, currentPlayer)) {
            ++*strokes;
        }
    }
}

template <class T>
ShotInfo ScoreLogicStrokes<T>::EvaluateShot() {
    ShotInfo info = ScoreLogicBase::EvaluateShot();
    GolfManager* gm = GolfManager::instance();
    T* record = GetCurrentPlayerScore();
    if (gm == nullptr || record == nullptr) {
        return info;
    }
    const int n = GetShotNum();
    if (info.outOfBounds) {
        if (int* strokes = StrokeAt(currentHole, currentPlayer)) {
            ++*strokes;
        }
    }
    if (gm->ball) {
        record->distanceToHole = gm->ball->GetDistanceHole(false);
    }
    const GameInfo* game = gm->GetGameInfo();
    if (gm->IsClassic() && game != nullptr && game->courseId == "dubai" && GetRealHole() == 16 &&
        n < 2) {
        record->extra = record->distanceToHole;
    }
    if (gm->IsPractice()) {
        return info;
    }
    if (info.hole) {
        const int ballHole = gm->ball ? gm->ball->data.holeId : -1;
        const Hole* current = gm->hole ? gm->hole->GetComponent<Hole>() : nullptr;
        const int currentHoleId = current != nullptr ? current->holeId : -1;
        if (ballHole == -1 || ballHole == currentHoleId) {
            ++record->holesDone;
        } else {
            info.hole = false;
            info.wrongHole = true;
        }
    }
    record->holesDone = std::min(record->holesDone, currentHole + 1);
    return info;
}

template <class T>
void ScoreLogicStrokes<T>::UpdateScore() {
    currentShot = EvaluateShot();
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (gm != nullptr && tm != nullptr && tm->IsLastPlayerTurn() && !gm->IsPractice() &&
        currentShot.hole && currentHole + 1 == numHoles) {
        gameFinished = true;
    }
}

template <class T>
bool ScoreLogicStrokes<T>::IsFinishedHole() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsPractice()) {
        return false;
    }
    for (int p = 0; p < static_cast<int>(scoreData.size()); ++p) {
        if (gm->IsInGame(p) && scoreData[static_cast<std::size_t>(p)].holesDone <= currentHole) {
            return false;
        }
    }
    return true;
}

template <class T>
bool ScoreLogicStrokes<T>::IsFinishedHole(int player) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsPractice()) {
        return false;
    }
    return PlayerFinishedHole(player);
}

template <class T>
bool ScoreLogicStrokes<T>::IsFinishedTarget(int player) {
    return IsFinishedHole(player);
}

template <class T>
bool ScoreLogicStrokes<T>::IsFinishedTarget() {
    return IsFinishedHole();
}

template <class T>
bool ScoreLogicStrokes<T>::IsFinished() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsPractice() || scoreData.empty()) {
        return false;
    }
    return IsLastHole() && IsFinishedHole();
}

template <class T>
void ScoreLogicStrokes<T>::SaveRanking() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = CurrentGameInfo();
    if (gm == nullptr || game == nullptr) {
        return;
    }
    // Club-house tournaments count as tournaments here once the club house takes part in
    // the round; until then only the game's own mode makes one.
    if (!gm->IsTournament()) {
        engine::Log::Info("Not saving score");
        if (game->golfCourseType == GolfCourseType::RoundV ||
            game->golfCourseType == GolfCourseType::RoundNV) {
            return;
        }
    }
    const int tournamentId = gm->GetTournamentId();
    if (!UploadRound(false, tournamentId)) {
        return;
    }
    if (game->handicapTournamentId != 0) {
        const std::string& userid = Player()->Userid;
        TournamentDB::UpdateTournamentStatus(userid, tournamentId);
        TournamentDB::UpdateTournamentStatus(userid, game->handicapTournamentId);
    }
}

template <class T>
void ScoreLogicStrokes<T>::SaveSegmentedRanking() {
    const GameInfo* game = CurrentGameInfo();
    if (game != nullptr) {
        UploadRound(true, game->handicapTournamentId);
    }
}

template <class T>
int ScoreLogicStrokes<T>::GetTotal(const std::vector<int>& field, bool useRealOrder) const {
    auto sum = [&](std::size_t from, std::size_t to) {
        int total = 0;
        for (std::size_t i = from; i < to && i < field.size(); ++i) {
            total += field[i];
        }
        return total;
    };
    if (holeSet == HoleSet::Back) {
        return useRealOrder && field.size() > 9 ? sum(9, 18) : sum(0, 9);
    }
    if (holeSet == HoleSet::Front) {
        return sum(0, 9);
    }
    return sum(0, field.size());
}

template <class T>
int ScoreLogicStrokes<T>::GetHoleWinner(int hole) {
    GolfManager* gm = GolfManager::instance();
    int winner = -1;
    int minimum = 100000;
    for (int p = 0; p < numPlayers; ++p) {
        const T* record = GetPlayerScore(p);
        const bool removed = gm != nullptr && !gm->IsInGame(p);
        if (removed && (record == nullptr || record->holesDone <= hole)) {
            continue;
        }
        const int net = GetHoleNet(hole, p);
        if (net < minimum) {
            minimum = net;
            winner = p;
        } else if (net == minimum) {
            winner = -1;
        }
    }
    return winner;
}

template <class T>
int ScoreLogicStrokes<T>::GetHolesWon(int player) {
    int won = 0;
    const int last = IsFinishedHole() ? currentHole : currentHole - 1;
    for (int h = 0; h <= last; ++h) {
        if (GetHoleWinner(h) == player) {
            ++won;
        }
    }
    return won;
}

template <class T>
int ScoreLogicStrokes<T>::GetTotalMatch(int player) {
    if (numPlayers != 2) {
        return 0;
    }
    const int a = GetHolesWon(player);
    const int b = GetHolesWon(1 - player);
    return a > b ? a - b : 0;
}

template <class T>
int ScoreLogicStrokes<T>::GetHolePoints(int hole, int player) {
    return std::max(2 - GetHoleNet(hole, player), 0);
}

template <class T>
int ScoreLogicStrokes<T>::GetTotalPoints(int player) {
    int points = 0;
    const int last = IsFinishedHole() ? currentHole : currentHole - 1;
    for (int h = 0; h <= last; ++h) {
        points += GetHolePoints(h, player);
    }
    return points;
}

template <class T>
std::vector<int> ScoreLogicStrokes<T>::GetPlayersByRankForHole(int hole) {
    const GameInfo* game = CurrentGameInfo();
    const int players = game != nullptr ? game->numPlayers : numPlayers;
    std::vector<int> order;
    std::vector<float> keys;
    for (int p = 0; p < players; ++p) {
        order.push_back(p);
        keys.push_back(static_cast<float>(GetHoleGross(hole, p)) + static_cast<float>(p) / 10.0f);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    return order;
}

template <class T>
std::string ScoreLogicStrokes<T>::SerializeScore(int nPlayer) {
    const T* record = GetPlayerScore(nPlayer);
    return record != nullptr ? engine::ToJsonText(*record) : std::string();
}

template <class T>
void ScoreLogicStrokes<T>::DeserializeScore(int nPlayer, const std::string& score) {
    if (GetPlayerScore(nPlayer) == nullptr) {
        engine::Log::Error("Score of unknown player " + std::to_string(nPlayer) + " ignored");
        return;
    }
    T read;
    if (auto error = engine::FromJsonText(score, read)) {
        engine::Log::Error("Score of player " + std::to_string(nPlayer) + " not read: " + *error);
        return;
    }
    SetPlayerScore(nPlayer, read);
}

template <class T>
std::optional<std::string> ScoreLogicStrokes<T>::CheckScore(int nPlayer, const std::string& score) {
    if (GetPlayerScore(nPlayer) == nullptr) {
        return "no player " + std::to_string(nPlayer);
    }
    T read;
    if (auto error = engine::FromJsonText(score, read)) {
        return error;
    }
    bool fitted = false;
    return read.CheckAndFit(numHoles, fitted);
}

template <class T>
PlayerData* ScoreLogicStrokes<T>::Player() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? &players->GetPlayerData() : nullptr;
}

template <class T>
bool ScoreLogicStrokes<T>::IsStableford(const GameInfo& game) {
    return game.scoringVariant == static_cast<int>(ScoringMode::Stableford);
}

template <class T>
bool ScoreLogicStrokes<T>::CheckRecord(int player, T& record) {
    bool fitted = false;
    if (auto error = record.CheckAndFit(numHoles, fitted)) {
        engine::Log::Error("Score of player " + std::to_string(player) + " refused: " + *error);
        return false;
    }
    if (fitted) {
        engine::Log::Warning("Score of player " + std::to_string(player) + " fitted to " +
                             std::to_string(numHoles) + " holes");
    }
    return true;
}

template <class T>
bool ScoreLogicStrokes<T>::UploadRound(bool segmented, int tournamentId) {
    const GameInfo* game = CurrentGameInfo();
    const T* mine = GetLocalPlayerScore();
    if (game == nullptr || mine == nullptr || Player() == nullptr) {
        return false;
    }
    const PlayerData& pd = *Player();
    const bool stableford = IsStableford(*game);
    const std::string variant = engine::EnumName(static_cast<ScoringMode>(game->scoringVariant));
    const int final = GetFinalScore(localPlayer);
    const int record = segmented ? mine->totalRecordAlt : mine->totalRecord;
    engine::Log::Warning("Final score " + variant + ": " + std::to_string(final));
    engine::Log::Warning("Record:  " + std::to_string(record));
    if (record != ScorePlayerDataStrokes::kNoRecord &&
        !(stableford ? final > record : final < record)) {
        return false;
    }
    std::vector<int> values;
    if (stableford) {
        for (int h = 0; h < numHoles; ++h) {
            values.push_back(GetHolePoints(h, localPlayer));
        }
    } else {
        values = GetNetScore(localPlayer);
    }
    const char* kind = stableford ? "GetHolePoints" : "GetNetScore";
    if (segmented) {
        engine::Log::Warning(engine::Format("Holes {0} (handicap) {1}: {2}", kind, variant, final));
        engine::Log::Warning(engine::Format(
            "{0}: Update classic score for segmented tournament {1}", pd.Userid, tournamentId));
    } else {
        engine::Log::Warning(engine::Format("Holes {0} (scratch {1}) {2}: {3}", kind, game->scratch,
                                            variant, final));
        engine::Log::Warning(
            engine::Format("{0}: Update classic score for tournament {1}", pd.Email, tournamentId));
    }
    ClassificationDB::UpdateHoleClassic(pd.Userid, tournamentId, values, final, mine->extra,
                                        [](const Response& response, bool) {
                                            if (!response.IsOk()) {
                                                engine::Log::Error(
                                                    "There was an error updating classic "
                                                    "score");
                                            }
                                        });
    return true;
}

template <class T>
const GameInfo* ScoreLogicStrokes<T>::CurrentGameInfo() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->GetGameInfo() : nullptr;
}

template <class T>
int* ScoreLogicStrokes<T>::StrokeAt(int hole, int player) {
    T* record = GetPlayerScore(player);
    if (record == nullptr || hole < 0 || hole >= static_cast<int>(record->strokesPerHole.size())) {
        return nullptr;
    }
    return &record->strokesPerHole[static_cast<std::size_t>(hole)];
}

// The stroke modes' player records.
template class ScoreLogicStrokes<ScorePlayerDataGC>;
template class ScoreLogicStrokes<ScorePlayerDataStrokes>;

}  // namespace Tarsel
