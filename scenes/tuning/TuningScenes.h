#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace Tarsel {
class DebugPanel;
}

namespace Tarsel::Scenes {

// The tuning tools' own scenes: "Stimpmeter", the green-speed rig.
void RegisterTuningScenes(engine::SceneManager& scenes);

// The hidden developer panel of the game scene: one closed page per tool.
DebugPanel& AddTuningPanels(engine::Scene& gameLogic);

}  // namespace Tarsel::Scenes
