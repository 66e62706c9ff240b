/*
 * Builds a detached copy of an object tree first, then attaches it to a parent or scene, and works
 * out its active state last. While the tree is copied, the cloner is published through
 * detail::activeCloneRemap, so that copied handles can register themselves with it. Each
 * Instantiate overload uses a fresh cloner and keeps the order Clone, Place, pose, Activate. The
 * copy belongs to the same world as the original.
 */
#include <algorithm>
#include <unordered_map>

#include "engine/core/Behaviours.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Copies a hierarchy of scene objects and points the copied handles that referred into the
// original at their counterparts in the copy.
class ObjectCloner : public detail::CloneRemap {
public:
    explicit ObjectCloner(World& world) : world_(world) {}

    void Register(void* ref, const ObjectControl* oldTarget, Rebind rebind) override {
        fixes_.push_back({ref, oldTarget, rebind});
    }
    // Drops every fix recorded for this address, so that Clone does not write through a handle
    // that has withdrawn.
    void Unregister(void* ref) override {
        std::erase_if(fixes_, [ref](const Fix& f) { return f.ref == ref; });
    }

    static SceneObject& Place(std::unique_ptr<SceneObject> copy, Transform* parent);
    static void Activate(SceneObject& placed);

    // Rebinding waits until the whole tree exists, because a handle may refer to an object that is
    // copied after it. Targets without an entry in map_, such as objects outside the original, get
    // no rebind.
    std::unique_ptr<SceneObject> Clone(const SceneObject& original) {
        detail::activeCloneRemap = this;
        std::unique_ptr<SceneObject> copy;
        try {
            copy = CloneTree(original);
        } catch (...) {
            // The cloner lives on the caller's stack, so the global pointer must be cleared on
            // this path too, or it would dangle.
            detail::activeCloneRemap = nullptr;
            throw;
        }
        detail::activeCloneRemap = nullptr;
        for (const Fix& f : fixes_) {
            auto it = map_.find(f.oldTarget);
            if (it != map_.end()) {
                f.rebind(f.ref, it->second);
            }
        }
        return copy;
    }

private:
    // One copied handle: where it lives, the control of the object it referred to, and the
    // function that points it at the counterpart.
    struct Fix {
        void* ref;
        const ObjectControl* oldTarget;
        Rebind rebind;
    };

    std::unique_ptr<SceneObject> CloneTree(const SceneObject& source) {
        auto copy = std::unique_ptr<SceneObject>(new SceneObject(source.name_, world_));
        copy->tag_ = source.tag_;
        copy->layer_ = source.layer_;
        copy->activeSelf_ = source.activeSelf_;
        copy->transform_.localPosition_ = source.transform_.localPosition_;
        copy->transform_.localRotation_ = source.transform_.localRotation_;
        copy->transform_.localScale_ = source.transform_.localScale_;
        // Object, transform and components each have their own control and so their own entry; a
        // handle to the transform is not found through the object's entry.
        map_[source.control().get()] = copy.get();
        map_[source.transform_.control().get()] = &copy->transform_;
        for (const auto& component : source.components_) {
            const Component::Internals& in = component->internals();
            if (in.destroyed) {
                continue;
            }
            std::unique_ptr<Component> c = in.clone != nullptr ? in.clone(*component) : nullptr;
            if (!c) {
                // The copy goes on without this component. It gets no entry in map_, so handles
                // that referred to it are not rebound.
                Log::Error(std::string("Instantiate: a component of type ") + in.typeName +
                           " on '" + source.name_ + "' cannot be copied and was left out");
                continue;
            }
            Component::Internals& out = c->internals();
            out.callbacks = in.callbacks;
            out.clone = in.clone;
            out.typeName = in.typeName;
            out.owner = copy.get();
            out.transform = &copy->transform();
            // A fresh number from the world rather than the source's, since the copy is a
            // behaviour of its own.
            out.sequence = world_.behaviours().NextSequence();
            map_[component->control().get()] = c.get();
            copy->components_.push_back(std::move(c));
            copy->ComponentsChanged();
        }
        for (const auto& child : source.children_) {
            std::unique_ptr<SceneObject> childCopy = CloneTree(*child);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    }

    World& world_;
    std::unordered_map<const ObjectControl*, Object*> map_;
    std::vector<Fix> fixes_;
};

SceneObject& ObjectCloner::Place(std::unique_ptr<SceneObject> copy, Transform* parent) {
    // The reference stays valid after the moves below: they hand over ownership, and the object
    // itself stays where it is.
    SceneObject& placed = *copy;
    // Only the root is renamed: "Enemy" with a child "Gun" becomes "Enemy(Clone)" with a child
    // "Gun".
    placed.name_ += "(Clone)";
    if (parent != nullptr) {
        SceneObject& parentObject = parent->gameObject();
        placed.parent_ = &parentObject;
        // The whole copy takes the parent's scene and template flag, so a copy placed under a
        // template becomes part of it.
        placed.SetSceneRecursive(parentObject.scene_, parentObject.isTemplate_);
        parentObject.children_.push_back(std::move(copy));
    } else {
        SceneManager& scenes = placed.world().scenes();
        Scene* scene = scenes.active();
        if (scene == nullptr) {
            scene = &scenes.Create("Untitled");
        }
        // A copy without a parent is not a template, even when the original is one.
        placed.SetSceneRecursive(scene, false);
        scene->AddRoot(std::move(copy));
    }
    placed.transform_.Touch();
    return placed;
}

// Separate from Place so that the overloads can set position and rotation before the active state
// is worked out.
void ObjectCloner::Activate(SceneObject& placed) {
    placed.UpdateActiveInHierarchy();
}

SceneObject& Instantiate(const SceneObject& original) {
    ObjectCloner cloner(original.world());
    SceneObject& copy = ObjectCloner::Place(cloner.Clone(original), nullptr);
    ObjectCloner::Activate(copy);
    return copy;
}

// Without instantiateInWorldSpace the copied local pose now counts from the new parent: local
// (1,0,0) under an unrotated, unscaled parent at (5,0,0) ends up at (6,0,0). With it, the
// original's world position and rotation are set again; the local scale is left as copied.
SceneObject& Instantiate(const SceneObject& original, Transform& parent,
                         bool instantiateInWorldSpace) {
    ObjectCloner cloner(original.world());
    const Vector3 worldPosition = original.transform().position();
    const Quaternion worldRotation = original.transform().rotation();
    // The copy is finished before it is attached, so the parent may lie inside the original
    // without the copy taking itself in.
    SceneObject& copy = ObjectCloner::Place(cloner.Clone(original), &parent);
    if (instantiateInWorldSpace) {
        copy.transform().SetPosition(worldPosition);
        copy.transform().SetRotation(worldRotation);
    }
    ObjectCloner::Activate(copy);
    return copy;
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation) {
    ObjectCloner cloner(original.world());
    SceneObject& copy = ObjectCloner::Place(cloner.Clone(original), nullptr);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    ObjectCloner::Activate(copy);
    return copy;
}

}  // namespace engine
