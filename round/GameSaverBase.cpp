/*
 * Carries the common state of a game between the running managers and a SavedGame record. Retrieve
 * copies it out when saving. For loading, Setup must come first, then Resume, which leaves two
 * callbacks with the golf manager and starts play; the first callback leads to Apply, which puts
 * the state back into the scene. The turn record's isLoadedData flag is raised in Setup and
 * lowered at the end of the second callback. Managers and scene parts that are absent are passed
 * over.
 */
#include "round/GameSaverBase.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "account/ClubSelector.h"
#include "account/PlayerManager.h"
#include "displays/GameInfoTextFormat.h"
#include "displays/PlayPanel.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "online/AvatarBalls.h"
#include "online/BallDummy.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "round/GameInfo.h"
#include "round/GameSaverUtil.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "social/ClubHouseManager.h"

namespace Tarsel::SavedGameSteps {

namespace {

int NumPlayers(const SavedGame& sg) {
    // The result bounds loops that index dummyBalls, so a count outside the range is pulled into
    // it: -1 becomes 0.
    return std::clamp(sg.gameInfo.numPlayers, 0, SavedGame::kDummyBalls);
}

// The online manager's handicap table from the saved handicaps, under the nick of each turn.
void FillHandicaps(const SavedGame& sg, GolfManager& gm, bool zeroForBots) {
    // Setup passes false, which limits the table to the clamped player count; Apply passes true,
    // which walks all saved handicaps and writes 0 for bots.
    if (!gm.onlineManager || !gm.turnManager) {
        return;
    }
    std::map<std::string, float>& table = gm.onlineManager->playerInfo;
    // Emptied first, so nicks from an earlier match do not linger.
    table.clear();
    // Never more than the saved handicaps: with 4 players and 2 saved values, turns 0 and 1 are
    // filled.
    const int count =
        std::min(static_cast<int>(sg.playersHcp.size()),
                 zeroForBots ? static_cast<int>(sg.playersHcp.size()) : NumPlayers(sg));
    for (int turn = 0; turn < count; ++turn) {
        const bool bot = zeroForBots && gm.turnManager->IsBot(turn);
        // The nick is the key, so if two turns share one, the later turn's value stays.
        table[gm.turnManager->GetPlayerNickByTurn(turn)] =
            bot ? 0.0f : sg.playersHcp[static_cast<std::size_t>(turn)];
    }
}

}  // namespace

void Retrieve(SavedGame& sg) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const bool online = gm->IsOnline();
    if (const GameInfo* info = gm->GetGameInfo()) {
        // Copied first, because the player count, the bot count and the club-house step below
        // depend on it.
        sg.gameInfo = *info;
    }
    sg.description = GameInfoTextFormat::GetGameInfoText();
    if (online && gm->onlineManager) {
        sg.room = gm->onlineManager->GetCurrentRoomName();
    }
    TurnManager* turns = gm->turnManager.get();
    if (turns != nullptr) {
        sg.playerId = turns->GetLocalPlayerTurn();
        sg.currentTurn = turns->GetCurrentTurn();
        sg.turnData = turns->turnData;
    }
    if (const ClubSelector* selector = gm->clubSelector.get()) {
        // With no club in hand an empty item is stored; Apply recognises it by its empty type.
        sg.club = selector->GetSelectedItem().value_or(Item{});
        sg.clubSelected = selector->clubSelected;
    }
    if (const PlayerSetter* rig = gm->playerSetter.get()) {
        sg.ballDistance = rig->ballDistance;
        sg.playerPos = rig->transform().position();
        sg.playerRot = rig->transform().rotation();
    }
    if (const ServeZone* zone = gm->serveZone.get()) {
        sg.serveZonePos = zone->transform().position();
        sg.serveMode = zone->serveMode;
        sg.serveVisible = zone->IsVisible();
    }
    if (const BallState* ball = gm->ball.get()) {
        sg.ball = ball->GetSaveData();
    }
    const int players = NumPlayers(sg);
    if (turns != nullptr && turns->avatarBalls) {
        for (int seat = 0; seat < players; ++seat) {
            // A seat without a dummy keeps the record's default ball, so the array index still
            // equals the seat.
            if (const BallDummy* dummy = turns->avatarBalls->GetDummy(seat)) {
                sg.dummyBalls[static_cast<std::size_t>(seat)] = dummy->GetSaveData();
            }
        }
    }
    if (sg.gameInfo.numBots > 0 && gm->botManager) {
        for (int i = 0; i < sg.gameInfo.numBots; ++i) {
            if (i >= static_cast<int>(gm->botManager->bots.size()) ||
                !gm->botManager->bots[static_cast<std::size_t>(i)]) {
                // Stops at the first missing bot instead of skipping it, because Apply pairs saved
                // positions with bots by index. With bots 0 and 2 present and 1 missing, only bot
                // 0 is saved.
                break;
            }
            const engine::Transform& bot = gm->botManager->GetBot(i).transform();
            sg.bots.push_back({bot.position(), bot.rotation()});
        }
    }
    // Starts with a zero for each player, so a turn whose handicap cannot be found below still has
    // an entry.
    sg.playersHcp.assign(static_cast<std::size_t>(players), 0.0f);
    PlayerManager* playerManager = PlayerManager::instance();
    for (int turn = 0; turn < players && turns != nullptr; ++turn) {
        float& hcp = sg.playersHcp[static_cast<std::size_t>(turn)];
        if (turns->IsBot(turn)) {
            hcp = 0.0f;
        } else if (online && gm->onlineManager) {
            // Online, handicaps come from the table by nick, and an unlisted nick counts as 0.
            const auto& table = gm->onlineManager->playerInfo;
            auto it = table.find(turns->GetPlayerNickByTurn(turn));
            hcp = it != table.end() ? it->second : 0.0f;
        } else if (turn == turns->GetLocalPlayerTurn() && playerManager != nullptr) {
            // Offline, only the local player's handicap is known here; other turns keep 0.
            hcp = playerManager->GetPlayerData().Handicap;
        }
    }
    ClubHouseManager* clubHouse = ClubHouseManager::instance();
    if (clubHouse != nullptr && (online || clubHouse->IsTournament())) {
        sg.lobbyName = clubHouse->lobbyName;
        // The match is stored as JSON text inside the record, so Apply can parse it separately and
        // reject it without losing the rest of the game.
        sg.matchInfo = engine::ToJson(clubHouse->GetCurrentMatchInfo());
    }
}

