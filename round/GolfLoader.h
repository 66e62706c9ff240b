#pragma once

#include <functional>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "round/GameCodes.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace Tarsel {

class SceneInitializer;

// Swaps the game scene loaded beside "GameLogic" and starts each loaded scene.
class GolfLoader : public SingletonComponent<GolfLoader> {
public:
    bool setLoadedSceneAsActive = true;
    GolfScene defaultScene = GolfScene::Forest;
    GameVersion version = GameVersion::ZELK2020;
    engine::Ref<engine::Scene> currentScene;
    std::string sceneBaseName;
    std::function<void()> onLoaded;

    void OnEnable() override;
    void OnDisable() override;

    // The name of the loaded game scene (empty when none).
    std::string CurrentScene() const;

    // Swaps the game scene for `name` (course play: `name` followed by `numHole`); `then`, when
    // given, runs instead of the scene start once the scene has loaded.
    void LoadScene(const std::string& name, std::function<void()> then, int numHole);
    void RestartScene();
    void InitializeScene(StartSceneMode mode);
    void StartNow();
    void ReloadScene(std::function<void()> then) { LoadScene(sceneBaseName, std::move(then), 0); }
    void LoadHoleForScene(int hole, std::function<void()> then) {
        LoadScene(sceneBaseName, std::move(then), hole);
    }
    void UnloadScene(std::function<void(bool)> onFinish);
    SceneInitializer* GetSceneInitializer() const;

    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

private:
    void _loadScene(const std::string& name);
    engine::Routine RestartAfterCover();

    engine::Subscription sceneLoadedSubscription_;
};

}  // namespace Tarsel
