#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class World;

// A loaded scene: it owns its root objects and the templates its builder made.
class Scene : public Object {
public:
    Scene(World& world, std::string name, std::string path, int handle, int buildIndex);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int handle() const { return handle_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    World& world() const { return *world_; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<SceneObject*> GetRootObjects() const;

    SceneObject& CreateObject(std::string name);
    // An object kept out of the scene's hierarchy (no callbacks), to be copied with Instantiate.
    SceneObject& CreateTemplate(std::string name);
    std::vector<SceneObject*> GetTemplates() const;

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend class Destroyer;
    friend class ObjectCloner;

    void AddRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> RemoveRoot(SceneObject& object);
    void Activate();
    void DestroyAllNow();

    World* world_;
    std::string name_;
    std::string path_;
    int handle_;
    int buildIndex_;
    bool loaded_ = false;
    bool activated_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
};

}  // namespace engine
