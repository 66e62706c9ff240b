#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class MenuRetryConnection;
class MenuWaitOpponents;
class MessageManager;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The stack of the player's notices about the others and its window: a world-space canvas of
// its own under `parent`, so that a notice shows over any menu, with the Yes, No and Cancel
// buttons that answer the shown notice.
MessageManager& BuildPlayerMessages(engine::SceneObject& parent);

// The menu of the menu canvas `canvas` that everybody sees while a player of the online game
// is missing: one row per seat with the player's nick and a remove button.
MenuWaitOpponents& BuildWaitOpponentsMenu(engine::SceneObject& canvas);

// The menu of the menu canvas `canvas` that the player who lost the connection sees: retry or
// go on offline, with the confirmation of going on alone and the screen of a removed player.
MenuRetryConnection& BuildRetryConnectionMenu(engine::SceneObject& canvas);

}  // namespace Tarsel::Scenes
