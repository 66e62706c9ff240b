#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class AudioMixer;
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class AudioSelector;
class BounceSounds;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The game's sound as the scenes place it. Clips are named here and found in the content
// catalogue (the data folder's "audio" folder); a clip that is not there plays silence.

// The mixer: Music, Ambient, SFX, UI, Comments, Audience and VoiceChat under Master, each
// group's volume exposed as "MusicVolume", "AmbientVolume", ... in decibels.
std::shared_ptr<engine::AudioMixer> BuildGameMixer();

// "GameLogic": the music player, the interface sounds, the sound settings with their screen and
// debug panel, the club's impact sound and the ball's bounce sounds, all routed through one
// mixer, and the player's ears on the rig.
void AddGameLogicSound(engine::Scene& scene, engine::SceneObject& managers,
                       engine::SceneObject* rig, BounceSounds& bounce);

// The menu scene's music object ("AmbientSound", tagged "ambientSound") with the menu tunes on
// its source and the modes' music on its child.
engine::SceneObject& AddMenuMusic(engine::Scene& scene);

// A game scene's music object with its track (music or ambience).
// The scene's ambience, one entry per start-up index of the scene (the same clip for each), for
// its start-up component to select.
AudioSelector& AddAmbientSound(engine::Scene& scene, const std::string& clip, bool isMusic,
                               int variants = 1);

// The drone's tunes on a child of the scene's music object (the one `AddAmbientSound` made),
// for the drone camera's flights.
void AddDroneMusic(AudioSelector& musicObject);

// A trigger volume that plays `clip` each time a collider tagged `tag` enters it.
engine::SceneObject& AddTriggerSound(engine::Scene& scene, const std::string& name,
                                     const engine::Vector3& center, const engine::Vector3& size,
                                     const std::string& clip, const std::string& tag);

// The sound of the ball dropping into the cup, on the cup's trigger volume.
void AddCupSound(engine::SceneObject& cup);

}  // namespace Tarsel::Scenes
