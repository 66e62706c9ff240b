#pragma once

#include <memory>

namespace engine {
class AudioMixerGroup;
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class SoundSM;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The commentary director of "GameLogic" ("Commentary"): its five sources, the three voices'
// clip locators over the language packs of the content catalogue ("Commentary/<voice>/<lang>",
// each clip found in the audio folder as "<line>" in English and "<lang>.<line>" otherwise), and
// the commentary states loaded from the game's commentary data.
SoundSM& AddCommentary(engine::Scene& scene);
// The same on an object of the caller's.
SoundSM& AddCommentaryTo(engine::SceneObject& object);

// Routes the voices to the Comments group and the audience to the Audience group.
void RouteCommentary(SoundSM& director, const std::shared_ptr<engine::AudioMixerGroup>& comments,
                     const std::shared_ptr<engine::AudioMixerGroup>& audience);

}  // namespace Tarsel::Scenes
