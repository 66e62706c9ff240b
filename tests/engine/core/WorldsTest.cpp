/*
 * Checks that several worlds can live in one process without sharing state. Statics such as the
 * time, the application version and world-local variables resolve through the current world, which
 * a World::Scope selects until it ends. The tests interleave steps of two worlds, call from one
 * into the other's objects, and compare a world's recorded trace with the trace of the same game
 * run alone. The trace vectors are filled through references held by the components, so they must
 * outlive the worlds.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using engine::World;

namespace {

// What the game would write as a static field of a manager.
struct Manager : engine::Component {
    // Holds a separate reference for each world; dereferencing it reads the slot of the current
    // one.
    static engine::WorldLocal<engine::Ref<Manager>> instance;
    int updates = 0;
    void OnCreate() override {
        // The first manager created in a world keeps the slot; a later one finds it filled and
        // leaves it alone.
        if (!*instance) {
            *instance = this;
        }
    }
    void Update() override { ++updates; }
};
engine::WorldLocal<engine::Ref<Manager>> Manager::instance;

TEST(Worlds, TwoWorldsSideBySideShareNoState) {
    World a;
    World b;
    {
        // The static setters below have no world argument, so the scope decides that they change a
        // and not b.
        World::Scope scope(a);
        a.scenes().Create("A").CreateObject("m").AddComponent<Manager>();
        engine::Time::SetTimeScale(2.0f);
        engine::Application::SetVersion("a-version");
    }
    {
        World::Scope scope(b);
        b.scenes().Create("B").CreateObject("m").AddComponent<Manager>();
    }
    for (int i = 0; i < 3; ++i) {
        a.Step(0.02f);
        b.Step(0.02f);
    }
    // One extra step for b makes the two update counts differ, 3 against 4, so a shared counter or
    // instance cannot pass unnoticed.
    b.Step(0.02f);

    World::Scope scopeA(a);
    ASSERT_TRUE(*Manager::instance);
    EXPECT_EQ((*Manager::instance)->updates, 3);
    // Three steps of 0.02 at time scale 2 make 0.12. World b runs four steps at the default scale
    // and reaches 0.08.
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.12f);
    EXPECT_EQ(engine::Application::version(), "a-version");
    {
        World::Scope scopeB(b);
        ASSERT_TRUE(*Manager::instance);
        EXPECT_EQ((*Manager::instance)->updates, 4);
        // GetIn reads a's slot while b is current, so the two instances can be compared inside one
        // scope.
        EXPECT_NE(Manager::instance.Get().get(), Manager::instance.GetIn(a).get());
        EXPECT_FLOAT_EQ(engine::Time::time(), 0.08f);
        // Only a's version was set, so b still reports the default.
        EXPECT_EQ(engine::Application::version(), "1.0.0");
    }
    EXPECT_NE(a.dataFolder(), b.dataFolder());
}

// Records which world and frame each callback ran in.
struct WorldWitness : engine::Component {
    std::vector<std::pair<World*, std::int64_t>> seen;
    // Both values are taken from whichever world is current during the callback, so a callback run
    // under the wrong world records the wrong pair.
    void Note() { seen.emplace_back(World::TryCurrent(), engine::Time::frameCount()); }
    void OnCreate() override { Note(); }
    void OnEnable() override { Note(); }
    void OnDisable() override { Note(); }
};

// Notes once as it starts and once after the wait. It holds the witness by reference, so the
// witness must outlive the routine.
engine::Routine WaitAndNote(WorldWitness& witness, float seconds) {
    witness.Note();
    co_await engine::Seconds{seconds};
    witness.Note();
}

// Test code (and a world's callbacks) may reach into another world's objects; what runs then
// belongs to the object's world: its clock, its frame count, its current-world statics.
TEST(Worlds, CallsIntoAnotherWorldsObjectsRunInThatWorld) {
    World a;
    World b;
    // Puts b at frame 50 while a will stand at 2, so a frame count read from the wrong world is
    // easy to tell.
    b.RunFrames(50, 0.02f);
    engine::SceneObject* object = nullptr;
    {
        World::Scope scope(a);
        object = &a.scenes().Create("A").CreateObject("o");
    }
    a.RunFrames(2, 0.02f);

    World::Scope inB(b);
    auto& witness = object->AddComponent<WorldWitness>();  // create, enable
    object->SetActive(false);                              // disable
    object->SetActive(true);                               // enable
    witness.SetEnabled(false);                             // disable
    witness.SetEnabled(true);                              // enable
    // Creation and first enabling give two notes, and the four switches below them give one each.
    ASSERT_EQ(witness.seen.size(), 6u);
    for (const auto& [world, frame] : witness.seen) {
        EXPECT_EQ(world, &a);
        EXPECT_EQ(frame, 2);
    }

    witness.seen.clear();
    witness.StartRoutine(WaitAndNote(witness, 0.1f));  // five of a's frames
    // The routine runs up to its first wait inside StartRoutine, so the first note is already
    // there at frame 2.
    ASSERT_EQ(witness.seen.size(), 1u);
    EXPECT_EQ(witness.seen[0], std::make_pair(&a, std::int64_t{2}));
    // Four frames make 0.08 of the 0.1 seconds, so the routine must still be waiting. The fifth
    // step completes it at frame 7.
    a.RunFrames(4, 0.02f);
    EXPECT_EQ(witness.seen.size(), 1u);
    a.Step(0.02f);
    ASSERT_EQ(witness.seen.size(), 2u);
    EXPECT_EQ(witness.seen[1], std::make_pair(&a, std::int64_t{7}));
    // The calls into a switched worlds only for their own duration; the scope opened on b is still
    // in force.
    EXPECT_EQ(World::TryCurrent(), &b);
}

// A little game: a routine, a repeating delayed call, fixed steps, random draws, preferences,
// the culture's number format and a scene load, all written to one trace.
struct Player : engine::Component {
    std::vector<std::string>* trace = nullptr;
    int fixedSteps = 0;

    // Puts frame, scaled time, fixed steps and a random draw in one line, so interference with any
    // of them changes the text. Each note also advances the world's generator, so one extra or
    // missing note alters the draws after it.
    void Note(const std::string& what) {
        trace->push_back(engine::Format("{0} f{1} t{2:0.00} fixed{3} ", what,
                                        engine::Time::frameCount(), engine::Time::time(),
                                        fixedSteps) +
                         std::to_string(world().random().Range(0, 1000)));
    }
    void Start() override {
        StartRoutine(Walk());
        InvokeRepeating("tick", 0.07f, 0.07f, [this] { Note("tick"); });
    }
    void FixedUpdate() override { ++fixedSteps; }
    // The step count goes through the preferences and not a local variable, so a store shared
    // between worlds would show up as skipped numbers in the trace.
    engine::Routine Walk() {
        for (int i = 0; i < 6; ++i) {
            co_await engine::Seconds{0.05f};
            engine::Prefs& prefs = world().prefs();
            prefs.SetInt("steps", prefs.GetInt("steps") + 1);
            Note("walk" + std::to_string(prefs.GetInt("steps")));
        }
    }
};

void SetUpGame(World& world, std::vector<std::string>& trace, const char* culture,
               float timeScale) {
    World::Scope scope(world);
    engine::Culture::SetCurrent(engine::Culture::FromName(culture));
    engine::Time::SetTimeScale(timeScale);
    // The scene must be registered before LoadAsync asks for it by name. The builder runs later,
    // during the load, and hands the trace on by address.
    world.scenes().Register("Course", [&trace](engine::Scene& scene) {
        scene.CreateObject("player").AddComponent<Player>().trace = &trace;
    });
    world.scenes().Create("Menu").CreateObject("manager").AddComponent<Manager>();
    // Loading additively keeps the Menu scene, and with it the manager whose updates are counted
    // at the end.
    world.scenes()
        .LoadAsync("Course", engine::LoadSceneMode::Additive)
        ->OnCompleted([&trace](engine::AsyncOperation&) {
            trace.push_back("loaded f" + std::to_string(engine::Time::frameCount()));
        });
}

TEST(Worlds, AWorldSteppedBesideAnotherBehavesAsIfAlone) {
    constexpr int kFrames = 30;
    std::vector<std::string> alone;
    {
        World solo(engine::WorldOptions{{}, 7});
        SetUpGame(solo, alone, "es-ES", 1.5f);
        solo.RunFrames(kFrames, 0.02f);
    }
    // Guards against an empty or very short trace, with which the comparison below would prove
    // little.
    ASSERT_GT(alone.size(), 8u);

    std::vector<std::string> traceA;
    std::vector<std::string> traceB;
    // World a repeats the solo run's options, culture and time scale; b differs in all three.
    World a(engine::WorldOptions{{}, 7});
    World b(engine::WorldOptions{{}, 8});
    SetUpGame(a, traceA, "es-ES", 1.5f);
    SetUpGame(b, traceB, "en-US", 2.5f);
    for (int i = 0; i < kFrames; ++i) {
        // World b is stepped on both sides of a's step and with other lengths, so a shared clock,
        // frame count or generator would shift a's trace.
        b.Step(0.011f);
        a.Step(0.02f);
        b.Step(0.013f);
    }
    EXPECT_EQ(traceA, alone);
    EXPECT_NE(traceB, alone);
    World::Scope scope(a);
    EXPECT_EQ(a.prefs().GetInt("steps"), 6);
    // The manager updates once for each of a's steps, however often b was stepped in between.
    EXPECT_EQ((*Manager::instance)->updates, kFrames);
}

TEST(Worlds, LogListenersHearOnlyTheirOwnWorld) {
    World a;
    World b;
    // The capture has to be created while a is current yet live on after that scope, hence the
    // optional. Declared after the worlds, it is destroyed before them.
    std::optional<testing_support::LogCapture> inA;
    {
        World::Scope scope(a);
        inA.emplace();
    }
    {
        World::Scope scope(b);
        engine::Log::Info("from b");
    }
    {
        World::Scope scope(a);
        engine::Log::Info("from a");
    }
    EXPECT_EQ(inA->messages(), std::vector<std::string>{"from a"});
}

TEST(Worlds, NoCurrentWorldIsAClearError) {
    // This holds only while no scope is open on the thread. TryCurrent reports that as null,
    // Current as an exception.
    EXPECT_EQ(World::TryCurrent(), nullptr);
    EXPECT_THROW(World::Current(), std::logic_error);
}

TEST(Worlds, TemporaryDataFolderGoesWithTheWorld) {
    std::filesystem::path folder;
    {
        World w;
        folder = w.dataFolder();
        // Confirms the folder existed first; otherwise its absence afterwards would prove nothing.
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
