#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {
class LogSaver;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The log saver on the managers of "GameLogic", capturing from the start, with its message
// panel "LogMessage" (hidden) on the menu canvas. Button One sends the log only where the scene
// settings ask for it (developer runs). Beside it, switched off, the developer's join buttons
// ("TestLocationLauncher") and the frame-time overlay ("PerfomanceStats").
LogSaver& BuildLogSaver(engine::SceneObject& managers, engine::SceneObject& menuCanvas);

}  // namespace Tarsel::Scenes
