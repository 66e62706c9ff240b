/*
 * Replaces one game scene with another while the view is covered, and boots the program once the
 * logic scene has loaded. A swap passes through LoadScene, BeginSwap, the cover, UnloadScene, a
 * frame's wait and _loadScene; the scene event or the catalogue's completion then leads to
 * OnGameSceneLoaded, which uncovers and starts the scene. swapping_ stays set for that stretch,
 * and a request made meanwhile waits in nextSwap_ to run under the same cover. A failed load gives
 * way to the waiting swap or else to the main menu.
 */
#include "round/GolfLoader.h"

#include <cctype>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/FadeScreen.h"
#include "platform/PlatformAPI.h"
#include "platform/VRApi.h"
#include "round/GolfManager.h"
#include "round/SceneInitializer.h"
#include "round/SceneInitializerPG.h"

namespace Tarsel {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

constexpr const char* kMenuScene = "Forest";

}  // namespace

void GolfLoader::OnEnable() {
    sceneLoadedSubscription_ = engine::SceneManager::Get().sceneLoaded.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void GolfLoader::OnDisable() {
    // The handler holds a bare this, so the subscription must not outlive the enabled loader.
    sceneLoadedSubscription_.Reset();
}

std::string GolfLoader::CurrentScene() const {
    return currentScene ? currentScene->name() : std::string();
}

bool GolfLoader::IsValidSceneName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    // The characters are taken as unsigned because isalnum is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_') {
            return false;
        }
    }
    return true;
}

// "OakClassic7" without HD becomes "Assets/Vantor/Courses/Oak/Scenes/OakClassic7.scene": the
// course is the part before "Classic". "Forest" in HD becomes
// "Assets/Vantor/HD/Common/Scenes/HDForest.scene".
std::string GolfLoader::GetPathForSceneName(const std::string& name, bool HDVersion) {
    const bool hd = HDVersion && VRApi::UsesHDAssets();
    std::string path = kScenePathRoot;
    if (hd) {
        path += "HD/";
    }
    const std::size_t classic = name.find("Classic");
    if (classic != std::string::npos) {
        path += "Courses/" + name.substr(0, classic) + "/Scenes/";
    } else {
        path += "Common/Scenes/";
    }
    if (hd) {
        path += "HD";
    }
    return path + name + kSceneExtension;
}

void GolfLoader::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    // The logic scene is told by its ending and starts the services before any game scene. If
    // either start throws, the error is logged and the default scene is not loaded.
    if (EndsWith(scene.name(), "Logic")) {
        try {
            Platform::PlatformAPI::Initialize();
            VRApi::Initialize();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Start-up failed: ") + e.what());
            return;
        }
        LoadLogicScene();
        return;
    }
    // A scene of the content catalogue starts when the catalogue's load completes.
    if (scene.buildIndex() < 0) {
        return;
    }
    OnGameSceneLoaded(scene);
}

void GolfLoader::LoadLogicScene() {
    if (loadingScreen) {
        loadingScreen->Show();
    }
    // In the editor with autoload off, a scene opened by hand takes the place of the default one.
    if (engine::Application::isEditor() && !sceneAutoload) {
        return;
    }
    const std::string name = engine::EnumName(defaultScene);
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // A default scene that is already loaded must not be added a second time.
    if (scenes.GetByName(name) != nullptr) {
        return;
    }
    const std::string path = GetPathForSceneName(name, false);
    scenes.LoadAsync(scenes.IsRegistered(path) ? path : name, engine::LoadSceneMode::Additive);
}

void GolfLoader::OnGameSceneLoaded(engine::Scene& scene) {
    // The flag is cleared first, so that a swap asked for by the start-up below begins at once
    // instead of waiting; BeginSwap sets it again for a queued one.
    swapping_ = false;
    currentScene = &scene;
    GolfManager* gm = GolfManager::instance();
    // The scene just loaded is neither started nor uncovered in this case, and its callback is
    // dropped, since BeginSwap overwrites onLoaded.
    if (nextSwap_) {
        // The view is still covered: the next swap goes on from here.
        SwapRequest next = std::move(*nextSwap_);
        // Moving the value out leaves the optional engaged, so it needs the reset or the same swap
        // would be taken again.
        nextSwap_.reset();
        BeginSwap(std::move(next), true);
        return;
    }
    if (gm != nullptr) {
        gm->OnTransition(false);
    }
    Uncover([] {
        if (GolfManager* manager = GolfManager::instance()) {
            manager->OnTransition(true);
        }
    });
    if (setLoadedSceneAsActive) {
        engine::SceneManager::Get().SetActive(scene);
    }
    if (onLoaded) {
        // The callback is moved out and the member cleared before the call, because the callback
        // may ask for another swap, which stores its own onLoaded. Clearing afterwards would erase
        // that one.
        auto then = std::move(onLoaded);
        onLoaded = nullptr;
        then();
        return;
    }
    StartNow();
}

