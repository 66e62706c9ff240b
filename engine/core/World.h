#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Prefs;
class Random;
class SceneManager;
class Scheduler;
class Behaviours;
class Destroyer;
struct TimeState;
struct ApplicationState;

// A per-world service with hooks into the frame (the physics world, the HTTP client, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFrameStart() {}
    // Before every component's fixed update of one fixed step (the clock already at the step).
    virtual void OnFixedStepStart() {}
    // After every component's fixed update of one fixed step.
    virtual void OnFixedStepEnd() {}
    virtual void OnFrameEnd() {}
};

struct WorldOptions {
    // The persistent data folder (preference store, caches). Empty: a fresh temporary folder
    // that the world deletes when it ends.
    std::filesystem::path dataFolder;
    std::int32_t randomSeed = 0x5eed;
};

class World;

namespace detail {
// The world being stepped on this thread (read inline: the game asks for it very often).
extern thread_local constinit World* currentWorld;
[[noreturn]] void NoCurrentWorld();
}  // namespace detail

// One running game: its scenes, clock, routines, delayed calls and per-game statics. Several
// worlds may live in one process and are stepped in turn on one thread; code reaches the one
// being stepped through World::Current().
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* TryCurrent() { return detail::currentWorld; }
    // Throws std::logic_error when no world is current.
    static World& Current() {
        if (detail::currentWorld == nullptr) {
            detail::NoCurrentWorld();
        }
        return *detail::currentWorld;
    }

    // Makes this world current until the guard ends (restoring the previous one).
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };
    [[nodiscard]] Scope Enter() { return Scope(*this); }

    // Runs one frame whose real (unscaled) duration is `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    void RunFrames(int frames, float unscaledDelta);
    // Steps frames until `done` holds (checked before each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, float unscaledDelta);
    // Called between frames by RunUntil while waiting for outside work (network replies); the
    // HTTP layer installs one that waits on its sockets for at most the given time.
    void SetIdleWait(std::function<void(int milliseconds)> wait) { idleWait_ = std::move(wait); }
    void IdleWait(int milliseconds);

    // Runs the end-of-frame work now: deferred destroys (for set-up code outside frames).
    void FlushDestroyed();

    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    Behaviours& behaviours() { return *behaviours_; }
    Destroyer& destroyer() { return *destroyer_; }
    TimeState& time() { return *time_; }
    ApplicationState& application() { return *application_; }
    // The preference store in the data folder, opened on first use.
    Prefs& prefs();
    // The world's shared generator (seeded from the options).
    Random& random();
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Asked many times a frame (every physics query): after the first search by type, each
    // type's system is found in a slot of its own.
    template <class T>
    T& GetOrAddSystem() {
        const std::size_t slot = SystemSlot<T>();
        if (slot < systemSlots_.size() && systemSlots_[slot] != nullptr) {
            return *static_cast<T*>(systemSlots_[slot]);
        }
        T* found = FindSystem<T>();
        if (found == nullptr) {
            auto owned = std::make_unique<T>();
            found = owned.get();
            systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
        }
        if (slot >= systemSlots_.size()) {
            systemSlots_.resize(slot + 1, nullptr);
        }
        systemSlots_[slot] = found;
        return *found;
    }
    template <class T>
    T* FindSystem() {
        for (auto& s : systems_) {
            if (s.type == std::type_index(typeid(T))) {
                return static_cast<T*>(s.system.get());
            }
        }
        return nullptr;
    }

    // Storage behind WorldLocal.
    struct LocalSlot {
        virtual ~LocalSlot() = default;
    };
    LocalSlot* FindLocal(std::size_t index) {
        return index < locals_.size() ? locals_[index].get() : nullptr;
    }
    void SetLocal(std::size_t index, std::unique_ptr<LocalSlot> slot);

    // Monotonic counter bumped on every transform change (for caches of world poses).
    std::uint64_t transformEpoch = 0;

private:
    void RunFixedStep();
    void ProcessFrameEnd();

    template <class T>
    static std::size_t SystemSlot();

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };

    std::filesystem::path dataFolder_;
    bool ownsDataFolder_ = false;
    std::int32_t randomSeed_;
    std::unique_ptr<TimeState> time_;
    std::unique_ptr<ApplicationState> application_;
    std::unique_ptr<Behaviours> behaviours_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Destroyer> destroyer_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Random> random_;
    std::vector<SystemEntry> systems_;
    std::vector<void*> systemSlots_;  // by SystemSlot<T>(); a cache of systems_
    std::vector<std::unique_ptr<LocalSlot>> locals_;
    std::function<void(int)> idleWait_;
};

namespace detail {
std::size_t AllocateWorldLocalIndex();
std::size_t AllocateSystemSlot();
}  // namespace detail

template <class T>
std::size_t World::SystemSlot() {
    static const std::size_t slot = detail::AllocateSystemSlot();
    return slot;
}

// What the game would keep in a static field: one value per world, default-constructed in the
// current world on first use.
template <class T>
class WorldLocal {
public:
    WorldLocal() : index_(detail::AllocateWorldLocalIndex()) {}
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    T& Get() const { return GetIn(World::Current()); }
    T& GetIn(World& world) const {
        if (auto* slot = world.FindLocal(index_)) {
            return static_cast<Slot*>(slot)->value;
        }
        auto slot = std::make_unique<Slot>();
        T& value = slot->value;
        world.SetLocal(index_, std::move(slot));
        return value;
    }
    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }

private:
    struct Slot : World::LocalSlot {
        T value{};
    };
    std::size_t index_;
};

std::uint64_t TransformEpoch();

}  // namespace engine
