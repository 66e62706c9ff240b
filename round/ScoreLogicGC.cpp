/*
 * Scores a course round on top of the plain stroke scoring. SetCourseInfo stores the pars and
 * stroke indexes, and Initialize then turns handicaps into strokes received per hole, so the
 * course has to be set first. Net scores, variant results and golf terms are computed on demand
 * from the gross strokes, the par and those strokes received. Tournament records come in later
 * through callbacks and are kept in the local player's score. When the round is saved, the same
 * strokes received feed the points that update the handicap and may win a club set.
 */
#include "round/ScoreLogicGC.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "account/MenuGift.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/ClassicHoleClassificationList.h"
#include "competition/ClassificationDB.h"
#include "competition/RecordsDB.h"
#include "displays/PlayPanel.h"
#include "online/OnlineManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/HandicapSystem.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

// An index outside the list reads as 0, so a hole before the first or past the records has no par
// and no strokes received. With 9 entries, both index 9 and index -1 give 0.
int At(const std::vector<std::int32_t>& values, int index) {
    if (index < 0 || index >= static_cast<int>(values.size())) {
        return 0;
    }
    return values[static_cast<std::size_t>(index)];
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// ---- course information ----

void ScoreLogicGC::SetCourseInfo(const std::vector<HolesInfo>& holesInfo) {
    const GameInfo* game = CurrentGameInfo();
    const int records = static_cast<int>(holesInfo.size());
    // The game's own hole count wins when it is set; without a game, or with a count of 0, the
    // records decide. A 9-hole game on 18 records gives 9.
    numHoles = game != nullptr && game->numHoles != 0 ? game->numHoles : records;
    // A hole without its record has no par, stroke index or scene to load.
    if (numHoles > records) {
        engine::Log::Warning("A round of " + std::to_string(numHoles) + " holes with " +
                             std::to_string(records) + " hole records plays " +
                             std::to_string(records));
        numHoles = records;
    }
    // Clearing first lets a second call replace the course instead of appending to it. The three
    // lists stay parallel: index h is the same hole in each.
    parPerHole.clear();
    handicapPerHole.clear();
    holeNames.clear();
    for (const HolesInfo& hole : holesInfo) {
        parPerHole.push_back(hole.par);
        handicapPerHole.push_back(hole.handicap);
        holeNames.push_back(hole.name);
    }
}

void ScoreLogicGC::SetStrokesPerHole(const std::vector<int>& strokes) {
    ScorePlayerDataGC* mine = GetLocalPlayerScore();
    if (mine == nullptr) {
        return;
    }
    // Every hole is zeroed before copying, so a short list leaves no older counts behind. The max
    // matters because a negative numHoles would turn into a huge size.
    mine->strokesPerHole.assign(static_cast<std::size_t>(std::max(numHoles, 0)), 0);
    for (int h = 0; h < numHoles && h < static_cast<int>(strokes.size()); ++h) {
        mine->strokesPerHole[static_cast<std::size_t>(h)] = strokes[static_cast<std::size_t>(h)];
    }
}

int ScoreLogicGC::GetHolePar(int hole) const {
    return At(parPerHole, hole);
}

int ScoreLogicGC::GetHoleHandicap(int hole) const {
    return At(handicapPerHole, hole);
}

// ---- strokes received and net scores ----

int ScoreLogicGC::GetHoleAdvantage(int hole, int player) {
    const ScorePlayerDataGC* record = GetPlayerScore(player);
    return record != nullptr ? At(record->advantagePerHole, hole) : 0;
}

int ScoreLogicGC::GetTotalAdvantage(int player) {
    const ScorePlayerDataGC* record = GetPlayerScore(player);
    return record != nullptr ? GetTotal(record->advantagePerHole, true) : 0;
}

int ScoreLogicGC::GetTotalAdvantageToHole(int hole, int player) {
    int total = 0;
    for (int h = 0; h <= hole && h < numHoles; ++h) {
        // Holes without strokes are skipped, so the sum fits the gross made so far. With one
        // stroke received on each of holes 0 to 2 and hole 1 unplayed, the total to hole 2 is 2.
        if (GetHoleGross(h, player) >= 1) {
            total += GetHoleAdvantage(h, player);
        }
    }
    return total;
}

int ScoreLogicGC::GetHoleNet(int hole, int player) {
    // A 5 on a par 4 with one stroke received is 5 - 4 - 1 = 0. The value means something only for
    // a played hole: a gross of 0 there would give -5. GetThru(player) avoids that by stopping at
    // the last completed hole.
    return GetHoleGross(hole, player) - GetHolePar(hole) - GetHoleAdvantage(hole, player);
}

std::vector<int> ScoreLogicGC::GetNetScore(int player) {
    // A negative player number stands for the current player.
    const int p = player < 0 ? currentPlayer : player;
    std::vector<int> net;
    for (int h = 0; h < numHoles; ++h) {
        net.push_back(GetHoleNet(h, p));
    }
    return net;
}

int ScoreLogicGC::GetHoleNetSF(int hole, int player) {
    return GetHoleGross(hole, player) - GetHoleAdvantage(hole, player);
}

int ScoreLogicGC::GetTotalNetSF(int player) {
    return GetTotalGross(player) - GetTotalAdvantage(player);
}

int ScoreLogicGC::GetCurrentHoleGrossMinusPar() {
    TurnManager* turns = TurnManager::instance();
    // The turn order decides whose strokes are read; currentPlayer is only the fallback when there
    // is no TurnManager.
    const int player = turns != nullptr ? turns->GetCurrentTurn() : currentPlayer;
    return GetHoleGross(currentHole, player) - currentHolePar();
}

// ---- results by scoring variant ----

int ScoreLogicGC::GetThruStableford(int hole, int player) {
    int total = 0;
    for (int h = 0; h <= hole && h < numHoles; ++h) {
        // The cap works on one side only: a net +4 counts as +2, while a net -1 keeps its full
        // value.
        total += std::min(GetHoleNet(h, player), 2);
    }
    return total;
}

int ScoreLogicGC::GetThruMedal(int hole, int player) {
    int total = 0;
    for (int h = 0; h <= hole && h < numHoles; ++h) {
        total += GetHoleNet(h, player);
    }
    return total;
}

int ScoreLogicGC::GetThru(int hole, int player) {
    const GameInfo* game = CurrentGameInfo();
    if (game == nullptr) {
        return 0;
    }
    // The match result does not depend on the hole, so `hole` is ignored there. An unknown variant
    // gives 0, the same number as level par.
    switch (static_cast<ScoringMode>(game->scoringVariant)) {
        case ScoringMode::Stableford:
            return GetThruStableford(hole, player);
        case ScoringMode::Match:
            return GetTotalMatch(player);
        case ScoringMode::Medal:
            return GetThruMedal(hole, player);
        default:
            return 0;
    }
}

bool ScoreLogicGC::HasThru(int player) {
    const GameInfo* game = CurrentGameInfo();
    const bool match =
        game != nullptr && game->scoringVariant == static_cast<int>(ScoringMode::Match);
    // Match play asks whether the hole as a whole is finished, the other variants whether this
    // player has finished it. GetThru(player) must use the same test, or the two would disagree
    // about the first hole.
    const bool completed = match ? IsFinishedHole() : PlayerFinishedHole(player);
    return currentHole > 0 || completed;
}

int ScoreLogicGC::GetThru(int player) {
    if (!HasThru(player)) {
        return kNoThru;
    }
    const GameInfo* game = CurrentGameInfo();
    const bool match =
        game != nullptr && game->scoringVariant == static_cast<int>(ScoringMode::Match);
    const bool completed = match ? IsFinishedHole() : PlayerFinishedHole(player);
    // The current hole counts only once it is completed: with index 3 in play the result runs
    // through index 2, and afterwards through index 3. The HasThru check above keeps an unfinished
    // first hole from passing -1 here.
    return GetThru(completed ? currentHole : currentHole - 1, player);
}

int ScoreLogicGC::GetFinalScore(int player) {
    const GameInfo* game = CurrentGameInfo();
    // Stableford ends on points, the other variants on the result through the last completed hole,
    // which can be kNoThru.
    if (game != nullptr && IsStableford(*game)) {
        return GetTotalPoints(player);
    }
    return GetThru(player);
}

// ---- terms and shot types ----

std::string ScoreLogicGC::GetScoreTerm(int net) {
    // The input is strokes minus par, so lower is better. Two over or worse has no term and gives
    // an empty string, which callers must expect; UpdateScore stores it as "none".
    switch (net) {
        case -4:
            return "CONDOR";
        case -3:
            return "ALBATROSS";
        case -2:
            return "EAGLE";
        case -1:
            return "BIRDIE";
        case 0:
            return "PAR";
        case 1:
            return "BOGEY";
        default:
            return net < -4 ? "!!!!" : "";
    }
}

std::string ScoreLogicGC::GetScoreTermForPlayer(int player, int extraShot) {
    // The extra shot counts strokes not yet in the score: 3 recorded on a par 4 with an extraShot
    // of 1 is 1 + 3 - 4 = 0, a PAR.
    return GetScoreTerm(extraShot + GetHoleGross(currentHole, player) - currentHolePar());
}

std::string ScoreLogicGC::GetPlayerShotTerm() {
    return GetScoreTerm(GetCurrentHoleGrossMinusPar());
}

ScoreLogicGC::SHOT_TYPE ScoreLogicGC::ShotTypeFromDiff(int diff) {
    // The sign is the reverse of GetScoreTerm's. The clamp keeps the cast within the enumerators:
    // 9 strokes on a par 3 is -6 and becomes WORSE_THAN_BOGEY.
    return static_cast<SHOT_TYPE>(std::clamp(diff, -3, 5));
}

ScoreLogicGC::SHOT_TYPE ScoreLogicGC::GetShotType(bool addOneToCurrentHoleStroke) {
    return ShotTypeFromDiff(currentHolePar() -
                            (currentHoleStroke() + (addOneToCurrentHoleStroke ? 1 : 0)));
}

ScoreLogicGC::SHOT_TYPE ScoreLogicGC::GetPreviousHoleShotType() {
    const int hole = currentHole - 1;
    const int strokes = GetHoleGross(hole, currentPlayer);
    // Without this test a hole with no strokes would look brilliant: par 4 minus 0 is 4, a CONDOR.
    if (strokes == 0) {
        return SHOT_TYPE::WORSE_THAN_BOGEY;
    }
    return ShotTypeFromDiff(GetHolePar(hole) - strokes);
}

// ---- the round ----

void ScoreLogicGC::SetAdvantage(int player, float handicap) {
    ScorePlayerDataGC* record = GetPlayerScore(player);
    if (record == nullptr) {
        return;
    }
    // The strokes received follow the hole records; a round of another length keeps one entry
    // per hole it plays.
    std::vector<int> received =
        HandicapSystem::PreCalcAdvantageByHandicap(handicapPerHole, handicap)
            .value_or(std::vector<int>{});
    // When no strokes could be calculated the list is empty and is filled with zeros, so the
    // player simply receives none. Afterwards each hole of the round has an entry.
    received.resize(static_cast<std::size_t>(std::max(numHoles, 0)), 0);
    record->advantagePerHole.assign(received.begin(), received.end());
}

void ScoreLogicGC::Initialize() {
    ScoreLogicStrokes<ScorePlayerDataGC>::Initialize();
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = CurrentGameInfo();
    // Initialised again after a hole change: the records are new, so the strokes received are
    // built again, but the round's start (logs, tournament records) is not repeated.
    const bool again = preparingNextHole;
    // Consumed before the early return below, so the flag affects one call even when the manager
    // or the game is missing.
    preparingNextHole = false;
    if (gm == nullptr || game == nullptr) {
        return;
    }
    const float scratch = 0.0f;
    if (!again) {
        engine::Log::Warning(engine::Format("Scratch: {0}", game->scratch));
        engine::Log::Warning(engine::Format("Segmented: {0}", game->handicapTournamentId != 0));
    }
    if (!gm->IsOnline()) {
        const PlayerData* pd = Player();
        // A scratch round and a missing profile both lead to a handicap of 0.
        const float handicap = game->scratch || pd == nullptr ? scratch : pd->Handicap;
        if (!again) {
            engine::Log::Warning(
                engine::Format("{0}'s handicap: {1}", pd != nullptr ? pd->Userid : "", handicap));
        }
        SetAdvantage(localPlayer, handicap);
    } else {
        TurnManager* turns = TurnManager::instance();
        OnlineManager* online = OnlineManager::instance();
        // Online, score records are indexed by turn, so the nick looked up and the record filled
        // must use the same t.
        for (int t = 0; t < numPlayers; ++t) {
            const std::string nick = turns != nullptr ? turns->GetPlayerNickByTurn(t) : "";
            float handicap = scratch;
            if (!game->scratch) {
                bool known = false;
                if (online != nullptr) {
                    const auto found = online->playerInfo.find(nick);
                    known = found != online->playerInfo.end();
                    handicap = known ? found->second : scratch;
                }
                if (!known) {
                    // A player the match reported no handicap for plays off scratch.
                    engine::Log::Warning("No handicap for " + nick + "; playing off scratch");
                }
            }
            if (!again) {
                engine::Log::Warning(engine::Format("{0}'s handicap: {1}", nick, handicap));
            }
            SetAdvantage(t, handicap);
        }
    }
    // Bots take the last places, and this loop overwrites whatever the branch above gave them.
    // With 4 players and 1 bot only index 3 is set; the max keeps the start at 0 should there be
    // more bots than players.
    for (int t = std::max(numPlayers - game->numBots, 0); t < numPlayers; ++t) {
        if (!again) {
            engine::Log::Warning(engine::Format("Bot {0}'s handicap: {1}", t, 0));
        }
        SetAdvantage(t, scratch);
    }
    if (!again && gm->IsTournament()) {
        GetHoleRecords();
    }
}

void ScoreLogicGC::GetHoleRecords() {
    const GameInfo* game = CurrentGameInfo();
    const PlayerData* pd = Player();
    if (game == nullptr || pd == nullptr) {
        return;
    }
    // The callbacks hold a plain `this`, so each also carries a weak reference to lifetime_, which
    // expires with the object, and tests it before touching a member.
    const std::weak_ptr<int> alive = lifetime_;
    auto handle = [this, alive](bool alternative) {
        return [this, alive, alternative](const Response& response,
                                          const ClassicHoleClassificationList& list) {
            if (!alive.expired()) {
                OnHoleRecords(alternative, response, list);
            }
        };
    };
    ClassificationDB::GetHoleClassicData(pd->Userid, game->tournamentId, handle(false));
    // The second request fills its own list and total, so the two replies may arrive in either
    // order.
    if (game->handicapTournamentId != 0) {
        ClassificationDB::GetHoleClassicData(pd->Userid, game->handicapTournamentId, handle(true));
    }
}

void ScoreLogicGC::OnHoleRecords(bool alternative, const Response& response,
                                 const ClassicHoleClassificationList& list) {
    ScorePlayerDataGC* mine = GetLocalPlayerScore();
    if (!response.IsOk()) {
        engine::Log::Error("GetHoleClassicData: error receiving data");
        return;
    }
    if (mine == nullptr) {
        return;
    }
    std::vector<std::int32_t>& perHole = alternative ? mine->recordPerHoleAlt : mine->recordPerHole;
    std::int32_t& total = alternative ? mine->totalRecordAlt : mine->totalRecord;
    // An empty reply is a valid answer: each hole gets -1 for no record, and the total stays as it
    // was.
    if (list.strokes.empty()) {
        engine::Log::Info("GetHoleClassicData: no records");
        perHole.assign(static_cast<std::size_t>(std::max(numHoles, 0)), -1);
        return;
    }
    // The whole list is checked before anything is written, so one bad entry refuses the reply and
    // leaves the previous record intact. The -1 of a hole without a record is accepted.
    const bool plausible =
        std::all_of(list.strokes.begin(), list.strokes.end(), [](std::int32_t strokes) {
            return strokes >= -1 && strokes <= ScorePlayerDataStrokes::kMaxStrokesPerHole;
        });
    if (!plausible) {
        engine::Log::Error("GetHoleClassicData: a record hole has an impossible stroke count");
        return;
    }
    const std::size_t holes = static_cast<std::size_t>(std::max(numHoles, 0));
    if (list.strokes.size() > holes) {
        engine::Log::Warning("GetHoleClassicData: " + std::to_string(list.strokes.size()) +
                             " record holes for a round of " + std::to_string(holes) +
                             "; the rest is ignored");
    }
    // Sizing to the round rather than to the reply lets a short reply leave later holes indexable;
    // entries added here start at 0.
    perHole.resize(holes, 0);
    for (std::size_t i = 0; i < list.strokes.size() && i < holes; ++i) {
        perHole[i] = list.strokes[i];
    }
    total = list.total;
    engine::Log::Warning(
        engine::Format(alternative ? "Hole total HCP {0}" : "Hole total {0}", total));
}

void ScoreLogicGC::UpdateScore() {
    ScoreLogicStrokes<ScorePlayerDataGC>::UpdateScore();
    GolfManager* gm = GolfManager::instance();
    TurnManager* turns = TurnManager::instance();
    if (gm == nullptr || turns == nullptr || !turns->IsLocalPlayerTurn() || gm->IsPractice()) {
        return;
    }
    // Only a shot that ends in the hole has a term. A double bogey has an empty one and is
    // therefore saved as "none" as well.
    std::string term = currentShot.hole ? Lower(GetPlayerShotTerm()) : "none";
    if (term.empty()) {
        term = "none";
    }
    const float origin = gm->ball ? gm->ball->GetDistanceOrigin(false) : 0.0f;
    // Converting NaN or infinity to int is undefined, so such a distance is saved as 0. Fractions
    // are cut off: 182.9 becomes 182.
    const int distance = std::isfinite(origin) ? static_cast<int>(origin) : 0;
    RecordsDB::SaveShot(term, distance);
    // The ace is saved in addition to the ordinary term, so a hole in one on a par 3 adds both
    // "eagle" and "ace".
    if (IsHoleInOne(-1) && IsFinishedHole()) {
        engine::Log::Warning("Hole in one!");
        RecordsDB::SaveShot("ace", distance);
    }
}

void ScoreLogicGC::SaveRanking() {
    ScoreLogicStrokes<ScorePlayerDataGC>::SaveRanking();
    const GameInfo* game = CurrentGameInfo();
    PlayerData* pd = Player();
    if (game == nullptr || pd == nullptr || !game->valuable) {
        return;
    }
    // A valuable scratch round is rated with the strokes the player really receives.
    if (game->scratch) {
        SetAdvantage(localPlayer, pd->Handicap);
    }
    SaveSegmentedRanking();
    const int points = GetTotalPoints(localPlayer);
    // The gift is passed as a callback because GiveClubSetGift compares LastHandicap with
    // Handicap, and so needs the updated pair in the player's data.
    HandicapSystem::UpdateHandicapByPar(points, gcType == GolfCourseType::Ulvar,
                                        [] { GiveClubSetGift(); });
    if (game->scratch) {
        // Returns the record to scratch, so net scores read after saving match the round as it was
        // played. The points were taken before this and keep the real handicap.
        SetAdvantage(localPlayer, 0.0f);
    }
}

void ScoreLogicGC::GiveClubSetGift() {
    PlayerManager* players = PlayerManager::instance();
    StoreManager* store = StoreManager::instance();
    if (players == nullptr || store == nullptr) {
        return;
    }
    const PlayerData& pd = players->GetPlayerData();
    const Gift gift = GiftFor(pd.LastHandicap, pd.Handicap,
                              store->IsOwnedMultiple(StoreManager::GetVeltroSetList()),
                              store->IsOwnedMultiple(StoreManager::GetQuorvelSetList()));
    if (gift == Gift::None) {
        return;
    }
    if (gift == Gift::Veltro || gift == Gift::VeltroAndQuorvel) {
        store->AcquireVeltroSet(false);
    }
    if (gift == Gift::Quorvel || gift == Gift::VeltroAndQuorvel) {
        store->AcquireQuorvelSet(false);
    }
    // The sets have already been acquired at this point, so a missing panel or menu costs only the
    // display.
    GolfManager* gm = GolfManager::instance();
    MenuGift* menu = gm != nullptr && gm->playPanel
                         ? gm->playPanel->gameObject().GetComponentInChildren<MenuGift>(true)
                         : nullptr;
    if (menu == nullptr) {
        engine::Log::Warning("Club set given with no gift menu to show it");
        return;
    }
    // When both sets are won, only the Quorvel gift is shown.
    if (gift == Gift::Veltro) {
        menu->ShowGiftVeltroSet();
    } else {
        menu->ShowGiftQuorvelSet();
    }
}

ScoreLogicGC::Gift ScoreLogicGC::GiftFor(float lastHandicap, float handicap, bool ownsVeltro,
                                         bool ownsQuorvel) {
    const auto veltro = static_cast<float>(handicapVeltro);
    const auto quorvel = static_cast<float>(handicapQuorvel);
    // The limit must be crossed downwards by this change, and reaching it exactly counts. With
    // nothing owned, 45 to 30 gives Veltro and 45 to 18 gives both; 38 to 30 gives nothing, as it
    // started below 40.
    if (lastHandicap > veltro && handicap <= veltro && !ownsVeltro) {
        return handicap <= quorvel && !ownsQuorvel ? Gift::VeltroAndQuorvel : Gift::Veltro;
    }
    // Also reached when the Veltro set is already owned: 45 to 18 then gives Quorvel alone, as
    // does 30 to 20.
    if (lastHandicap > quorvel && handicap <= quorvel && !ownsQuorvel) {
        return Gift::Quorvel;
    }
    return Gift::None;
}

}  // namespace Tarsel
