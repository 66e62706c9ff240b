#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class GameSaver;
class MenuBase;
class MenuPause;
class PlayPanel;
class PlayerSetter;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// Makes a labelled button under a panel, `position` from the panel's centre.
using ButtonMaker = std::function<engine::Button&(
    engine::SceneObject& panel, const std::string& name, engine::Vector2 position)>;

// The play panel on `home`, the home screen of a game on the menu canvas `canvas`: its turn,
// top and result lines, its buttons (back, settings, the drone's), the per-mode selectors, the
// hole selector of course practice, the game clock, the hide control and the course map; the
// final screens it opens go on the canvas, and the canvas is the carrier that the panel
// placement stands on the ground.
PlayPanel& BuildPlayPanel(engine::SceneObject& home, engine::SceneObject& canvas,
                          const ButtonMaker& addButton);

// Gives the player rig the panel placement of `canvas` (built by BuildPlayPanel): each time the
// rig is placed it stands the panel beside the player, and the panel's obstacle clearer takes
// away the scenery between the eyes and the panel.
void PlacePanelWithRig(engine::SceneObject& canvas, PlayerSetter& rig);

// How far in front of its carrier (the menu canvas, which the placement stands where the player
// stands) the menus stand, in metres: past the ball at address, facing the player.
constexpr float kPanelStandOff = 2.5f;
// Where the menus stand outside a round: this far before the player, at this height.
constexpr float kMenuDistance = 1.5f;
constexpr float kMenuEyeHeight = 1.6f;

// Moves every menu of the finished canvas, with the panel's foot and obstacle volume,
// kPanelStandOff in front of the canvas.
void StandMenusOff(engine::SceneObject& canvas);

// The pause screens under `canvas` (save and exit, exit, the target-shot challenge's) and the
// component that chooses among them; each holds the round paused while it shows.
MenuPause& BuildPauseMenus(engine::SceneObject& canvas, GameSaver& saver,
                           const ButtonMaker& addButton);

// The practice screen of the main menu with the putting-green screens it leads to; the
// settings the putting-green screens choose are those of `greenConfig`'s green.
MenuBase& BuildPracticeMenus(engine::SceneObject& canvas, engine::SceneObject& greenConfig,
                             const ButtonMaker& addButton);

}  // namespace Tarsel::Scenes
