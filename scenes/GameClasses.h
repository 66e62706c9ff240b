#pragma once

namespace Tarsel::Scenes {

// Registers every class the game creates by its name (initializers, achievement conditions).
// Called once where the game boots and by the test fixtures; calling it again changes nothing.
void RegisterGameClasses();

}  // namespace Tarsel::Scenes
