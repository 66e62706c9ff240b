/*
 * Turns the driving range's options into a distance-scored game record and starts it. An online
 * opening first copies the match's presets into the options and then lets the base class open the
 * menu. UpdateConfig later reads the option texts back into gameInfo, and PlayConfig hands that
 * shared record to the GolfManager. The update handlers pass a changed option on to the lobby.
 */
#include "displays/GameConfigDR.h"

#include "engine/core/Log.h"
#include "platform/UIControlBase.h"
#include "round/GolfManager.h"

namespace Tarsel {

std::string GameConfigDR::SceneFromMatch(const std::string& course) {
    if (course == "forest") {
        return "ForestDR";
    }
    if (course == "dubai") {
        return "DubaiClassic17";
    }
    return course;
}

void GameConfigDR::OpenOnline(int numPlayers, bool joining) {
    const MatchInfo& match = currentMatchInfo;
    engine::Log::Info("Configuring course: " + match.course);
    if (UIControlBase* course = Option(courseId)) {
        course->SetValue(SceneFromMatch(match.course), true);
    }
    // An empty shots text leaves the option as it was, while the course above is written whatever
    // the match holds.
    if (!match.shots.empty()) {
        engine::Log::Info("Configuring shots: " + match.shots);
        if (UIControlBase* shots = Option(shotsId)) {
            shots->SetValue(match.shots, false);
        }
    }
    SetMenuMusic(ScoreType::None);
    GameConfigBase::OpenOnline(numPlayers, joining);
}

void GameConfigDR::UpdateConfig() {
    GameConfigBase::UpdateConfig();
    gameInfo->scene = GetString(courseId);
    gameInfo->scoreType = ScoreType::Distance;
    gameInfo->maxShots = GetInt(shotsId);
    gameInfo->clubTypes.clear();
}

void GameConfigDR::PlayConfig() {
    GameConfigBase::PlayConfig();
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoPlay(gameInfo);
    }
}

void GameConfigDR::OnCourseUpdated() {
    SetValue(courseId, GetString(courseId), true, false, false);
}
void GameConfigDR::OnShotsUpdated() {
    SetValue(shotsId, GetString(shotsId), true, false, false);
}
void GameConfigDR::OnRoundsUpdated() {
    SetValue(roundsId, GetString(roundsId), true, false, false);
}

}  // namespace Tarsel