void GolfLoader::LoadScene(const std::string& name, std::function<void()> then, int numHole) {
    if (!IsValidSceneName(name)) {
        engine::Log::Error("GolfLoader: '" + name + "' is not a scene name");
        // A game that asked for it would stay half started, with nothing loading.
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && !gm->IsMainMenu()) {
            gm->GoMainMenu(true);
        }
        return;
    }
    SwapRequest request{name, name, std::move(then)};
    GolfManager* gm = GolfManager::instance();
    // In course play "OakClassic" with hole 7 loads "OakClassic7". baseName stays "OakClassic", so
    // that LoadHoleForScene can put another number after it.
    if (gm != nullptr && gm->IsClassic() && name.find("Classic") != std::string::npos) {
        request.sceneName += std::to_string(numHole);
    }
    if (swapping_) {
        engine::Log::Warning("Scene swap under way: " + request.sceneName + " is loaded after it");
        // There is room for one waiting swap: a newer request replaces the older one together with
        // its callback.
        nextSwap_ = std::move(request);
        return;
    }
    BeginSwap(std::move(request), false);
}

void GolfLoader::BeginSwap(SwapRequest request, bool covered) {
    onLoaded = std::move(request.then);
    // The old base name must be kept before the next line overwrites it; RestartScene needs it
    // while the outgoing scene is still loaded.
    previousBaseName_ = std::move(sceneBaseName);
    sceneBaseName = std::move(request.baseName);
    if (GolfManager* gm = GolfManager::instance()) {
        gm->SetPause(true);
        gm->OnTransition(false);
    }
    swapping_ = true;
    // The fade and the unload finish later, when the loader may be gone, so each step tests this
    // reference before going on.
    engine::Ref<GolfLoader> self(this);
    auto swap = [self, sceneName = std::move(request.sceneName)] {
        if (!self) {
            return;
        }
        // The result is ignored: a failed unload, or having no scene to unload, still leads on to
        // the load.
        self->UnloadScene([self, sceneName](bool) {
            if (!self) {
                return;
            }
            engine::Log::Info("Previous scene unloaded");
            self->StartRoutine(self->UnloadUnusedAssets(sceneName));
        });
    };
    if (covered) {
        swap();
    } else {
        Cover(std::move(swap));
    }
}

// The name is taken by value because the routine outlives its caller's string; a reference could
// dangle after the wait.
engine::Routine GolfLoader::UnloadUnusedAssets(std::string sceneName) {
    // Assets live with their scenes here, so nothing is left to free; the swap still waits a
    // frame for it, as it does on the device.
    co_await engine::NextFrame{};
    engine::Log::Info("Unused assets unloaded");
    engine::Log::Info("Loading scene...");
    _loadScene(sceneName, true);
}

void GolfLoader::_loadScene(const std::string& name, bool tryHDVersion) {
    const std::string path = GetPathForSceneName(name, tryHDVersion);
    // HD may be asked for and still not be used, so the two paths are compared: they differ only
    // when the HD path was really chosen.
    const bool hd = path != GetPathForSceneName(name, false);
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // A build scene registered under its name alone is found by the name.
    const std::string inBuild = scenes.IsRegistered(path)          ? path
                                : !hd && scenes.IsRegistered(name) ? name
                                                                   : std::string();
    // The build is preferred and the catalogue is the fallback. The flag set here tells
    // UnloadScene later which of the two must release the scene.
    if (!inBuild.empty()) {
        loadedFromBundle = false;
        scenes.LoadAsync(inBuild, engine::LoadSceneMode::Additive);
    } else {
        auto load = engine::ContentCatalogue::Get().LoadSceneAsync(
            path, engine::LoadSceneMode::Additive, true, kCataloguePriority);
        engine::Ref<GolfLoader> self(this);
        load->OnCompleted([self, name, hd](engine::ContentOperation<engine::SceneInstance>& done) {
            if (!self) {
                return;
            }
            if (done.status() == engine::ContentStatus::Succeeded && done.result().valid()) {
                self->loadedFromBundle = true;
                self->currentSceneInstance = done.result();
                // OnSceneLoaded passes over scenes without a build index, so a catalogue scene is
                // started from here.
                self->OnGameSceneLoaded(*done.result().scene);
            } else if (hd) {
                // One retry without HD goes through the whole search again, build first. As hd is
                // then false, a second failure ends in OnSceneLoadFailed and the retry cannot
                // loop.
                self->_loadScene(name, false);
            } else {
                self->OnSceneLoadFailed(name);
            }
        });
    }
    // The pause set by BeginSwap ends as soon as the load has been requested, not when the scene
    // arrives.
    if (GolfManager* gm = GolfManager::instance()) {
        gm->SetPause(false);
    }
}

