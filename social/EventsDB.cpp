/*
 * Builds usage events as lists of form fields and posts them to one web service. Each Register
 * method starts from the same base fields, appends its own and passes the form to Send, which
 * needs the Services instance. Game starts and shots read the running round from GolfManager and
 * are dropped without a callback when it has none. Game starts are also limited by a time kept per
 * world.
 */
#include "social/EventsDB.h"

#include <optional>

#include "account/ClubLevels.h"
#include "account/ClubSelector.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/GolfCourseType.h"
#include "core/Services.h"
#include "course/HoleSet.h"
#include "engine/core/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"

namespace Tarsel {

namespace {

// Handed to RequestBool with every event.
constexpr int kRetries = 5;
// In seconds of game time, compared with engine::Time::time().
constexpr float kGameStartInterval = 2.0f;

// The game time of the last game start sent; none before the first.
engine::WorldLocal<std::optional<float>> lastGameStart;

// The quality level of the club in hand: the item's when it names one, else the selector's.
std::string LevelName(const ClubSelector& selector) {
    const std::optional<Item>& item = selector.GetSelectedItem();
    if (item) {
        // The item's level is text and counts only if it matches a ClubLevel name exactly;
        // otherwise the selector's number decides.
        if (const auto named = EnumByExactName<ClubLevel>(item->level)) {
            return engine::EnumName(*named);
        }
    }
    const auto& levels = engine::EnumInfo<ClubLevel>().names;
    // The number is used as an index into the enum's names, so both ends are checked. One outside
    // the table is sent as digits, for example "12", rather than lost.
    if (selector.clubLevel >= 0 && selector.clubLevel < static_cast<int>(levels.size())) {
        return std::string(levels[static_cast<std::size_t>(selector.clubLevel)]);
    }
    return std::to_string(selector.clubLevel);
}

std::string ScoreTypeData2(const GameInfo& info) {
    switch (info.scoreType) {
        case ScoreType::Classic:
            // Three parts joined by commas: the course type, the scoring variant and the value
            // flag. Variant 2 of a round that is not valuable ends in ",2,NonVal".
            return engine::EnumName(info.golfCourseType) + "," +
                   std::to_string(info.scoringVariant) + "," + (info.valuable ? "Val" : "NonVal");
        case ScoreType::Points: {
            std::string clubs;
            for (ClubType club : info.clubTypes) {
                // Every club is followed by a comma, the last one too: two clubs give two names
                // and two commas, and no clubs give an empty string.
                clubs += engine::EnumName(club) + ",";
            }
            return clubs;
        }
        default:
            return "";
    }
}

// The meaning of this field depends on the score type: the hole set for Classic, the shot limit
// for Points and Distance, the number of holes for PuttingGreen and Minigolf.
std::string ScoreTypeData3(const GameInfo& info) {
    switch (info.scoreType) {
        case ScoreType::Classic:
            return engine::EnumName(info.holeSet);
        case ScoreType::Points:
        case ScoreType::Distance:
            return std::to_string(info.maxShots);
        case ScoreType::PuttingGreen:
        case ScoreType::Minigolf:
            return std::to_string(info.numHoles);
        default:
            return "";
    }
}

}  // namespace

engine::HttpFields EventsDB::CreateEventFormBase(const std::string& action) {
    // There may be no active scene; the field is then sent empty, so the form has the same four
    // fields in every event.
    engine::Scene* scene = engine::SceneManager::Get().active();
    return {
        {"userid", engine::World::Current().prefs().GetString("Userid", "")},
        {"action", action},
        {"scene", scene != nullptr ? scene->name() : std::string()},
        {"appid", engine::Application::identifier()},
    };
}

void EventsDB::Send(engine::HttpFields form, Callback onFinish) {
    Services* services = Services::instance();
    // Without a client the event is logged and dropped, and onFinish is not called, so a caller
    // must not wait for it.
    if (services == nullptr) {
        engine::Log::Error("eventRegister not sent: no web-service client");
        return;
    }
    services->RequestBool(std::move(form), "eventRegister", std::move(onFinish), kRetries);
}

void EventsDB::Register(const std::string& action, Callback onFinish) {
    Send(CreateEventFormBase(action), std::move(onFinish));
}

void EventsDB::RegisterGameStart(Callback onFinish) {
    const float now = engine::Time::time();
    std::optional<float>& last = *lastGameStart;
    // With the last start at 10.0, a call at 11.5 is 1.5 s later and ends here, while one at 12.0
    // goes on. The first call has no earlier time and passes.
    if (last && now - *last < kGameStartInterval) {
        return;
    }
    last = now;
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (info == nullptr) {
        return;
    }
    Services::Form form = CreateEventFormBase("gameStart");
    form.emplace_back("type", "game");
    form.emplace_back("mode", engine::EnumName(info->gameMode));
    form.emplace_back("tournamentid", std::to_string(info->tournamentId));
    form.emplace_back("data", engine::EnumName(info->scoreType));
    // These two flags must match the cases of ScoreTypeData2 and ScoreTypeData3. A score type
    // outside them sends no such field at all, instead of an empty one.
    const bool hasData2 =
        info->scoreType == ScoreType::Classic || info->scoreType == ScoreType::Points;
    const bool hasData3 = hasData2 || info->scoreType == ScoreType::Distance ||
                          info->scoreType == ScoreType::PuttingGreen ||
                          info->scoreType == ScoreType::Minigolf;
    if (hasData2) {
        form.emplace_back("data2", ScoreTypeData2(*info));
    }
    if (hasData3) {
        form.emplace_back("data3", ScoreTypeData3(*info));
    }
    // Online rounds report the number of players, all other modes the number of bots, under the
    // same field name.
    const int data4 = info->gameMode == GameMode::Online ? info->numPlayers : info->numBots;
    form.emplace_back("data4", std::to_string(data4));
    Send(std::move(form), std::move(onFinish));
}

void EventsDB::RegisterShot(Callback onFinish) {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    // A shot needs both the round's info and its score logic, since distances and the shot number
    // come from the latter.
    if (info == nullptr || score == nullptr) {
        return;
    }
    PlayerManager* players = PlayerManager::instance();
    // Sent as "data" at the end of the form; 0 when there is no PlayerManager.
    const int ruvazo = players != nullptr ? players->GetPlayerData().Ruvazo : 0;
    Services::Form form = CreateEventFormBase("shot");
    form.emplace_back("type", "game");
    form.emplace_back("distance", engine::ToStringInvariant(score->currentShot.distance));
    form.emplace_back("distanceline", engine::ToStringInvariant(score->currentShot.distanceLine));
    form.emplace_back("attempts", std::to_string(score->GetShotNum()));
    // The manager's club and the Basic level are fallbacks for when the current player has no
    // selector; with one, both values are replaced together.
    ClubType club = gm->clubType;
    std::string level = engine::EnumName(ClubLevel::Basic);
    if (const ClubSelector* selector = ClubSelector::GetCurrentPlayerClubSelector()) {
        club = selector->clubType;
        level = LevelName(*selector);
    }
    form.emplace_back("club", engine::EnumName(club));
    form.emplace_back("level", level);
    form.emplace_back("mode", engine::EnumName(info->gameMode));
    form.emplace_back("tournamentid", std::to_string(info->tournamentId));
    form.emplace_back("data", std::to_string(ruvazo));
    Send(std::move(form), std::move(onFinish));
}

void EventsDB::RegisterPurchase(const std::string& action, const std::string& currency,
                                const std::string& product, std::int32_t quantity,
                                Callback onFinish) {
    Services::Form form = CreateEventFormBase(action);
    form.emplace_back("type", "purchase");
    form.emplace_back("currency", currency);
    form.emplace_back("product", product);
    // The quantity travels in the general "data" field, which holds the score type in a game
    // start.
    form.emplace_back("data", std::to_string(quantity));
    Send(std::move(form), std::move(onFinish));
}

}  // namespace Tarsel
