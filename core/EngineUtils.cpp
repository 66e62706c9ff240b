/*
 * Gathers the active objects of one layer by walking each loaded scene from its roots down,
 * parents before children. The returned pointers do not own the objects.
 */
#include "core/EngineUtils.h"

namespace Tarsel::Vantor {

namespace {

void CollectOnLayer(engine::SceneObject& object, int layer,
                    std::vector<engine::SceneObject*>& found) {
    if (!object.activeInHierarchy()) {
        return;  // nor are its children active
    }
    if (object.layer() == layer) {
        found.push_back(&object);
    }
    // Reached whether or not this object matched, since children carry layers of their own.
    for (const auto& child : object.children()) {
        CollectOnLayer(*child, layer, found);
    }
}

}  // namespace

std::vector<engine::SceneObject*> EngineUtils::FindGameObjectsWithLayer(int layer) {
    std::vector<engine::SceneObject*> found;
    for (engine::Scene* scene : engine::SceneManager::Get().loadedScenes()) {
        for (engine::SceneObject* root : scene->GetRootObjects()) {
            CollectOnLayer(*root, layer, found);
        }
    }
    return found;
}

}  // namespace Tarsel::Vantor
