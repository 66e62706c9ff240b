/*
 * Loads and unloads the scenes of a world across frames. Requests only queue an operation;
 * ProcessFrame later handles unloads first and then loads, and FinishLoad builds the scene, makes
 * it active if needed, activates its objects, raises sceneLoaded and completes the operation. The
 * queues can change while game code runs, so entries are moved out of them before builders or
 * listeners are called. Create is the path that skips the queue.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Load and unload notifications run game code inside the frame: one that throws is logged and
// the load or unload still completes.
template <class Call>
void Guarded(const char* what, Call&& call) {
    try {
        call();
    } catch (...) {
        Log::CaughtException(what);
    }
}

}  // namespace

// The raw pointer is given out only while the scene's control block reads alive; an operation
// without a scene gives null.
Scene* AsyncOperation::scene() const {
    return sceneControl_ && sceneControl_->alive ? scene_ : nullptr;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> listener) {
    if (!listener) {
        return;
    }
    if (done_) {
        listener(*this);
        return;
    }
    listeners_.push_back(std::move(listener));
}

// The done flag is set before the listeners run, so a listener added by one of them is called at
// once instead of being stored. The list is moved out first so that it can't change during the
// loop.
void AsyncOperation::Complete() {
    done_ = true;
    progress_ = 1.0f;
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& l : listeners) {
        Guarded("A listener of a scene operation failed", [&] { l(*this); });
    }
}

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() {
    return World::Current().scenes();
}

// A known name gets its builder and path replaced in place. The registration keeps its address,
// which queued loads point to, and its position, which serves as the build index.
void SceneManager::Register(const std::string& name, Builder builder, const std::string& path) {
    for (auto& r : registrations_) {
        if (r->name == name) {
            r->builder = std::move(builder);
            r->path = path;
            return;
        }
    }
    registrations_.push_back(
        std::make_unique<Registration>(Registration{name, path, std::move(builder)}));
}

// The first match in registration order wins, so an earlier entry's path can hide a later entry's
// name. Empty paths are skipped, or an empty query would match an entry that has none.
const SceneManager::Registration* SceneManager::FindRegistration(
    std::string_view nameOrPath) const {
    for (const auto& r : registrations_) {
        if (r->name == nameOrPath || (!r->path.empty() && r->path == nameOrPath)) {
            return r.get();
        }
    }
    return nullptr;
}

bool SceneManager::IsRegistered(std::string_view nameOrPath) const {
    return FindRegistration(nameOrPath) != nullptr;
}

// The view points into the stored registration, not into the argument.
std::string_view SceneManager::RegisteredName(std::string_view nameOrPath) const {
    const Registration* r = FindRegistration(nameOrPath);
    return r != nullptr ? std::string_view(r->name) : std::string_view();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view nameOrPath,
                                                        LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    const Registration* registration = FindRegistration(nameOrPath);
    if (registration == nullptr) {
        Log::Error("Scene '" + std::string(nameOrPath) +
                   "' couldn't be loaded because it has not been registered");
        // A failed request is still queued, so its listeners run from ProcessFrame in a later
        // frame, as they do for a load that works.
        op->failed_ = true;
    }
    loads_.push_back({op, registration, mode, loadFrames_, world_.time().frameCount, nullptr});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadBuilderAsync(const std::string& name,
                                                               const std::string& path,
                                                               Builder builder,
                                                               LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // The registration list does not own this one, so the queue entry carries the shared pointer
    // beside the raw one and keeps it valid until the build is over.
    auto registration =
        std::make_shared<const Registration>(Registration{name, path, std::move(builder)});
    loads_.push_back(
        {op, registration.get(), mode, loadFrames_, world_.time().frameCount, registration});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(Scene& scene) {
    auto op = std::make_shared<AsyncOperation>();
    // A second request for a scene that is already queued fails instead of unloading it twice;
    // both operations complete in the same ProcessFrame call.
    const bool pending = std::any_of(unloads_.begin(), unloads_.end(),
                                     [&](const PendingUnload& u) { return u.scene == &scene; });
    if (!scene.isLoaded() || pending) {
        op->failed_ = true;
    }
    // The control block lets ProcessFrame check that the scene is still alive before it follows
    // the raw pointer.
    unloads_.push_back({op, scene.control(), &scene});
    return op;
}

Scene& SceneManager::Create(const std::string& name) {
    const int buildIndex = -1;
    auto scene = std::make_unique<Scene>(world_, name, "", nextHandle_++, buildIndex);
    Scene& created = *scene;
    loaded_.push_back(std::move(scene));
    created.loaded_ = true;
    if (active_ == nullptr) {
        active_ = &created;
    }
    // There are no objects yet; this sets the flag that lets objects created from now on become
    // active at once.
    created.Activate();
    return created;
}

Scene* SceneManager::active() const {
    return active_;
}

// Returns true also for the scene that is active already, but the event is raised only on a real
// change, when active_ holds the new scene.
bool SceneManager::SetActive(Scene& scene) {
    if (!scene.isLoaded()) {
        return false;
    }
    Scene* previous = active_;
    active_ = &scene;
    if (previous != &scene) {
        Guarded("A listener of the active scene change failed",
                [&] { activeSceneChanged(previous, &scene); });
    }
    return true;
}

Scene* SceneManager::GetAt(int index) const {
    if (index < 0 || index >= static_cast<int>(loaded_.size())) {
        return nullptr;
    }
    return loaded_[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetByName(std::string_view name) const {
    for (const auto& s : loaded_) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> scenes;
    scenes.reserve(loaded_.size());
    for (const auto& s : loaded_) {
        scenes.push_back(s.get());
    }
    return scenes;
}

void SceneManager::ProcessFrame() {
    if (!unloads_.empty()) {
        // Unloads asked for by listeners during this loop land in the emptied queue and wait for
        // the next call.
        auto unloads = std::move(unloads_);
        unloads_.clear();
        for (PendingUnload& u : unloads) {
            if (!u.op->failed_ && u.sceneControl->alive) {
                UnloadNow(*u.scene);
            }
            u.op->Complete();
        }
    }
    // Loads run in the order they were asked for; one that waits for activation holds the rest.
    while (!loads_.empty()) {
        PendingLoad& load = loads_.front();
        if (load.requestFrame >= world_.time().frameCount) {
            break;  // asked for during this frame: it completes in a later one
        }
        if (load.op->failed_) {
            auto op = load.op;
            loads_.erase(loads_.begin());
            op->Complete();
            continue;
        }
        if (load.framesLeft > 0) {
            --load.framesLeft;
        }
        // With loadFrames_ at 3, framesLeft goes 2, 1, 0 and progress reads 0.3, 0.6, 0.9; the
        // last tenth comes with Complete.
        const float fraction =
            1.0f - static_cast<float>(load.framesLeft) / static_cast<float>(loadFrames_);
        load.op->progress_ = std::min(0.9f, 0.9f * fraction);
        if (load.framesLeft > 0 || !load.op->allowSceneActivation) {
            break;
        }
        // The entry leaves the queue before the build, since builders and listeners may queue
        // loads and so move the storage that `load` refers to.
        PendingLoad finished = std::move(load);
        loads_.erase(loads_.begin());
        FinishLoad(finished);
    }
}

void SceneManager::FinishLoad(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        // UnloadNow erases from this list, so the front is taken again each time. The old scenes
        // are gone before the new one is built.
        while (!loaded_.empty()) {
            UnloadNow(*loaded_.front());
        }
    }
    const Registration& r = *load.registration;
    int buildIndex = -1;  // scenes from outside the build have none
    for (std::size_t i = 0; i < registrations_.size() && !load.external; ++i) {
        if (registrations_[i].get() == &r) {
            buildIndex = static_cast<int>(i);
        }
    }
    auto owned = std::make_unique<Scene>(world_, r.name, r.path.empty() ? r.name : r.path,
                                         nextHandle_++, buildIndex);
    Scene& scene = *owned;
    loaded_.push_back(std::move(owned));
    // A builder that throws does not stop the load: the scene keeps what was built by then and
    // goes through the steps below.
    try {
        if (r.builder) {
            r.builder(scene);
        }
    } catch (...) {
        Log::CaughtException("Building scene '" + r.name + "' failed");
    }
    // This must come before SetActive, which refuses a scene that is not loaded. Activation
    // follows, so OnCreate code already sees the final active scene.
    scene.loaded_ = true;
    if (load.mode == LoadSceneMode::Single || active_ == nullptr) {
        SetActive(scene);
    }
    scene.Activate();
    load.op->sceneControl_ = scene.control();
    load.op->scene_ = &scene;
    if (scene.IsAlive() && scene.isLoaded()) {
        Guarded("A listener of the scene load failed", [&] { sceneLoaded(scene, load.mode); });
    }
    load.op->Complete();
}

// Objects are destroyed while the scene is still listed. A local owner then keeps the scene valid
// for the sceneUnloaded listeners and frees it on return. If it was active, the first remaining
// scene takes its place without activeSceneChanged being raised.
void SceneManager::UnloadNow(Scene& scene) {
    scene.DestroyAllNow();
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (it == loaded_.end()) {
        return;
    }
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == &scene) {
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    }
    Guarded("A listener of the scene unload failed", [&] { sceneUnloaded(scene); });
}

// Queued operations are dropped without being completed, so their listeners do not run.
void SceneManager::DestroyAll() {
    loads_.clear();
    unloads_.clear();
    while (!loaded_.empty()) {
        UnloadNow(*loaded_.back());
    }
    active_ = nullptr;
}

}  // namespace engine
