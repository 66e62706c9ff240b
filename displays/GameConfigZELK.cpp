/*
 * Turns the options of a target-shot game into the game info that starts the round. An online
 * match first writes its presets into the options, UpdateConfig then reads scene, shots and club
 * events back from them, and PlayConfig hands the result to the GolfManager. The club checkboxes
 * share one handler that refuses to clear the last event.
 */
#include "displays/GameConfigZELK.h"

#include "engine/core/Log.h"
#include "platform/Checkbox.h"
#include "platform/UIControlBase.h"
#include "round/GolfManager.h"

namespace Tarsel {

// A name other than the two short ones is returned unchanged, so a match may also give the scene
// name itself.
std::string GameConfigZELK::SceneFromMatch(const std::string& course) {
    if (course == "forest") {
        return "ForestZELK";
    }
    if (course == "tropical") {
        return "TropicalZELK";
    }
    return course;
}

void GameConfigZELK::OnClubCheck(int id, Checkbox& box) {
    bool otherChecked = false;
    // The loop relies on the four event ids being consecutive, 5 to 8 from wood to putt.
    for (int other = woodId; other <= puttId; ++other) {
        if (other != id && GetBool(other)) {
            otherChecked = true;
        }
    }
    if (otherChecked) {
        SetValue(id, box.GetString(), true, false, false);
    } else {
        // With no other event stored as chosen, the box is ticked again and the store is left
        // alone, so clearing wood while iron, pitch and putt are off has no effect.
        box.Check(true, true);
    }
}

void GameConfigZELK::OpenOnline(int numPlayers, bool joining) {
    const MatchInfo& match = currentMatchInfo;
    engine::Log::Info("Configuring course: " + match.course);
    if (UIControlBase* course = Option(courseId)) {
        course->SetValue(SceneFromMatch(match.course), true);
    }
    const std::pair<const std::string*, std::pair<int, const char*>> presets[] = {
        {&match.shots, {shotsId, "Configuring shots: "}},
        {&match.wood, {woodId, "Configuring wood: "}},
        {&match.iron, {ironId, "Configuring iron: "}},
        {&match.pitch, {pitchId, "Configuring pitch: "}},
        {&match.putt, {puttId, "Configuring putt: "}},
    };
    for (const auto& [value, target] : presets) {
        // An empty preset leaves its option at the present value; the course above is written
        // without this test.
        if (!value->empty()) {
            engine::Log::Info(target.second + *value);
            if (UIControlBase* option = Option(target.first)) {
                option->SetValue(*value, false);
            }
        }
    }
    SetMenuMusic(ScoreType::None);
    GameConfigBase::OpenOnline(numPlayers, joining);
}

void GameConfigZELK::UpdateConfig() {
    GameConfigBase::UpdateConfig();
    gameInfo->scene = GetString(courseId);
    gameInfo->scoreType = ScoreType::Points;
    gameInfo->maxShots = GetInt(shotsId);
    // Cleared first because the same game info can be filled more than once, which would otherwise
    // list events twice. The order is wood, iron, pitch, putt, however the boxes were ticked.
    gameInfo->clubTypes.clear();
    const std::pair<int, ClubType> events[] = {{woodId, ClubType::Wood},
                                               {ironId, ClubType::Iron},
                                               {pitchId, ClubType::Pitch},
                                               {puttId, ClubType::Putt}};
    for (const auto& [id, type] : events) {
        if (GetBool(id)) {
            gameInfo->clubTypes.push_back(type);
        }
    }
}

void GameConfigZELK::PlayConfig() {
    GameConfigBase::PlayConfig();
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoPlay(gameInfo);
    }
}

void GameConfigZELK::OnCourseUpdated() {
    SetValue(courseId, GetString(courseId), true, false, false);
}
void GameConfigZELK::OnShotsUpdated() {
    SetValue(shotsId, GetString(shotsId), true, false, false);
}
void GameConfigZELK::OnRoundsUpdated() {
    SetValue(roundsId, GetString(roundsId), true, false, false);
}

}  // namespace Tarsel
