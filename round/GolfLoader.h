#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/content/ContentCatalogue.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "round/GameCodes.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace Tarsel {

class FadeScreen;
class ISceneInitializer;

// Swaps the game scene loaded beside "GameLogic" behind the loading screen, from the build or
// from the content catalogue, and starts each loaded scene. It also starts the program when
// "GameLogic" itself has loaded: platform services, VR layer, then the default scene.
class GolfLoader : public SingletonComponent<GolfLoader> {
public:
    static constexpr const char* kScenePathRoot = "Assets/Vantor/";
    static constexpr const char* kSceneExtension = ".scene";
    static constexpr int kCataloguePriority = 100;

    engine::Ref<FadeScreen> loadingScreen;
    bool sceneAutoload = true;
    bool setLoadedSceneAsActive = true;
    GolfScene defaultScene = GolfScene::Forest;
    GameVersion version = GameVersion::ZELK2020;
    engine::Ref<engine::Scene> currentScene;
    engine::SceneInstance currentSceneInstance;
    bool loadedFromBundle = false;
    std::string sceneBaseName;
    std::function<void()> onLoaded;

    void OnEnable() override;
    void OnDisable() override;

    // The name of the loaded game scene (empty when none).
    std::string CurrentScene() const;

    // Swaps the game scene for `name` (course play: `name` followed by `numHole`); `then`, when
    // given, runs instead of the scene start once the scene has loaded. A swap asked for while
    // another is under way follows it.
    void LoadScene(const std::string& name, std::function<void()> then, int numHole);
    // Starts the loaded scene again behind the cover. During a swap the scene it was asked for
    // is loaded again after the swap (when it is gone already, the swap's own start stands in).
    void RestartScene();
    void InitializeScene(StartSceneMode mode);
    void StartNow();
    void ReloadScene(std::function<void()> then) { LoadScene(sceneBaseName, std::move(then), 0); }
    void LoadHoleForScene(int hole, std::function<void()> then) {
        LoadScene(sceneBaseName, std::move(then), hole);
    }
    void UnloadScene(std::function<void(bool)> onFinish);
    // The first start-up component of the loaded scenes (a green's when there is no other).
    ISceneInitializer* GetSceneInitializer() const;

    // "Assets/Vantor/" [+ "HD/"] + ("Courses/<course>/Scenes/" or "Common/Scenes/") [+ "HD"] +
    // name + ".scene"; HD only when asked for and the device uses high-definition assets.
    static std::string GetPathForSceneName(const std::string& name, bool HDVersion);
    // Scene names are plain words and digits: anything else (a path, a separator) is refused
    // before it becomes part of a path.
    static bool IsValidSceneName(const std::string& name);

    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    // Whether a swap is under way (from LoadScene until the new scene has loaded).
    bool swapping() const { return swapping_; }

private:
    struct SwapRequest {
        std::string baseName;   // becomes `sceneBaseName`
        std::string sceneName;  // the scene loaded, with its hole number
        std::function<void()> then;
    };

    void LoadLogicScene();
    void BeginSwap(SwapRequest request, bool covered);
    void OnGameSceneLoaded(engine::Scene& scene);
    void _loadScene(const std::string& name, bool tryHDVersion);
    void OnSceneLoadFailed(const std::string& name);
    void Cover(std::function<void()> then);
    void Uncover(std::function<void()> then);
    engine::Routine UnloadUnusedAssets(std::string sceneName);

    engine::Subscription sceneLoadedSubscription_;
    bool swapping_ = false;
    std::optional<SwapRequest> nextSwap_;
    // The base name of the scene that the running swap replaces.
    std::string previousBaseName_;
};

}  // namespace Tarsel
