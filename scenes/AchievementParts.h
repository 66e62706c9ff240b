#pragma once

namespace engine {
class Scene;
}

namespace Tarsel {
class GolfAchievements;
}

namespace Tarsel::Scenes {

// The achievements' pop-up and screen, set on the achievements component: the pop-up with its
// message and "go" and dismiss buttons (hidden), and the screen (closed) with its table of
// eight rows, its detail panel and its info text.
void BuildAchievements(engine::Scene& scene, GolfAchievements& achievements);

}  // namespace Tarsel::Scenes