void Setup(SavedGame& sg) {
    // The game is to begin with the player whose turn it was. This has to be set before Resume,
    // which copies gameInfo for the start.
    sg.gameInfo.firstTurn = sg.currentTurn;
    sg.turnData.isLoadedData = true;
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (gm->turnManager) {
        // The flag is already set at this point, so the turn manager receives the data marked as
        // loaded.
        gm->turnManager->SetTurnData(sg.turnData);
    }
    if (sg.gameInfo.gameMode == GameMode::Online) {
        FillHandicaps(sg, *gm, false);
    }
}

void Apply(SavedGame& sg) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    TurnManager* turns = gm->turnManager.get();
    if (turns != nullptr) {
        // Handed over again now that the game has started; isLoadedData is still true in the
        // record.
        turns->SetTurnData(sg.turnData);
    }
    // A saved hit position belongs to a shot of the previous session.
    sg.ball.data.hitPositionIsValid = false;
    // The marks are cleared in the record itself, before the balls below receive their data.
    for (SavedBall& dummy : sg.dummyBalls) {
        dummy.data.hitPositionIsValid = false;
    }
    if (BallState* ball = gm->ball.get()) {
        ball->SetSaveData(sg.ball);
    }
    if (turns != nullptr && turns->avatarBalls) {
        // Each entry is wrapped as a present value, including the default balls of seats that had
        // no dummy when saved.
        std::vector<std::optional<SavedBall>> dummies(sg.dummyBalls.begin(), sg.dummyBalls.end());
        turns->avatarBalls->SetBallsData(dummies);
    }
    if (ClubSelector* selector = gm->clubSelector.get()) {
        // The flag is restored even when there is no club to select.
        selector->clubSelected = sg.clubSelected;
        // A game saved before any club came to hand has no item to select.
        if (sg.clubSelected && !sg.club.type.empty()) {
            selector->SelectClub(sg.club, true, false);
        }
    }
    if (PlayerSetter* rig = gm->playerSetter.get()) {
        rig->ballDistance = sg.ballDistance;
        rig->transform().SetPosition(sg.playerPos);
        rig->transform().SetRotation(sg.playerRot);
    }
    if (ServeZone* zone = gm->serveZone.get()) {
        zone->transform().SetPosition(sg.serveZonePos);
        zone->SetMode(sg.serveMode);
        if (sg.serveVisible) {
            zone->Show();
        } else {
            zone->Hide();
        }
    }
    if (gm->botManager) {
        // The smallest of the three counts keeps each index valid: 3 bots in the game info, 2
        // saved positions and 4 bots in the scene give 2.
        const int bots = std::min({sg.gameInfo.numBots, static_cast<int>(sg.bots.size()),
                                   static_cast<int>(gm->botManager->bots.size())});
        for (int i = 0; i < bots; ++i) {
            if (!gm->botManager->bots[static_cast<std::size_t>(i)]) {
                // A missing bot is skipped without shifting the others, so position i still goes
                // to bot i.
                continue;
            }
            engine::Transform& bot = gm->botManager->GetBot(i).transform();
            bot.SetPosition(sg.bots[static_cast<std::size_t>(i)].pos);
            bot.SetRotation(sg.bots[static_cast<std::size_t>(i)].rot);
        }
    }
    // Rebuilds the table that Setup filled for online games, this time for offline games too and
    // with bots at 0.
    FillHandicaps(sg, *gm, true);
    if (turns != nullptr && turns->avatarBalls) {
        turns->avatarBalls->currentIndex = sg.currentTurn;
    }
    engine::Log::Warning("Loading special tournament: " + std::to_string(sg.gameInfo.tournamentId));
    if (ClubHouseManager* clubHouse = ClubHouseManager::instance()) {
        MatchInfo match;
        // A saved match that does not read leaves the club house's own record.
        if (auto error = engine::FromJson(sg.matchInfo, match)) {
            engine::Log::Warning("Saved club-house match ignored: " + *error);
        } else {
            clubHouse->SetCurrentMatchInfo(match);
            // The tournament flag is taken from the match just read, so the two agree.
            clubHouse->SetIsTournament(match.isTournament);
        }
    }
}

