#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// The progress of a scene load or unload. It completes in a later frame than the call that
// started it; completion listeners run then (or at once when added after completion).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    int priority = 0;
    // While false, a load stops at progress 0.9 and the scene is not activated.
    bool allowSceneActivation = true;
    // The scene the operation loaded (empty for unloads, or when the load failed).
    Scene* scene() const;
    bool failed() const { return failed_; }

    void OnCompleted(std::function<void(AsyncOperation&)> listener);

private:
    friend class SceneManager;
    void Complete();

    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::shared_ptr<struct ObjectControl> sceneControl_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> listeners_;
};

// The scenes of one world: the builders registered by name, the loaded scenes and the active one.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    // Current world's scene manager.
    static SceneManager& Get();

    // `path` is an optional second name under which the scene can be loaded (a content path).
    void Register(const std::string& name, Builder builder, const std::string& path = "");
    bool IsRegistered(std::string_view nameOrPath) const;
    std::string_view RegisteredName(std::string_view nameOrPath) const;

    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view nameOrPath,
                                              LoadSceneMode mode = LoadSceneMode::Single);
    // A scene that is not registered (the content catalogue's): same rules as LoadAsync.
    std::shared_ptr<AsyncOperation> LoadBuilderAsync(const std::string& name,
                                                     const std::string& path, Builder builder,
                                                     LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadAsync(Scene& scene);
    // An empty scene, loaded at once (for code that builds its objects itself).
    Scene& Create(const std::string& name);

    Scene* active() const;
    bool SetActive(Scene& scene);
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* GetAt(int index) const;
    Scene* GetByName(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;

    // Frames a load takes before the scene is built (at least 1).
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // Called by the world at the start of every frame.
    void ProcessFrame();
    // Destroys every scene now (world shutdown).
    void DestroyAll();

private:
    struct Registration {
        std::string name;
        std::string path;
        Builder builder;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        const Registration* registration;
        LoadSceneMode mode;
        int framesLeft;
        std::int64_t requestFrame;
        std::shared_ptr<const Registration> external;  // owns `registration` when set
    };
    struct PendingUnload {
        std::shared_ptr<AsyncOperation> op;
        std::shared_ptr<ObjectControl> sceneControl;
        Scene* scene;
    };

    const Registration* FindRegistration(std::string_view nameOrPath) const;
    void FinishLoad(PendingLoad& load);
    void UnloadNow(Scene& scene);

    World& world_;
    std::vector<std::unique_ptr<Registration>> registrations_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    int nextHandle_ = 1;
    int loadFrames_ = 1;
};

}  // namespace engine
