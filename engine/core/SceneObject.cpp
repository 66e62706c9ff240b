/*
 * Builds the object tree and turns its active state into component callbacks. An object is active
 * in the hierarchy when its own switch is on, it is neither a template nor queued for destruction,
 * and its parent, or for a root its scene, is active. UpdateActiveInHierarchy recomputes this
 * after a change and passes it down the children, while Attach brings one new component up to the
 * state its object already has. The searches by name and tag cover active objects in the current
 * world's loaded scenes.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Behaviours.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

// parent_ is declared before transform_, so it is already null when the transform is built with
// it.
SceneObject::SceneObject(std::string name, World& world)
    : name_(std::move(name)), world_(&world), transform_(*this, parent_) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name) {
    SceneManager& scenes = World::Current().scenes();
    Scene* scene = scenes.active();
    if (scene == nullptr) {
        scene = &scenes.Create("Untitled");
    }
    return scene->CreateObject(std::move(name));
}

SceneObject& SceneObject::Create(std::string name, Transform& parent) {
    SceneObject& parentObject = parent.gameObject();
    auto object =
        std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *parentObject.world_));
    SceneObject& created = *object;
    created.parent_ = &parentObject;
    // The scene and template marks are taken from the parent before the active state is computed,
    // because a template must not run callbacks.
    created.SetSceneRecursive(parentObject.scene_, parentObject.isTemplate_);
    parentObject.children_.push_back(std::move(object));
    created.UpdateActiveInHierarchy();
    return created;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be in the range 0 to 31 (object '" + name_ + "')");
        return;
    }
    layer_ = layer;
    transform_.Touch();
}

// Under an inactive parent this changes only the object's own switch; the callbacks wait until the
// parent becomes active.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    World::Scope scope(*world_);  // callbacks run in this object's world, whoever calls
    Component* c = component.get();
    Component::Internals& in = c->internals();
    in.owner = this;
    in.transform = &transform_;
    in.sequence = world_->behaviours().NextSequence();
    components_.push_back(std::move(component));
    // The cached lookups are dropped before any callback, so OnCreate can already find this
    // component with GetComponent.
    ComponentsChanged();
    // On an inactive object the component stays uncreated, and ActivateComponents runs its
    // OnCreate later.
    if (!activeInHierarchy_) {
        return;
    }
    // Marked before the call, so that an OnCreate that switches the object off and on does not run
    // a second time.
    in.created = true;
    if (in.callbacks.Any()) {
        world_->behaviours().Register(*c);
    }
    RunGuarded(*c, &Component::OnCreate, "OnCreate");
    // OnCreate may have deactivated the object, destroyed the component or caused it to be enabled
    // already, so all of this is tested after the call.
    if (activeInHierarchy_ && c->enabled() && !in.destroyed && !in.enabledCalled) {
        in.enabledCalled = true;
        RunGuarded(*c, &Component::OnEnable, "OnEnable");
        world_->behaviours().QueueStart(*c);
    }
}

void SceneObject::UpdateActiveInHierarchy() {
    const bool parentActive = parent_ != nullptr ? parent_->activeInHierarchy_
                                                 : (scene_ != nullptr && scene_->activated_);
    const bool active = activeSelf_ && !isTemplate_ && !destroyQueued_ && parentActive;
    // Children depend on this object only through this value, so with no change the whole subtree
    // can be skipped.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    transform_.Touch();
    World::Scope scope(*world_);
    if (active) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    // Each child reads the flag afresh, so the walk stays right if a callback above has changed it
    // again. An index is used because callbacks may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->UpdateActiveInHierarchy();
    }
}

// A component gets both OnCreate and OnEnable before the next one gets either, so OnCreate code
// can't rely on later components being created.
void SceneObject::ActivateComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        Component::Internals& in = c->internals();
        if (in.destroyed) {
            continue;
        }
        if (!in.created) {
            in.created = true;
            if (in.callbacks.Any()) {
                world_->behaviours().Register(*c);
            }
            RunGuarded(*c, &Component::OnCreate, "OnCreate");
        }
        if (!activeInHierarchy_) {
            return;  // a callback deactivated the object
        }
        if (c->enabled() && !in.enabledCalled && !in.destroyed) {
            in.enabledCalled = true;
            RunGuarded(*c, &Component::OnEnable, "OnEnable");
            world_->behaviours().QueueStart(*c);
        }
    }
}

// OnDisable goes only to components that had OnEnable, and clearing the mark lets OnEnable run
// again on the next activation. Routines are stopped for the others too.
void SceneObject::DeactivateComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        Component::Internals& in = c->internals();
        if (in.enabledCalled) {
            in.enabledCalled = false;
            RunGuarded(*c, &Component::OnDisable, "OnDisable");
        }
        world_->scheduler().StopAllOf(c);  // routines end with their object's activity
    }
}

void SceneObject::SetSceneRecursive(Scene* scene, bool isTemplate) {
    scene_ = scene;
    isTemplate_ = isTemplate;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene, isTemplate);
    }
}

// Hands ownership to the caller, or null when no list holds the object. The parent's list is tried
// before the scene's, since only a root or a top-level template sits in the latter. The scene
// pointer is kept.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (parent_ != nullptr) {
        list = &parent_->children_;
    } else if (scene_ != nullptr) {
        list = isTemplate_ ? &scene_->templates_ : &scene_->roots_;
    }
    if (list == nullptr) {
        return nullptr;
    }
    auto it =
        std::find_if(list->begin(), list->end(), [this](const auto& o) { return o.get() == this; });
    if (it == list->end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    return owned;
}

namespace {

// Depth first, parent before children. An inactive object ends the search of its branch, as
// nothing below it can be active.
SceneObject* FindByName(SceneObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (object.name() == name) {
        return &object;
    }
    for (const auto& child : object.children()) {
        if (SceneObject* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

template <class Visit>
void ForEachActive(SceneObject& object, Visit& visit) {
    if (!object.activeInHierarchy()) {
        return;
    }
    visit(object);
    for (const auto& child : object.children()) {
        ForEachActive(*child, visit);
    }
}

}  // namespace

// For "Canvas/Panel/Text" a root must be called "Canvas", and its transform is asked for
// "Panel/Text". A leading slash is dropped, so "/Canvas" matches roots only, while "Canvas"
// matches at any depth. If the path fails under one root, later roots of the same name are still
// tried.
SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    SceneManager& scenes = World::Current().scenes();
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    std::string_view path = nameOrPath;
    if (isPath && path.front() == '/') {
        path.remove_prefix(1);
    }
    for (Scene* scene : scenes.loadedScenes()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            if (!isPath) {
                if (SceneObject* found = FindByName(*root, nameOrPath)) {
                    return found;
                }
                continue;
            }
            const auto slash = path.find('/');
            const std::string_view first = path.substr(0, slash);
            if (root->name() != first || !root->activeInHierarchy()) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            Transform* found = root->transform().Find(path.substr(slash + 1));
            if (found != nullptr && found->gameObject().activeInHierarchy()) {
                return &found->gameObject();
            }
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* result = nullptr;
    // Keeps the first match in scene, root and depth-first order; the walk itself goes on to the
    // end.
    auto visit = [&](SceneObject& o) {
        if (result == nullptr && o.CompareTag(tag)) {
            result = &o;
        }
    };
    for (Scene* scene : World::Current().scenes().loadedScenes()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            ForEachActive(*root, visit);
        }
    }
    return result;
}

// Results come in that same order, and the vector is empty when nothing matches.
std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> result;
    auto visit = [&](SceneObject& o) {
        if (o.CompareTag(tag)) {
            result.push_back(&o);
        }
    };
    for (Scene* scene : World::Current().scenes().loadedScenes()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            ForEachActive(*root, visit);
        }
    }
    return result;
}

}  // namespace engine
