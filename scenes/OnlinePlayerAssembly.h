#pragma once

#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class VoiceChatManager;
}

namespace Tarsel::Scenes {

// The template of a human player's networked object, kept out of the scene under `name`: its
// networked view and synced pose; the player object with his club models (their selector and
// grip), his tee and his cap; and the avatar getter whose head controller makes a loaded
// avatar's eyes follow the cap.
engine::SceneObject& BuildOnlinePlayerTemplate(engine::Scene& scene, const std::string& name);

// Voice chat on the online manager's object: the manager and its backend on the voice service.
VoiceChatManager& AddVoiceChat(engine::SceneObject& onlineObject);

}  // namespace Tarsel::Scenes
