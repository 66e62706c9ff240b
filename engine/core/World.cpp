/*
 * Builds a world, drives its frames and takes it apart. Step turns a real duration into scaled
 * time, then passes control through systems, scenes, behaviours, fixed steps and the scheduler,
 * ending with the deferred destroys. It works inside a Scope, which sets a thread-local pointer so
 * that the code it calls can reach World::Current(). Times add up as integers, so long runs gather
 * no floating-point error in the sums.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Behaviours.h"
#include "engine/core/Log.h"
#include "engine/core/LogRouting.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "golf-world-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary data folder");
    }
    return pattern;
}

}  // namespace

namespace detail {
// The counter is shared by the whole process, so an index stands for the same WorldLocal in
// whichever world it is looked up.
std::size_t AllocateWorldLocalIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
std::size_t AllocateSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
}  // namespace detail

namespace detail {
thread_local constinit World* currentWorld = nullptr;

void NoCurrentWorld() {
    throw std::logic_error("no world is current on this thread");
}
}  // namespace detail

World::Scope::Scope(World& world) : previous_(detail::currentWorld) {
    detail::currentWorld = &world;
}
// Restoring the saved pointer lets scopes nest; guards must therefore end in the reverse order of
// their creation.
World::Scope::~Scope() {
    detail::currentWorld = previous_;
}

// The scheduler is built from *time_, so time_ must stay declared before scheduler_: members are
// initialised in declaration order.
World::World(WorldOptions options)
    : randomSeed_(options.randomSeed),
      time_(std::make_unique<TimeState>()),
      application_(std::make_unique<ApplicationState>()),
      behaviours_(std::make_unique<Behaviours>()),
      scheduler_(std::make_unique<Scheduler>(*time_)),
      destroyer_(std::make_unique<Destroyer>()),
      scenes_(std::make_unique<SceneManager>(*this)) {
    if (options.dataFolder.empty()) {
        dataFolder_ = MakeTemporaryFolder();
        ownsDataFolder_ = true;
    } else {
        dataFolder_ = options.dataFolder;
        std::error_code ec;
        std::filesystem::create_directories(dataFolder_, ec);
        if (ec) {
            Log::Error("Cannot create the data folder " + dataFolder_.string() + ": " +
                       ec.message());
        }
    }
    application_->persistentDataPath = dataFolder_;
}

World::~World() {
    {
        // Code run during teardown may ask for World::Current(). Scenes go first, while systems,
        // locals and preferences still exist, and the raw pointers in systemSlots_ go before the
        // systems they point to.
        Scope scope(*this);
        scenes_->DestroyAll();
        systemSlots_.clear();
        systems_.clear();
        locals_.clear();
        prefs_.reset();
    }
    LogRouting::RemoveAllOf(this);
    if (ownsDataFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
}

Prefs& World::prefs() {
    if (!prefs_) {
        Scope scope(*this);  // damage reports go to this world's log
        prefs_ = std::make_unique<Prefs>(dataFolder_);
    }
    return *prefs_;
}

Random& World::random() {
    if (!random_) {
        random_ = std::make_unique<Random>(randomSeed_);
    }
    return *random_;
}

void World::SetLocal(std::size_t index, std::unique_ptr<LocalSlot> slot) {
    if (locals_.size() <= index) {
        // A world may use index 5 before index 2. The gap is filled with null slots, which
        // FindLocal reports as absent.
        locals_.resize(index + 1);
    }
    locals_[index] = std::move(slot);
}

void World::Step(float unscaledDelta) {
    Scope scope(*this);
    TimeState& t = *time_;
    const std::int64_t unscaled = std::max<std::int64_t>(Time::ToNanos(unscaledDelta), 0);
    // The cap and the time scale affect game time alone: with a maximum of 0.1 s and a scale of 2,
    // a 0.5 s frame adds 0.5 s to unscaledTime and 0.2 s to time.
    const std::int64_t capped = std::min(unscaled, t.maximumDeltaTime);
    const std::int64_t scaled =
        static_cast<std::int64_t>(std::llround(static_cast<double>(capped) * t.timeScale));

    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    t.realtime += unscaled;
    t.deltaTime = scaled;
    t.time += scaled;

    // A hook may add a system through GetOrAddSystem, and that push_back would invalidate
    // iterators; an index with a fresh size check keeps working.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->OnFrameStart();
    }
    scenes_->ProcessFrame();
    behaviours_->RunStarts();

    // Fixed steps keep their length; a larger time scale runs more of them.
    t.fixedAccumulator += scaled;
    while (t.fixedAccumulator >= t.fixedDeltaTime) {
        // The remainder carries over: with 20 ms steps and an empty accumulator, 50 ms of scaled
        // time runs two steps and leaves 10 ms for later frames.
        t.fixedAccumulator -= t.fixedDeltaTime;
        RunFixedStep();
    }

    behaviours_->RunStarts();
    behaviours_->RunUpdate();
    scheduler_->RunFramePhase();
    scheduler_->RunDelayedCalls();
    behaviours_->RunLateUpdate();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->OnFrameEnd();
    }
    ProcessFrameEnd();
}

void World::RunFixedStep() {
    TimeState& t = *time_;
    t.inFixedStep = true;
    ++t.fixedStepCount;
    // The clock moves before the hooks, so they and the fixed updates read the time of the step
    // being run.
    t.fixedTime += t.fixedDeltaTime;
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->OnFixedStepStart();
    }
    behaviours_->RunStarts();
    behaviours_->RunFixedUpdate();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->OnFixedStepEnd();
    }
    scheduler_->RunFixedPhase();
    t.inFixedStep = false;
}

void World::ProcessFrameEnd() {
    destroyer_->Process();
    behaviours_->Compact();
}

void World::FlushDestroyed() {
    Scope scope(*this);
    ProcessFrameEnd();
}

void World::RunFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) {
        Step(unscaledDelta);
    }
}

void World::IdleWait(int milliseconds) {
    if (idleWait_) {
        Scope scope(*this);
        idleWait_(milliseconds);
    }
}

bool World::RunUntil(const std::function<bool()>& done, int maxFrames, float unscaledDelta) {
    for (int i = 0; i < maxFrames; ++i) {
        {
            Scope scope(*this);
            if (done()) {
                return true;
            }
        }
        // Frames of no duration still give outside work a moment: a loop of them would otherwise
        // spin through its frames before a reply has had the time to arrive.
        IdleWait(std::max(1, static_cast<int>(unscaledDelta * 1000.0f)));
        Step(unscaledDelta);
    }
    // A last check lets a condition met by the final frame count; with maxFrames at 0 it is the
    // sole check.
    Scope scope(*this);
    return done();
}

std::uint64_t TransformEpoch() {
    World* w = World::TryCurrent();
    return w != nullptr ? w->transformEpoch : 0;
}

}  // namespace engine
