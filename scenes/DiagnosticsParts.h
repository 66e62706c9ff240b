#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {
class LogSaver;
class TestLoadAddressable;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The log saver on the managers of "GameLogic", capturing from the start, with its message
// panel "LogMessage" (hidden) on the menu canvas. Button One sends the log only where the scene
// settings ask for it (developer runs). Beside it, switched off, the developer's join buttons
// ("TestLocationLauncher") and the frame-time overlay ("PerfomanceStats").
LogSaver& BuildLogSaver(engine::SceneObject& managers, engine::SceneObject& menuCanvas);

// The catalogue address of the marker object the developer's loader loads.
inline constexpr const char* kDeveloperObjectAddress = "Developer/Marker";

// The developer's loader of catalogue objects ("TestLoadAddressable", switched off) under the
// managers, pointed at a marker object of the game's content; BuildLogSaver places it.
TestLoadAddressable& BuildObjectLoader(engine::SceneObject& managers);

}  // namespace Tarsel::Scenes
