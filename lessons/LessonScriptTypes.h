#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/script/LuaEnv.h"

namespace engine::anim {
class Animator;
}  // namespace engine::anim
namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Camera;
class Texture;
}  // namespace engine

namespace Tarsel {

class BallState;
class BehaviourTimer;
class CameraPath;

// The engine types that lesson scripts see, with the few members they may read.
namespace LessonTypes {

inline constexpr std::string_view Camera = "Camera";
inline constexpr std::string_view Animator = "Animator";
inline constexpr std::string_view Animation = "Animation";
inline constexpr std::string_view AudioSource = "AudioSource";
inline constexpr std::string_view AudioClip = "AudioClip";
inline constexpr std::string_view Texture = "Texture";
inline constexpr std::string_view Path = "CameraPath";
inline constexpr std::string_view Component = "Component";
inline constexpr std::string_view Ball = "BallState";
inline constexpr std::string_view Timer = "BehaviourTimer";
inline constexpr std::string_view Screen = "ScoreShotPanelScreen";

// Makes the type known to the interpreter; harmless when it already is.
void Register(engine::script::LuaEnv& env, std::string_view type);

// The text the engine writes for an object: its name and kind, "Camera1 (Camera)".
std::string ObjectText(const engine::Component& component, std::string_view kind);

template <class T>
void BindComponent(engine::script::LuaEnv& env, const std::string& name, std::string_view type,
                   engine::Ref<T> ref) {
    Register(env, type);
    const std::string kind(type);
    env.SetRef<T>(name, type, std::move(ref),
                  [kind](T& c) { return ObjectText(static_cast<engine::Component&>(c), kind); });
}

void BindClip(engine::script::LuaEnv& env, const std::string& name,
              std::shared_ptr<engine::AudioClip> clip);
void BindTexture(engine::script::LuaEnv& env, const std::string& name,
                 std::shared_ptr<engine::Texture> texture);
void BindPath(engine::script::LuaEnv& env, const std::string& name,
              std::shared_ptr<CameraPath> path);

}  // namespace LessonTypes

}  // namespace Tarsel
