#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class GolfManager;
class TournamentMenu;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The three tournament list menus of the main menu (open tournaments, fast competitions,
// handicap championships; closed), each with its message screens and loading icon, opened by the
// instruction screens; the reward scale table with its row template; and the reward and
// qualifying windows, bound to the managers' TournamentRewards. Returns the fast-competitions
// menu, which also serves the score-type lists.
TournamentMenu& BuildTournamentScreens(engine::SceneObject& canvas, GolfManager& gm);

}  // namespace Tarsel::Scenes
