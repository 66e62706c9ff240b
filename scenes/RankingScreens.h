#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class GolfManager;
class TournamentMenu;
class TournamentRewardsTable;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The ranking screen of the shot-based tournaments on the menu canvas (closed), with its paged
// table of ten rows, registered with the game manager for the target-shot and driving-range
// score types; and the screens (closed) of the federation ranking and of the top players, each
// with its paged table.
void BuildRankingScreens(engine::SceneObject& canvas, GolfManager& gm);
// Points the ranking screens at the tournament list they lead back to and at the reward scale
// their info buttons open; the tournament screens are built after the rankings.
void LinkRankingsToTournaments(GolfManager& gm, TournamentMenu& tournamentMenu,
                               TournamentRewardsTable* rewardsTable);

}  // namespace Tarsel::Scenes