bool Resume(std::shared_ptr<SavedGame> sg, std::function<void()> apply) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        engine::Log::Error("No game manager to resume the saved game");
        return false;
    }
    // Both callbacks must be in place before GoPlay, as the start it triggers is what runs them.
    // They hold shared pointers, so the record outlives the caller.
    gm->onGameStarted = std::move(apply);
    const bool online = sg->gameInfo.gameMode == GameMode::Online;
    gm->onPanelInitialized = [online, sg] {
        GolfManager* manager = GolfManager::instance();
        if (manager == nullptr) {
            return;
        }
        // An online game goes on where the connection checker takes it: offline, or back in
        // its match room once the others are there.
        OnlineManager* onlineManager = OnlineManager::instance();
        if (online && onlineManager != nullptr && onlineManager->connectionChecker) {
            onlineManager->connectionChecker->OnLoadedGame(*sg);
        } else if (manager->playPanel) {
            // Offline games come here, and so does an online one that has no connection checker.
            manager->playPanel->OnReconnect();
        }
        if (manager->turnManager) {
            // Lowered only after the panel or the checker has taken over, so both still see the
            // turn data marked as loaded.
            manager->turnManager->turnData.isLoadedData = false;
        }
    };
    // The game gets its own copy of the info, so later changes to the record's copy do not reach
    // it. True means that the start was requested; the callbacks may still be pending.
    gm->GoPlay(std::make_shared<GameInfo>(sg->gameInfo));
    return true;
}

std::string ReadSlot(const std::string& name) {
    return GameSaverUtil::GetSavedGameEncoded(name);
}

void WriteSlot(const std::string& name, const std::string& text) {
    // The batch object lives until the function returns, so the write below falls within it.
    engine::Prefs::Batch batch(engine::World::Current().prefs());
    engine::World::Current().prefs().SetString(GameSaverUtil::Key(name), text);
}

int NumHoles(const GameInfo& info) {
    const int records = static_cast<int>(info.holesInfo.size());
    // Zero stands for all records, and a larger number is cut to them: with 18 records, 0 gives
    // 18, 9 gives 9 and 20 gives 18.
    return info.numHoles != 0 ? std::min(info.numHoles, records) : records;
}

}  // namespace Tarsel::SavedGameSteps
