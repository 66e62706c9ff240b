#pragma once

#include <string>

#include "engine/net/Record.h"
#include "round/GameCodes.h"

namespace Tarsel {

// One club-house match: the room it lives in, its mode, who opened it and the set-up menu's
// optional presets (an empty preset leaves the menu's own value). Saved online games store it
// with these field names.
struct MatchInfo {
    ScoreType scoreType = ScoreType::Classic;
    std::string course;
    std::string holeSet;
    std::string scoring;
    std::string scratch;
    std::string valuable;
    std::string shots;
    std::string wood;
    std::string iron;
    std::string pitch;
    std::string putt;
    std::string holes;
    std::string greenSpeed;
    std::string orography;
    std::string roomName;
    bool privateChat = false;
    bool friends = false;
    std::string host;  // empty: the record only names a room to join
    bool isTournament = false;
};
ENGINE_RECORD(MatchInfo, scoreType, course, holeSet, scoring, scratch, valuable, shots, wood, iron,
              pitch, putt, holes, greenSpeed, orography, roomName, privateChat, friends, host,
              isTournament);

}  // namespace Tarsel