void GolfLoader::OnSceneLoadFailed(const std::string& name) {
    // With the flag left set, later requests would queue behind a swap that never ends.
    swapping_ = false;
    engine::Log::Error("The scene " + name + " could not be loaded");
    // A waiting swap goes ahead of the return to the menu and keeps the view covered.
    if (nextSwap_) {
        SwapRequest next = std::move(*nextSwap_);
        nextSwap_.reset();
        BeginSwap(std::move(next), true);
        return;
    }
    // Without a scene the view would stay covered for good: back to the menu, unless the menu
    // itself is missing.
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && name != kMenuScene) {
        // The callback belongs to the scene that failed and must not run for the menu.
        onLoaded = nullptr;
        gm->GoMainMenu(true);
    }
}

void GolfLoader::UnloadScene(std::function<void(bool)> onFinish) {
    if (loadedFromBundle && currentSceneInstance.valid()) {
        auto unload = engine::ContentCatalogue::Get().UnloadSceneAsync(currentSceneInstance);
        // The instance is cleared as soon as its unload is requested, so that a second call does
        // not give the same one to the catalogue again.
        currentSceneInstance = {};
        unload->OnCompleted([onFinish](engine::ContentOperation<bool>& done) {
            if (onFinish) {
                onFinish(done.status() == engine::ContentStatus::Succeeded);
            }
        });
        return;
    }
    // With nothing loaded the callback runs at once, within this call, and false says that no
    // scene was unloaded.
    if (!currentScene) {
        if (onFinish) {
            onFinish(false);
        }
        return;
    }
    auto unload = engine::SceneManager::Get().UnloadAsync(*currentScene);
    unload->OnCompleted([onFinish](engine::AsyncOperation& done) {
        if (onFinish) {
            onFinish(done.isDone() && !done.failed());
        }
    });
}

// Without a loading screen the continuation runs immediately inside the caller, so callers must
// have their state set before covering.
void GolfLoader::Cover(std::function<void()> then) {
    if (loadingScreen) {
        loadingScreen->FadeOut(std::move(then), true);
    } else {
        then();
    }
}

void GolfLoader::Uncover(std::function<void()> then) {
    if (loadingScreen) {
        loadingScreen->FadeIn(std::move(then), true);
    } else {
        then();
    }
}

void GolfLoader::RestartScene() {
    if (swapping_) {
        // Covering again here would take the swap's fade over and the swap would never end.
        const std::string restarted = CurrentScene();
        if (restarted.empty()) {
            engine::Log::Warning("Scene swap under way: its own start stands in for the restart");
            return;
        }
        engine::Log::Warning("Scene swap under way: " + restarted + " is loaded again after it");
        // sceneBaseName already names the incoming scene, so the base of the outgoing one comes
        // from previousBaseName_, or from the full scene name when that is empty. This request
        // replaces one already waiting.
        nextSwap_ = SwapRequest{previousBaseName_.empty() ? restarted : previousBaseName_,
                                restarted, nullptr};
        return;
    }
    if (GolfManager* gm = GolfManager::instance()) {
        gm->OnTransition(false);
    }
    engine::Ref<GolfLoader> self(this);
    // A plain restart unloads nothing: the loaded scene's start-up component runs again once the
    // view is covered, and only then is the view uncovered.
    Cover([self] {
        if (!self) {
            return;
        }
        if (ISceneInitializer* initializer = self->GetSceneInitializer()) {
            initializer->Initialize();
        }
        self->Uncover([] {
            if (GolfManager* manager = GolfManager::instance()) {
                manager->OnTransition(true);
            }
        });
        if (GolfManager* gm = GolfManager::instance()) {
            gm->OnStarted();
        }
    });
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
    if (ISceneInitializer* initializer = GetSceneInitializer()) {
        initializer->Initialize();
    } else {
        engine::Log::Error("GolfLoader: the scene " + CurrentScene() +
                           " has no start-up component");
    }
    // The manager is told of the start even when no start-up component was found.
    if (GolfManager* gm = GolfManager::instance()) {
        gm->OnStarted();
    }
}

ISceneInitializer* GolfLoader::GetSceneInitializer() const {
    // SceneInitializer wins when both kinds are loaded; the result is null when neither is.
    if (SceneInitializer* initializer = engine::FindObjectOfType<SceneInitializer>()) {
        return initializer;
    }
    return engine::FindObjectOfType<SceneInitializerPG>();
}

}  // namespace Tarsel
