/*
 * Tells the Lua environment which properties and methods of engine objects a lesson script may
 * use, and binds clips, textures and paths to script names. Register picks a TypeInfo by type name
 * and hands it to the environment once. The Bind functions call Register first, then set either
 * nil or a shared handle under the given name. The lambdas stored in a TypeInfo run later, when a
 * script uses the member, and take the object itself as argument 1.
 */
#include "lessons/LessonScriptTypes.h"

#include "displays/ScoreShotPanelScreen.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "lessons/BehaviourTimer.h"
#include "lessons/CameraPath.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace LessonTypes {

namespace {

using engine::script::Args;
using engine::script::TypeInfo;

// The stored lambda outlives this call, so it holds its own std::string copy of the type name
// instead of the string_view. A null object yields an empty name.
template <class T>
TypeInfo ComponentType(std::string_view type) {
    TypeInfo info{std::string(type), {}, {}};
    const std::string name(type);
    info.properties["name"] = [name](Args& a) {
        T* object = a.Object<T>(1, name);
        a.PushString(object != nullptr
                         ? static_cast<engine::Component*>(object)->gameObject().name()
                         : std::string());
    };
    return info;
}

// Wraps a const bool member function as a script method. A null ball answers false, so a false
// IsWait alone does not prove that the ball is in some other state.
template <class T>
void BallQuery(TypeInfo& info, const char* name, bool (T::*query)() const) {
    info.methods[name] = [query](Args& a) {
        T* ball = a.Object<T>(1, Ball);
        a.PushBoolean(ball != nullptr && (ball->*query)());
    };
}

TypeInfo BallType() {
    TypeInfo info = ComponentType<BallState>(Ball);
    BallQuery<BallStateBase>(info, "IsWait", &BallStateBase::IsWait);
    BallQuery<BallStateBase>(info, "IsPlaced", &BallStateBase::IsPlaced);
    BallQuery<BallStateBase>(info, "IsHit", &BallStateBase::IsHit);
    BallQuery<BallStateBase>(info, "IsStopped", &BallStateBase::IsStopped);
    BallQuery<BallStateBase>(info, "IsAtHole", &BallStateBase::IsAtHole);
    BallQuery<BallStateBase>(info, "IsOnTee", &BallStateBase::IsOnTee);
    BallQuery<BallStateBase>(info, "IsAtBunker", &BallStateBase::IsAtBunker);
    BallQuery<BallStateBase>(info, "IsOut", &BallStateBase::IsOut);
    info.methods["IsAtGreen"] = [](Args& a) {
        BallState* ball = a.Object<BallState>(1, Ball);
        a.PushBoolean(ball != nullptr && ball->IsAtGreen());
    };
    return info;
}

TypeInfo TimerType() {
    TypeInfo info{std::string(Timer), {}, {}};
    info.properties["IsPaused"] = [](Args& a) {
        a.PushBoolean(a.Object<BehaviourTimer>(1, Timer)->IsPaused());
    };
    info.properties["ActionInvoked"] = [](Args& a) {
        a.PushBoolean(a.Object<BehaviourTimer>(1, Timer)->ActionInvoked());
    };
    info.methods["GetTimer"] = [](Args& a) {
        a.PushNumber(a.Object<BehaviourTimer>(1, Timer)->GetTimer());
    };
    // These three push no result, so a script calls them for their effect alone.
    info.methods["Pause"] = [](Args& a) { a.Object<BehaviourTimer>(1, Timer)->Pause(); };
    info.methods["Resume"] = [](Args& a) { a.Object<BehaviourTimer>(1, Timer)->Resume(); };
    info.methods["Cancel"] = [](Args& a) { a.Object<BehaviourTimer>(1, Timer)->Cancel(); };
    return info;
}

}  // namespace

std::string ObjectText(const engine::Component& component, std::string_view kind) {
    return component.gameObject().name() + " (" + std::string(kind) + ")";
}

