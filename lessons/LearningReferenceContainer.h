/*
 * Holds the typed lists through which a lesson scene offers its objects to Lua. The template
 * covers scene components: it registers one script type and binds each living element under its
 * object's name. The subclasses mostly just choose the element type and the script type name,
 * while clips and camera paths, which are shared assets, have containers of their own. FSM reaches
 * them all through IReferenceContainer, registering a container's type before binding its
 * variables.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "lessons/IReferenceContainer.h"
#include "lessons/LessonScriptTypes.h"

namespace Tarsel {

// Scene components of one kind bound under their objects' names.
template <class T>
class LearningReferenceContainer : public engine::Component, public IReferenceContainer {
public:
    // Handles rather than pointers: an element whose object has gone reads as null and is passed
    // over when binding.
    std::vector<engine::Ref<T>> _list;

    explicit LearningReferenceContainer(std::string_view typeName = LessonTypes::Component)
        : typeName_(typeName) {}

    void RegisterType(engine::script::LuaEnv& env) override {
        LessonTypes::Register(env, typeName_);
    }
    void BindVariables(engine::script::LuaEnv& env) override {
        for (const engine::Ref<T>& element : _list) {
            if (T* e = element.get()) {
                // The cast requires T to derive from engine::Component, whose gameObject supplies
                // the name. The handle is passed on, not the bare pointer.
                LessonTypes::BindComponent<T>(
                    env, static_cast<engine::Component*>(e)->gameObject().name(), typeName_,
                    element);
            }
        }
    }

private:
    // A view that owns no text, so the name given to the constructor must outlive the container.
    std::string_view typeName_;
};

class LearningReferenceAnimationContainer : public LearningReferenceContainer<engine::Animation> {
public:
    LearningReferenceAnimationContainer() : LearningReferenceContainer(LessonTypes::Animation) {}
};

// The teacher: besides the animators, one text per trigger, "<animator>_trigger_<trigger>".
class LearningReferenceAnimatorContainer
    : public LearningReferenceContainer<engine::anim::Animator> {
public:
    LearningReferenceAnimatorContainer() : LearningReferenceContainer(LessonTypes::Animator) {}
    void BindVariables(engine::script::LuaEnv& env) override;
};

class LearningReferenceAudioSourceContainer
    : public LearningReferenceContainer<engine::AudioSource> {
public:
    LearningReferenceAudioSourceContainer()
        : LearningReferenceContainer(LessonTypes::AudioSource) {}
};

class LearningReferenceCameraContainer : public LearningReferenceContainer<engine::Camera> {
public:
    LearningReferenceCameraContainer() : LearningReferenceContainer(LessonTypes::Camera) {}
};

// Takes the constructor's default type name, so its elements are bound as plain components
// whatever their actual class.
class LearningReferenceComponentContainer : public LearningReferenceContainer<engine::Component> {};

// Clips are assets, not scene objects: bound under their own names.
class LearningReferenceAudioClipContainer : public engine::Component, public IReferenceContainer {
public:
    // Shared ownership keeps each clip alive at least as long as this list holds it.
    std::vector<std::shared_ptr<engine::AudioClip>> _list;
    void RegisterType(engine::script::LuaEnv& env) override;
    void BindVariables(engine::script::LuaEnv& env) override;
};

class LearningReferenceCameraPathContainer : public engine::Component, public IReferenceContainer {
public:
    std::vector<std::shared_ptr<CameraPath>> _list;
    // Editor drawing only.
    bool drawGizmos = false;
    int pathGizmo = -1;
    float rayLength = 1.0f;
    float sphereRadius = 1.0f;

    void RegisterType(engine::script::LuaEnv& env) override;
    void BindVariables(engine::script::LuaEnv& env) override;
};

}  // namespace Tarsel
