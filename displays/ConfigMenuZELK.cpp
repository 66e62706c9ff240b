/*
 * Keeps the choices in the menu's own members and copies course, shots and club events to the
 * record only when Play runs. Open shows those members again, so earlier choices survive a
 * reopening.
 */
#include "displays/ConfigMenuZELK.h"

#include "platform/Checkbox.h"
#include "platform/OptionSelector.h"

namespace Tarsel {

void ConfigMenuZELK::Open() {
    MenuBase::Open();
    ShowHeading(txtPlayers.get());
    gameInfo->scene = courseName;
    if (osCourse) {
        osCourse->SetValue(courseName, true);
    }
    if (osShots) {
        osShots->SetValue(std::to_string(numShots), true);
    }
    if (osRounds) {
        osRounds->SetValue(std::to_string(numRounds), true);
    }
    if (scoreType == ScoreType::Points) {
        for (std::size_t i = 0; i < tglClubs.size(); ++i) {
            if (tglClubs[i]) {
                tglClubs[i]->Check(clubs[i], false);
            }
        }
    }
}

void ConfigMenuZELK::OnCourseUpdated(OptionSelector& os) {
    courseName = os.GetString();
}
void ConfigMenuZELK::OnShotsUpdated(OptionSelector& os) {
    numShots = os.GetInt();
}
void ConfigMenuZELK::OnRoundsUpdated(OptionSelector& os) {
    numRounds = os.GetInt();
}

void ConfigMenuZELK::Play() {
    gameInfo->scene = courseName;
    gameInfo->gameMode = GameMode::Individual;
    gameInfo->scoreType = scoreType;
    gameInfo->maxShots = numShots;
    ClearTournament();
    // The record is reused from game to game, so holes and clubs of an earlier one are dropped
    // before the list is rebuilt.
    gameInfo->holesInfo.clear();
    gameInfo->clubTypes.clear();
    if (scoreType == ScoreType::Points) {
        // The order must match the slots of `clubs`: {true, false, true, false} gives Wood and
        // Pitch. With no box checked the list stays empty.
        const ClubType types[] = {ClubType::Wood, ClubType::Iron, ClubType::Pitch, ClubType::Putt};
        for (std::size_t i = 0; i < clubs.size(); ++i) {
            if (clubs[i]) {
                gameInfo->clubTypes.push_back(types[i]);
            }
        }
    }
    StartPlaying(gameInfo);
}

}  // namespace Tarsel