// Names are compared by text, so any string_view that spells a known name selects its branch. The
// early return leaves an existing registration as it is, which lets the bind functions call this
// each time without a check of their own.
void Register(engine::script::LuaEnv& env, std::string_view type) {
    if (env.IsTypeKnown(type)) {
        return;
    }
    if (type == Camera) {
        env.RegisterType(ComponentType<engine::Camera>(type));
    } else if (type == Animator) {
        env.RegisterType(ComponentType<engine::anim::Animator>(type));
    } else if (type == Animation) {
        env.RegisterType(ComponentType<engine::Animation>(type));
    } else if (type == AudioSource) {
        env.RegisterType(ComponentType<engine::AudioSource>(type));
    } else if (type == Screen) {
        env.RegisterType(ComponentType<ScoreShotPanelScreen>(type));
    } else if (type == Component) {
        env.RegisterType(ComponentType<engine::Component>(type));
    } else if (type == Ball) {
        env.RegisterType(BallType());
    } else if (type == Timer) {
        env.RegisterType(TimerType());
    } else if (type == AudioClip) {
        TypeInfo info{std::string(type), {}, {}};
        // Inside LessonTypes the bare name AudioClip is the string constant, so the class has to
        // be written engine::AudioClip. The constant has static storage and needs no capture.
        info.properties["name"] = [](Args& a) {
            a.PushString(a.Object<engine::AudioClip>(1, AudioClip)->name());
        };
        info.properties["length"] = [](Args& a) {
            a.PushNumber(a.Object<engine::AudioClip>(1, AudioClip)->length());
        };
        env.RegisterType(info);
    } else if (type == Path) {
        TypeInfo info{std::string(type), {}, {}};
        info.properties["name"] = [](Args& a) {
            a.PushString(a.Object<CameraPath>(1, Path)->name);
        };
        env.RegisterType(info);
    } else {
        // A type with no branch of its own still becomes known, but without members: BindTexture
        // passes "Texture" and lands here.
        env.RegisterType(TypeInfo{std::string(type), {}, {}});
    }
}

void BindClip(engine::script::LuaEnv& env, const std::string& name,
              std::shared_ptr<engine::AudioClip> clip) {
    Register(env, AudioClip);
    if (clip == nullptr) {
        // A missing clip becomes nil, so a script can test the name and no handle is built around
        // a null pointer.
        env.SetNil(name);
        return;
    }
    env.SetObject(
        name, AudioClip,
        std::make_unique<engine::script::SharedHandle<engine::AudioClip>>(
            std::move(clip), [](engine::AudioClip& c) { return c.name() + " (AudioClip)"; }));
}

void BindTexture(engine::script::LuaEnv& env, const std::string& name,
                 std::shared_ptr<engine::Texture> texture) {
    Register(env, Texture);
    if (texture == nullptr) {
        env.SetNil(name);
        return;
    }
    // The lambda copies the script name, since the reference may not outlast this call. The text
    // uses that name and not the texture's: bound as "logo", it reads "logo (Texture)".
    env.SetObject(
        name, Texture,
        std::make_unique<engine::script::SharedHandle<engine::Texture>>(
            std::move(texture), [name](engine::Texture&) { return name + " (Texture)"; }));
}

void BindPath(engine::script::LuaEnv& env, const std::string& name,
              std::shared_ptr<CameraPath> path) {
    Register(env, Path);
    if (path == nullptr) {
        env.SetNil(name);
        return;
    }
    // Here the text comes from the path's own name, whatever it is bound as: a path named Intro
    // bound as p1 reads "Intro (CameraPath)".
    env.SetObject(name, Path,
                  std::make_unique<engine::script::SharedHandle<CameraPath>>(
                      std::move(path), [](CameraPath& p) { return p.name + " (CameraPath)"; }));
}

}  // namespace LessonTypes

}  // namespace Tarsel
