#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "account/Item.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/Json.h"
#include "engine/net/Record.h"
#include "round/GameInfo.h"
#include "round/SavedTransform.h"
#include "round/TurnData.h"
#include "shot/SavedBall.h"
#include "shot/ServeMode.h"

namespace Tarsel {

// The part of a saved game common to every mode. The fields are the keys of its JSON form, in
// this order; the modes' records add theirs after them.
struct SavedGame {
    static constexpr int kDummyBalls = 4;

    SavedGame() = default;
    SavedGame(const SavedGame&) = default;
    SavedGame& operator=(const SavedGame&) = default;
    virtual ~SavedGame() = default;

    std::string room;
    std::string description;
    GameInfo gameInfo;
    std::int32_t playerId = 0;
    std::int32_t currentTurn = 0;
    std::vector<float> playersHcp;
    SavedBall ball;
    std::array<SavedBall, kDummyBalls> dummyBalls{};
    Item club;
    bool clubSelected = false;
    float ballDistance = 0.0f;
    engine::Vector3 playerPos;
    engine::Quaternion playerRot = engine::Quaternion::identity();
    engine::Vector3 panelPos;
    engine::Quaternion panelRot = engine::Quaternion::identity();
    engine::Vector3 serveZonePos;
    ServeMode serveMode = ServeMode::SetTheBall;
    bool serveVisible = false;
    TurnData turnData;
    std::vector<SavedTransform> bots;
    std::string lobbyName;
    // The club house's match, kept as it was written until the club house reads it back.
    engine::Json matchInfo = engine::Json::object();
    bool playOffline = false;

    // The club house marked the saved match as a tournament match.
    bool IsTournamentMatch() const;
    // A record read from a slot, before it is offered or resumed: the error that makes it unfit
    // (a turn record, a score record or a value out of the game's range), or none. The modes
    // add their own records' checks.
    virtual std::optional<std::string> Check() const;
};
ENGINE_RECORD(SavedGame, room, description, gameInfo, playerId, currentTurn, playersHcp, ball,
              dummyBalls, club, clubSelected, ballDistance, playerPos, playerRot, panelPos,
              panelRot, serveZonePos, serveMode, serveVisible, turnData, bots, lobbyName, matchInfo,
              playOffline);

}  // namespace Tarsel
