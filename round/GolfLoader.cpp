#include "round/GolfLoader.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "round/GolfManager.h"
#include "round/SceneInitializer.h"

namespace Tarsel {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void GolfLoader::OnEnable() {
    sceneLoadedSubscription_ = engine::SceneManager::Get().sceneLoaded.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void GolfLoader::OnDisable() {
    sceneLoadedSubscription_.Reset();
}

std::string GolfLoader::CurrentScene() const {
    return currentScene ? currentScene->name() : std::string();
}

void GolfLoader::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (EndsWith(scene.name(), "Logic")) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    currentScene = &scene;
    if (gm != nullptr) {
        gm->OnTransition(false);
        gm->OnTransition(true);
    }
    if (setLoadedSceneAsActive) {
        engine::SceneManager::Get().SetActive(scene);
    }
    if (onLoaded) {
        auto then = std::move(onLoaded);
        onLoaded = nullptr;
        then();
        return;
    }
    StartNow();
}

void GolfLoader::LoadScene(const std::string& name, std::function<void()> then, int numHole) {
    onLoaded = std::move(then);
    sceneBaseName = name;
    std::string sceneName = name;
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsClassic() && name.find("Classic") != std::string::npos) {
        sceneName += std::to_string(numHole);
    }
    if (gm != nullptr) {
        gm->SetPause(true);
        gm->OnTransition(false);
    }
    engine::Ref<GolfLoader> self(this);
    UnloadScene([self, sceneName](bool) {
        if (!self) {
            return;
        }
        engine::Log::Info("Previous scene unloaded");
        engine::Log::Info("Loading scene...");
        self->_loadScene(sceneName);
    });
}

void GolfLoader::_loadScene(const std::string& name) {
    engine::SceneManager::Get().LoadAsync(name, engine::LoadSceneMode::Additive);
    if (GolfManager* gm = GolfManager::instance()) {
        gm->SetPause(false);
    }
}

void GolfLoader::UnloadScene(std::function<void(bool)> onFinish) {
    if (!currentScene) {
        if (onFinish) {
            onFinish(false);
        }
        return;
    }
    auto op = engine::SceneManager::Get().UnloadAsync(*currentScene);
    op->OnCompleted([onFinish](engine::AsyncOperation& done) {
        if (onFinish) {
            onFinish(done.isDone() && !done.failed());
        }
    });
}

void GolfLoader::RestartScene() {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->OnTransition(false);
    }
    StartRoutine(RestartAfterCover());
}

engine::Routine GolfLoader::RestartAfterCover() {
    co_await engine::NextFrame{};
    if (SceneInitializer* initializer = GetSceneInitializer()) {
        initializer->Initialize();
    }
    if (GolfManager* gm = GolfManager::instance()) {
        gm->OnTransition(true);
        gm->OnStarted();
    }
}

void GolfLoader::InitializeScene(StartSceneMode mode) {
    switch (mode) {
        case StartSceneMode::Immediate:
            StartNow();
            break;
        case StartSceneMode::Reload:
            LoadScene(sceneBaseName, nullptr, 0);
            break;
        case StartSceneMode::Restart:
            RestartScene();
            break;
    }
}

void GolfLoader::StartNow() {
    if (SceneInitializer* initializer = GetSceneInitializer()) {
        initializer->Initialize();
    }
    if (GolfManager* gm = GolfManager::instance()) {
        gm->OnStarted();
    }
}

SceneInitializer* GolfLoader::GetSceneInitializer() const {
    return engine::FindObjectOfType<SceneInitializer>();
}

}  // namespace Tarsel
