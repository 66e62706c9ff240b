#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class MessageManager;
}

namespace Tarsel::Scenes {

// The stack of the player's notices about the others and its window: a world-space canvas of
// its own under `parent`, so that a notice shows over any menu, with the Yes, No and Cancel
// buttons that answer the shown notice.
MessageManager& BuildPlayerMessages(engine::SceneObject& parent);

}  // namespace Tarsel::Scenes
