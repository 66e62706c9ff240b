#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

namespace detail {
template <class T>
FrameCallbacks CallbacksOf() {
    // A type steps only the callbacks that it, or a base between it and Component, overrides.
    FrameCallbacks c;
    c.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    c.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    c.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    return c;
}

template <class T>
std::unique_ptr<Component> CloneOf(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}
}  // namespace detail

// A named object of a scene: it owns its components and its children.
class SceneObject : public Object {
public:
    // A new root object in the current world's active scene.
    static SceneObject& Create(std::string name = "New Object");
    // A new object under `parent` (its scene), at the parent's pose.
    static SceneObject& Create(std::string name, Transform& parent);

    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return isTemplate_; }
    World& world() const { return *world_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Component::Internals& in = component->internals();
        in.callbacks = detail::CallbacksOf<T>();
        in.clone = &detail::CloneOf<T>;
        in.typeName = typeid(T).name();
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        const std::vector<const void*>& found = Lookup<T>();
        return found.empty() ? nullptr : Typed<T>(found.front());
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        GetComponents(found);
        return found;
    }
    // The same into kept storage, so that a caller asking every step does not allocate.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        const std::vector<const void*>& found = Lookup<T>();
        out.clear();
        for (const void* c : found) {
            out.push_back(Typed<T>(c));
        }
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // The first active object of that name, or that path from a root ("Canvas/Panel/Text"),
    // in the loaded scenes of the current world.
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Scene;
    friend class Transform;
    friend class Destroyer;
    friend class SceneManager;
    friend class ObjectCloner;
    friend class Component;
    friend class SceneObjectDeath;

    SceneObject(std::string name, World& world);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();
    void SetSceneRecursive(Scene* scene, bool isTemplate);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void ActivateComponents();
    void DeactivateComponents();

    // The components of one type, found once with dynamic_cast and kept until the components
    // change: the game asks for the same few types every step.
    struct TypeLookup {
        const std::type_info* type;
        std::vector<const void*> found;
    };
    template <class T>
    const std::vector<const void*>& Lookup() const {
        const std::type_info* type = &typeid(T);
        for (const TypeLookup& lookup : lookups_) {
            if (lookup.type == type) {
                return lookup.found;
            }
        }
        TypeLookup lookup{type, {}};
        for (const auto& c : components_) {
            if (!c->internals().destroyed) {
                if (const auto* typed = dynamic_cast<const T*>(c.get())) {
                    lookup.found.push_back(typed);
                }
            }
        }
        lookups_.push_back(std::move(lookup));
        return lookups_.back().found;
    }
    template <class T>
    static T* Typed(const void* found) {
        return static_cast<T*>(const_cast<void*>(found));
    }
    // Every change to the list of components or to a component's destroyed mark calls this.
    void ComponentsChanged() const { lookups_.clear(); }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const void* c : Lookup<T>()) {
            found.push_back(Typed<T>(c));
        }
        for (const auto& child : children_) {
            child->template CollectInChildren<T>(found, includeInactive);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyQueued_ = false;
    World* world_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    mutable std::vector<TypeLookup> lookups_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject().template GetComponent<T>();
}

// Destruction is deferred to the end of the current frame; handles read as empty from then on.
void Destroy(SceneObject& object);
void Destroy(Component& component);
void Destroy(SceneObject& object, float delaySeconds);

// Copies an object with its components and children (the copy's name gains "(Clone)"). Handles
// inside the copy that pointed into the original point into the copy.
SceneObject& Instantiate(const SceneObject& original);
SceneObject& Instantiate(const SceneObject& original, Transform& parent,
                         bool instantiateInWorldSpace = false);
SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation);
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original) {
    SceneObject& copy = Instantiate(original.gameObject());
    return *CloneCounterpart(original, copy);
}

// The component of `copy` that stands where `original` stands in its object.
template <class T>
T* CloneCounterpart(const T& original, const SceneObject& copy) {
    const auto& from = original.gameObject().components();
    for (std::size_t i = 0; i < from.size() && i < copy.components().size(); ++i) {
        if (from[i].get() == &original) {
            return dynamic_cast<T*>(copy.components()[i].get());
        }
    }
    return nullptr;
}

}  // namespace engine
