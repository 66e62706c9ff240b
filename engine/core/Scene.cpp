/*
 * Owns the objects of one scene and decides when they come to life and when they go. Objects added
 * before activation stay inactive, because their active state is worked out from the scene's
 * activated flag; Activate sets that flag and lets the waiting roots run their callbacks.
 * Templates sit in a separate list that activation does not touch.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviours.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World& world, std::string name, std::string path, int handle, int buildIndex)
    : world_(&world),
      name_(std::move(name)),
      path_(std::move(path)),
      handle_(handle),
      buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetTemplates() const {
    std::vector<SceneObject*> templates;
    templates.reserve(templates_.size());
    for (const auto& t : templates_) {
        templates.push_back(t.get());
    }
    return templates;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_) {
        roots.push_back(r.get());
    }
    return roots;
}

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *world_));
    SceneObject& created = *object;
    created.scene_ = this;
    roots_.push_back(std::move(object));
    // The scene pointer must be set by now, as the active state is read through it.
    created.UpdateActiveInHierarchy();
    return created;
}

SceneObject& Scene::CreateTemplate(std::string name) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *world_));
    SceneObject& created = *object;
    created.scene_ = this;
    created.isTemplate_ = true;
    templates_.push_back(std::move(object));
    return created;
}

// Only ownership and the parent link change here; the object's scene and active state stay as they
// were.
void Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

// The flag comes first, since the roots read it. The loop goes by index because callbacks may add
// roots and make the vector reallocate.
void Scene::Activate() {
    activated_ = true;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        roots_[i]->UpdateActiveInHierarchy();
    }
}

// Destruction can change the list, so the front is taken again on each turn. Afterwards only the
// address of the old front is compared.
void Scene::DestroyAllNow() {
    while (!roots_.empty()) {
        SceneObject& first = *roots_.front();
        Destroyer::DestroyObjectNow(first);
        if (!roots_.empty() && roots_.front().get() == &first) {
            roots_.erase(roots_.begin());  // never loop on an object that would not leave
        }
    }
    while (!templates_.empty()) {
        SceneObject& first = *templates_.front();
        Destroyer::DestroyObjectNow(first);
        if (!templates_.empty() && templates_.front().get() == &first) {
            templates_.erase(templates_.begin());
        }
    }
    activated_ = false;
    loaded_ = false;
}

}  // namespace engine
