/*
 * Checks the order in which a state machine exits and starts its states, then how camera states
 * are built from JSON texts, from a folder and from the game's own set. In the machine tests the
 * states append to one vector that lives in the test body, so the calls of both states land in a
 * single order. The asset tests load into a CameraStates, find states by name and follow the links
 * between them, reading problems from its errors list. The last test carries values from one
 * camera state to another through a record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "presentation/CameraSMState.h"
#include "presentation/StateMachine.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// Recorded's base needs the name Machine while Machine's base needs Recorded, and this declaration
// breaks the circle.
class Machine;

// A state that writes down what the machine asks of it.
class Recorded : public StateMachineState<Machine> {
public:
    // Not owned. It must be set before a machine starts the state, because both overrides use it
    // unchecked.
    std::vector<std::string>* calls = nullptr;
    void OnStartState() override { calls->push_back("start " + name); }
    void OnExitState() override { calls->push_back("exit " + name); }
};

class Machine : public StateMachine<Recorded> {
protected:
    // Left empty so that the machine holds no state until a test sets one, and the log begins with
    // the test's own first change.
    void StartUp() override {}
};

// One row: changes are applied in order to a new machine, calls is the whole log expected after
// the last of them, and current is the state it must then hold.
struct EdgeCase {
    const char* name;
    std::vector<const char*> changes;  // "" is none
    std::vector<std::string> calls;
    const char* current;  // "" is none
};

// The parameter interface is mixed into the world fixture so that a row can drive a real
// component. TEST_F may use the fixture too, as long as it doesn't call GetParam.
class StateMachineEdges : public testing_support::WorldTest,
                          public testing::WithParamInterface<EdgeCase> {};

// For A, none, B the null change logs nothing and leaves A current, so setting B still logs "exit
// A" before "start B".
TEST_P(StateMachineEdges, ExitsTheOldStateThenStartsTheNewOne) {
    std::vector<std::string> calls;
    Recorded a;
    a.name = "A";
    a.calls = &calls;
    Recorded b;
    b.name = "B";
    b.calls = &calls;
    auto& machine = Create("Machine").AddComponent<Machine>();
    for (const char* change : GetParam().changes) {
        // Copied into a string so that == compares the text and not the pointers.
        const std::string target = change;
        machine.SetCurrentState(target == "A" ? &a : target == "B" ? &b : nullptr);
    }
    EXPECT_EQ(calls, GetParam().calls);
    const std::string current = GetParam().current;
    EXPECT_EQ(machine.GetCurrentState(), current == "A" ? &a : current == "B" ? &b : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StateMachineEdges,
    testing::Values(
        EdgeCase{"NoneBeforeAnyState", {""}, {}, ""},
        EdgeCase{"FirstChangeOnlyStarts", {"A"}, {"start A"}, "A"},
        EdgeCase{"ToAnother", {"A", "B"}, {"start A", "exit A", "start B"}, "B"},
        EdgeCase{"ToItselfRestarts", {"A", "A"}, {"start A", "exit A", "start A"}, "A"},
        EdgeCase{"NoneKeepsTheCurrent", {"A", "", "B"}, {"start A", "exit A", "start B"}, "B"}),
    [](const auto& info) { return std::string(info.param.name); });

// The state has one back reference, set by the latest SetStateMachine, while each machine has its
// own current state. Moving the first therefore doesn't change the second.
TEST_F(StateMachineEdges, ASharedStateServesTheMachineThatEnteredItLast) {
    std::vector<std::string> calls;
    Recorded shared;
    shared.name = "S";
    shared.calls = &calls;
    auto& first = Create("First").AddComponent<Machine>();
    auto& second = Create("Second").AddComponent<Machine>();
    shared.SetStateMachine(&first);
    first.SetCurrentState(&shared);
    shared.SetStateMachine(&second);
    second.SetCurrentState(&shared);
    EXPECT_EQ(shared.stateMachine(), &second);
    EXPECT_EQ(first.GetCurrentState(), &shared) << "the first machine still holds it";

    first.SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"start S", "start S"}))
        << "disabling a machine does not exit its state";
    // The back reference is read after a step, so the test doesn't require it to clear at the
    // moment of Destroy.
    engine::Destroy(second.gameObject());
    Step();
    EXPECT_EQ(shared.stateMachine(), nullptr) << "a destroyed machine reads as none";
}

// ---- state assets ----

using Texts = std::vector<std::pair<std::string, std::string>>;

// Flight names Address before that text has been read, and Address names Flight back, so links can
// only be resolved once the states of the whole batch exist.
TEST(CameraStateAssets, LinksResolveByNameInAnyOrderCyclesIncluded) {
    CameraStates states;
    LoadCameraStates(states, {{"Flight", R"({"onStopBall": "Address", "secondsToChange": 4,
                                            "shot": {"fromReferences": ["ball", "hole"],
                                                     "fromOffset": {"x": 1, "y": 2}}})"},
                              {"Address", R"({"onClubHit": "Flight"})"}});
    // The streamed message is evaluated only on failure, when the list has a front to read.
    EXPECT_TRUE(states.errors.empty()) << states.errors.front();
    CameraSMState* flight = states.Find("Flight");
    CameraSMState* address = states.Find("Address");
    ASSERT_NE(flight, nullptr);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->onClubHit, flight);
    EXPECT_EQ(flight->onStopBall, address);
    EXPECT_EQ(flight->secondsToChange, 4.0f);
    EXPECT_EQ(flight->shot.fromReferences,
              (std::vector<PositionReference>{PositionReference::ball, PositionReference::hole}));
    // The text gives no z, which reads as 0.
    EXPECT_EQ(flight->shot.fromOffset, engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(flight->maxSpeedToChange, std::numeric_limits<float>::infinity()) << "default";
    EXPECT_EQ(flight->heightLimit, 25.0f);
}

// The name labels the test case only; the asset's own name is the first half of each pair in
// texts. The error is a prefix of the expected message.
struct BadAsset {
    const char* name;
    Texts texts;
    std::string error;
};

class CameraStateErrors : public testing::TestWithParam<BadAsset> {};

// The first definition of a name is kept; a later one is refused.
TEST_P(CameraStateErrors, AreReportedWithTheAssetsNameAndLoseNothingElse) {
    CameraStates states;
    Texts texts = GetParam().texts;
    // Added last and linked to itself, it shows that a bad asset earlier in the batch stops
    // neither loading nor linking. In the Duplicate row this is the second "Good", the one
    // refused, and the lookup below finds the first.
    texts.emplace_back("Good", R"({"onClubHit": "Good"})");
    LoadCameraStates(states, texts);
    // Stops the test here on a wrong count, since the next check indexes the list.
    ASSERT_EQ(states.errors.size(), 1u);
    // A parser's message follows the asset's name; the rest of the text is checked whole.
    EXPECT_EQ(states.errors[0].substr(0, GetParam().error.size()), GetParam().error);
    ASSERT_NE(states.Find("Good"), nullptr);
    EXPECT_EQ(states.Find("Good")->onClubHit, states.Find("Good"));
}

// A fault inside a nested object is reported under a dotted name, as "Ref.shot" for the shot of
// "Ref".
INSTANTIATE_TEST_SUITE_P(
    Assets, CameraStateErrors,
    testing::Values(
        BadAsset{"NotJson",
                 {{"Broken", "{\"onClubHit\": "}},
                 "State asset \"Broken\" did not load: parse error"},
        BadAsset{"NotAnObject",
                 {{"List", "[1, 2]"}},
                 "State asset \"List\" did not load: not a JSON object"},
        BadAsset{"MissingLink",
                 {{"Lost", R"({"onStopBall": "Nowhere"})"}},
                 "State asset \"Lost\" names a state that does not exist in onStopBall: "
                 "\"Nowhere\""},
        BadAsset{"MisspeltField",
                 {{"Typo", R"({"secondsToChang": 3})"}},
                 "State asset \"Typo\" has an unknown field \"secondsToChang\""},
        BadAsset{"WrongType",
                 {{"Typed", R"({"distanceToChange": "far"})"}},
                 "State asset \"Typed\": distanceToChange must be a number"},
        BadAsset{"UnknownReference",
                 {{"Ref", R"({"shot": {"toReferences": ["moon"]}})"}},
                 "State asset \"Ref.shot\": toReferences must be a list of reference names"},
        BadAsset{"Duplicate",
                 {{"Good", R"({"onClubHit": "Good"})"}},
                 "State asset \"Good\" is defined twice or has no name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraStateAssets, AMissingLinkReadsAsNoneAndTheStateKeepsItsOtherLinks) {
    CameraStates states;
    LoadCameraStates(states, {{"A", R"({"onStopBall": "Nowhere", "onClubHit": "A"})"}});
    CameraSMState* a = states.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->onStopBall, nullptr);
    EXPECT_EQ(a->onClubHit, a);
}

TEST(CameraStateAssets, AFolderLoadsEveryJsonFileByItsStem) {
    // The folder name is fixed, so leftovers of an interrupted run are removed first; they would
    // upset the count of two.
    const auto folder = std::filesystem::temp_directory_path() / "golf-camera-states";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // folder is loaded.
    std::ofstream(folder / "Address.json") << R"({"onClubHit": "Flight"})";
    std::ofstream(folder / "Flight.json") << R"({"onStopBall": "Address"})";
    std::ofstream(folder / "notes.txt") << "not a state";
    CameraStates states;
    LoadCameraStateFolder(states, folder.string());
    // Removed before the checks, so a failed ASSERT leaves nothing behind.
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(states.errors.empty());
    EXPECT_EQ(states.size(), 2u);
    ASSERT_NE(states.Find("Address"), nullptr);
    EXPECT_EQ(states.Find("Address")->onClubHit, states.Find("Flight"));

    CameraStates missing;
    // The parent folder is already gone, so this path can't exist; that counts as one error, not
    // an empty set.
    LoadCameraStateFolder(missing, (folder / "gone").string());
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("did not load"), std::string::npos);
}

TEST(CameraStateAssets, TheGamesOwnStatesLoadCleanly) {
    auto states = LoadGameCameraStates();
    EXPECT_TRUE(states->errors.empty()) << states->errors.front();
    for (const char* name : {"Address", "Flight", "Landing"}) {
        EXPECT_NE(states->Find(name), nullptr) << name;
    }
    EXPECT_EQ(states->Find("Address")->onClubHit, states->Find("Flight"));
}

// A state's record carries its shot and seconds to change, and applying it brings exactly those
// back, leaving the links and other thresholds alone.
TEST(CameraStateRecord, CarriesTheShotAndSecondsToChangeBothWays) {
    CameraSMState tuned;
    tuned.shot.fromMovementDuration = 1.5f;
    tuned.shot.toSmoothness = 0.3f;
    tuned.secondsToChange = 3.0f;
    const SerializableCameraSMState record(tuned);
    EXPECT_EQ(record.s.fromMovementDuration, 1.5f);
    EXPECT_EQ(record.stc, 3.0f);

    CameraSMState other;
    // Set on the target only: tuned has neither, so copying the whole state instead of the
    // record's part would lose them.
    other.distanceToChange = 12.0f;
    other.onClubHit = &tuned;
    other.ApplyRemoteConfig(record);
    EXPECT_EQ(other.shot.fromMovementDuration, 1.5f);
    EXPECT_EQ(other.shot.toSmoothness, 0.3f);
    EXPECT_EQ(other.secondsToChange, 3.0f);
    EXPECT_EQ(other.distanceToChange, 12.0f);
    EXPECT_EQ(other.onClubHit, &tuned);
}

}  // namespace
