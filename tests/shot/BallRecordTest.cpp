/*
 * Checks the ball's record and the three ways it travels: a direct copy between balls, a saved
 * game as JSON, and a status list of thirty values. The balls are bare objects and the world is
 * never stepped, so each value read back is one that a test or a default put there. BallInFlight
 * supplies a source that differs widely from a new ball, which makes a forgotten field visible.
 * The rejection tests serialize the receiver before and after a bad list and require both to be
 * equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/net/Record.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "platform/MaterialSelector.h"
#include "shot/BallSample.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallStateBase.h"
#include "shot/BallStatus.h"
#include "shot/BallStopper.h"
#include "shot/TurfZone.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Json;
using engine::Vector3;

// Bare balls (as the shot planner's samples are) with a body, arcade spin and stopper.
class BallRecord : public testing_support::WorldTest {
protected:
    BallStateBase& MakeBall(const std::string& name) {
        engine::SceneObject& object = Create(name);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.02135f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        // Gravity starts off, the opposite of BallInFlight, so a copy or import that skips it
        // shows.
        body.SetUseGravity(false);
        object.AddComponent<BallSpin>();
        object.AddComponent<BallSpinV2>();
        object.AddComponent<BallStopper>();
        // The state component goes on last, when body, spins and stopper are already on the
        // object.
        return object.AddComponent<BallSample>();
    }
    // The ball's look: a mesh and its skin selector over a plain and a lined material.
    static MaterialSelector& AddSkin(BallStateBase& ball) {
        ball.gameObject().AddComponent<engine::MeshRenderer>();
        auto& skin = ball.gameObject().AddComponent<MaterialSelector>();
        skin.objects = {std::make_shared<engine::Material>("Plain"),
                        std::make_shared<engine::Material>("Lined")};
        // Starts on "Plain", so a receiver that ends up on "Lined" can only have got it from the
        // source. The materials must be in place before one is selected.
        skin.Select(0);
        return skin;
    }
    // Reads the material on the mesh itself, because the selector's number could be right while
    // the look had not changed. The ball must have been through AddSkin.
    static std::string Look(BallStateBase& ball) {
        return ball.gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->name();
    }
    // This accessor and the three after it dereference the component directly, so they are for
    // balls from MakeBall, which carry all four.
    static engine::Rigidbody& Body(BallStateBase& ball) {
        return *ball.gameObject().GetComponent<engine::Rigidbody>();
    }
    static BallSpin& Spin(BallStateBase& ball) {
        return *ball.gameObject().GetComponent<BallSpin>();
    }
    static BallSpinV2& Aero(BallStateBase& ball) {
        return *ball.gameObject().GetComponent<BallSpinV2>();
    }
    static BallStopper& Stopper(BallStateBase& ball) {
        return *ball.gameObject().GetComponent<BallStopper>();
    }
    // A ball in the middle of a stroke, every part of its status away from the defaults.
    BallStateBase& BallInFlight() {
        BallStateBase& ball = MakeBall("Played");
        ball.transform().SetPosition(Vector3(1.5f, 2.25f, -3.0f));
        engine::Rigidbody& body = Body(ball);
        body.SetVelocity(Vector3(4.0f, 5.5f, 30.25f));
        body.SetUseGravity(true);
        body.SetIsKinematic(true);
        body.SetDrag(0.05f);
        body.SetAngularDrag(0.5f);
        body.SetFreezeRotation(true);
        // The spin numbers here and below are exact in binary, so they keep their value when a
        // float widens to a JSON double. That lets the list test compare them with plain literals.
        Spin(ball).spin = 1.5f;
        Spin(ball).bSpin = 2.0f;
        Spin(ball).error = -0.25f;
        BallSpinV2& aero = Aero(ball);
        aero.spinRate = 310.5f;
        aero.spinAxis = Vector3(-1, 0, 0);
        aero.sliding = true;
        aero.originalSpeed = 2.5f;
        aero.iterations = 7;
        Stopper(ball).freeze = true;
        Stopper(ball).freezePosition = ball.transform().position();
        BallData& d = ball.data;
        d.state = BallStateBase::State::Hit;
        // No real ball lies in all these places at once. The record does not exclude it, and
        // filling the flags together shows any single one that gets lost on the way.
        d.touchingGround = d.atPond = d.atGreen = d.atRough2 = d.atRough3 = true;
        d.atHole = d.atHoleHelper = d.atBunker = d.onTee = true;
        // Grass is the one lie that is true in a new record, so here the value away from the
        // default is false.
        d.atGrass = false;
        d.outOfScene = d.outOfCourse = d.stopNotified = true;
        d.holeId = 5;
        d.hitPosition = Vector3(-1.0f, 0.5f, 2.0f);
        d.hitPositionIsValid = true;
        d.stayingAtGround = true;
        d.physicsVersion = 1;
        return ball;
    }
};

// Pins the defaults that the other tests measure against. Above all, a new record already lies on
// grass, which is why some tests have to clear that flag first.
TEST_F(BallRecord, ANewBallWaitsOnTheFairwayInNoCup) {
    BallStateBase& ball = MakeBall("Ball");
    EXPECT_TRUE(ball.IsWait());
    EXPECT_TRUE(ball.IsAtGrass());
    EXPECT_EQ(ball.data.holeId, -1);
    EXPECT_EQ(ball.GetTurfZone(), TurfZone::Fairway);
    EXPECT_FALSE(ball.IsOut());
    EXPECT_EQ(ball.GetPhysicsVersion(), 0);
}

TEST_F(BallRecord, TheTurfZoneIsTheFirstLieInOrderOfPrecedence) {
    struct Case {
        // Sets the flag that should win together with some that should lose to it; the first case
        // has bunker, green and rough3 at once and must answer Bunker.
        std::function<void(BallData&)> lie;
        TurfZone zone;
    };
    // The last two cases give the same zone: a pond alone is treated like a ball with no lie at
    // all. Only the out of course flag leads to Hazard.
    const std::vector<Case> cases{
        {[](BallData& d) { d.atBunker = d.atGreen = d.atRough3 = true; }, TurfZone::Bunker},
        {[](BallData& d) { d.atRough3 = d.atRough2 = d.atGreen = true; }, TurfZone::Rough},
        {[](BallData& d) { d.atRough2 = d.atGreen = true; }, TurfZone::FirstCut},
        {[](BallData& d) { d.atGreen = true; }, TurfZone::Green},
        {[](BallData& d) { d.atGrass = true; }, TurfZone::Fairway},
        {[](BallData& d) { d.outOfCourse = true; }, TurfZone::Hazard},
        {[](BallData& d) { d.atPond = true; }, TurfZone::OutOfBounds},
        {[](BallData&) {}, TurfZone::OutOfBounds},
    };
    BallStateBase& ball = MakeBall("Ball");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ball.data = BallData{};
        // A new record has this flag on, so without this line the case with no lie would answer
        // Fairway instead of OutOfBounds.
        ball.data.atGrass = false;
        cases[i].lie(ball.data);
        EXPECT_EQ(ball.GetTurfZone(), cases[i].zone) << "case " << i;
    }
}

// Two separate flags feed these questions. A pond makes the ball out and out of course, but only
// the out of course flag makes it a lateral hazard, as the second half shows with the pond
// cleared.
TEST_F(BallRecord, APondIsOutOfCourseButNoLateralHazard) {
    BallStateBase& ball = MakeBall("Ball");
    ball.data.atPond = true;
    EXPECT_TRUE(ball.IsOut());
    EXPECT_TRUE(ball.IsOutOfCourse());
    EXPECT_FALSE(ball.IsLateralHazard());
    EXPECT_FALSE(ball.IsOutOfScene());
    ball.data.atPond = false;
    ball.data.outOfCourse = true;
    EXPECT_TRUE(ball.IsLateralHazard());
    EXPECT_TRUE(ball.IsOutOfCourse());
}

TEST_F(BallRecord, ACopyTakesPoseBodySpinHoldAndRecordButKeepsItsOwnTreesAndStay) {
    BallStateBase& source = BallInFlight();
    source.data.atTreeTrunk = true;
    source.transform().SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    BallStateBase& copy = MakeBall("Sample");
    // Trunk is set on the source and leaves on the copy, so the test sees a tree flag taken over
    // as well as one of the copy's own being wiped. The stay flag differs in the same way.
    copy.data.atTreeLeaves = true;
    copy.data.stayingAtGround = false;

    copy.CopyState(source);

    EXPECT_EQ(copy.transform().position(), source.transform().position());
    EXPECT_TRUE(engine::Quaternion::ApproximatelyEqual(copy.transform().rotation(),
                                                       source.transform().rotation()));
    engine::Rigidbody& body = Body(copy);
    EXPECT_EQ(body.velocity(), Vector3(4.0f, 5.5f, 30.25f));
    EXPECT_TRUE(body.useGravity());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FLOAT_EQ(body.drag(), 0.05f);
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.5f);
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_FLOAT_EQ(Spin(copy).bSpin, 2.0f);
    EXPECT_FLOAT_EQ(Spin(copy).error, -0.25f);
    EXPECT_TRUE(Stopper(copy).freeze);
    EXPECT_EQ(Stopper(copy).freezePosition, source.transform().position());
    // The source holds 310.5, so 0 means the copy kept its own value. The status list behaves
    // differently and does carry this spin.
    EXPECT_FLOAT_EQ(Aero(copy).spinRate, 0.0f) << "the aerodynamic spin is not copied";

    // Starts from the source's whole record and puts back just the three values the copy keeps.
    // One comparison then covers all other fields.
    BallData expected = source.data;
    expected.atTreeTrunk = false;
    expected.atTreeLeaves = true;
    expected.stayingAtGround = false;
    EXPECT_EQ(copy.data, expected);
}

TEST_F(BallRecord, TheSkinTravelsWithACopyAndWithTheStatusList) {
    BallStateBase& source = BallInFlight();
    AddSkin(source).Select(1);
    BallStateBase& copy = MakeBall("Sample");
    MaterialSelector& copySkin = AddSkin(copy);

    copy.CopyState(source);
    EXPECT_EQ(copySkin.selected(), 1);
    EXPECT_EQ(Look(copy), "Lined");

    const Json list = source.Serialize();
    EXPECT_EQ(list[7], 1) << "the selected skin";
    BallStateBase& remote = MakeBall("Remote");
    MaterialSelector& remoteSkin = AddSkin(remote);
    ASSERT_TRUE(remote.Deserialize(list));
    EXPECT_EQ(remoteSkin.selected(), 1);
    EXPECT_EQ(Look(remote), "Lined");

    // A sender without a skin selector sends -1: the receiver keeps its own look.
    BallStateBase& bare = MakeBall("Bare");
    // The import succeeds with -1 in the skin's place. The bare ball is still in state Wait, so it
    // also hides the receiver, yet the chosen skin stays at 1.
    ASSERT_TRUE(remote.Deserialize(bare.Serialize()));
    EXPECT_EQ(remoteSkin.selected(), 1);
}

TEST_F(BallRecord, ASavedBallIsWrittenWithTheRecordsFieldNames) {
    BallStateBase& ball = BallInFlight();
    const SavedBall saved = ball.GetSaveData();
    EXPECT_TRUE(saved.active);
    EXPECT_FALSE(saved.dummyActive);
    const Json json = engine::ToJson(saved);
    std::vector<std::string> keys;
    // Names are collected in the order they are written, so the comparisons below pin the order as
    // well as the spelling. Renaming a field would leave existing saves unreadable under the new
    // name.
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"data", "active", "pos", "rot", "dummyActive"}));
    std::vector<std::string> fields;
    for (const auto& [key, value] : json["data"].items()) {
        fields.push_back(key);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "state",         "touchingGround", "outOfCourse",  "outOfScene",
                          "atGreen",       "atGrass",        "atRough2",     "atRough3",
                          "atBunker",      "atPond",         "atHole",       "atHoleHelper",
                          "onTee",         "atTreeTrunk",    "atTreeLeaves", "stayingAtGround",
                          "stopNotified",  "holeId",         "hitPosition",  "hitPositionIsValid",
                          "physicsVersion"}));
    // The state is saved by number, and 2 is Hit; inserting a state before it would change what a
    // saved number means.
    EXPECT_EQ(json["data"]["state"], 2);
    EXPECT_EQ(json["pos"], Json::parse(R"({"x":1.5,"y":2.25,"z":-3.0})"));
    // BallInFlight never turns its ball, so the saved rotation is identity.
    EXPECT_EQ(json["rot"], Json::parse(R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})"));
}

// A saved game whose ball is in no state of the stroke cycle is refused, not half read.
TEST_F(BallRecord, ASavedBallInAnUnknownStateIsRefused) {
    const Json good = engine::ToJson(BallInFlight().GetSaveData());
    // Valid states run from 0 to 3, so -1 and 4 sit just outside either end and 99 lies far
    // beyond.
    for (const int state : {-1, 4, 99}) {
        Json json = good;
        json["data"]["state"] = state;
        SavedBall read;
        // A marker value: the good JSON holds another position, so a reader that filled fields
        // before checking the state would overwrite it.
        read.pos = Vector3(9, 9, 9);
        // FromJson hands back an error text on failure and nothing on success, so an empty result
        // is the good one.
        const std::optional<std::string> error = engine::FromJson(json, read);
        ASSERT_TRUE(error.has_value()) << state;
        EXPECT_NE(error->find("state"), std::string::npos) << *error;
        EXPECT_EQ(read.pos, Vector3(9, 9, 9)) << state;
        EXPECT_EQ(read.data.state, BallStateBase::State::Wait) << state;
    }
    Json json = good;
    // The highest valid number shows that the limit does not cut off Stop.
    json["data"]["state"] = 3;
    SavedBall read;
    EXPECT_FALSE(engine::FromJson(json, read).has_value());
    EXPECT_EQ(read.data.state, BallStateBase::State::Stop);
}

TEST_F(BallRecord, ASavedBallComesBackAsItWasSaved) {
    BallStateBase& ball = BallInFlight();
    // Goes through text and not just a JSON value, so writing and parsing the numbers is part of
    // the round trip.
    const std::string text = engine::ToJsonText(ball.GetSaveData());
    SavedBall read;
    ASSERT_FALSE(engine::FromJsonText(text, read).has_value());

    BallStateBase& restored = MakeBall("Restored");
    // Switched off first, since a new ball is active anyway and would hide a restore that ignores
    // the saved flag.
    restored.gameObject().SetActive(false);
    restored.SetSaveData(read);
    EXPECT_TRUE(restored.gameObject().activeSelf());
    EXPECT_EQ(restored.transform().position(), ball.transform().position());
    EXPECT_EQ(restored.data, ball.data);

    // The save is a snapshot: play after saving or restoring does not write into it.
    restored.data.holeId = 9;
    EXPECT_EQ(read.data.holeId, 5);
    // The saved flag decides here even though the saved state is Hit. An imported status list
    // works the other way and shows or hides the ball by its state.
    read.active = false;
    restored.SetSaveData(read);
    EXPECT_FALSE(restored.gameObject().activeSelf());
}

TEST_F(BallRecord, TheStatusListCarriesTheBallInItsThirtyValues) {
    BallStateBase& source = BallInFlight();
    const Json list = source.Serialize();
    ASSERT_EQ(list.size(), 30u);
    // Positions in these checks count from 0, while the messages of a rejected list count from 1,
    // so list[21] is reported as value 22.
    EXPECT_EQ(list[0], Json::parse(R"({"x":1.5,"y":2.25,"z":-3.0})"));
    EXPECT_EQ(list[7], -1) << "no skin selected";
    // The order inside is spin, bSpin, error.
    EXPECT_EQ(list[8], Json::array({1.5, 2.0, -0.25}));
    // The order inside is rate, axis, sliding, original speed, iterations.
    EXPECT_EQ(list[9], Json::parse(R"([310.5, {"x":-1.0,"y":0.0,"z":0.0}, true, 2.5, 7])"));
    EXPECT_EQ(list[10], true);
    EXPECT_EQ(list[21], 2) << "the state by number";
    EXPECT_EQ(list[25], 5);
    EXPECT_EQ(list[29], 1);

    BallStateBase& copy = MakeBall("Remote");
    // Planted before the import: the list has no place for this flag, so the receiver's own value
    // has to survive.
    copy.data.atTreeLeaves = true;
    ASSERT_TRUE(copy.Deserialize(list));
    EXPECT_EQ(copy.transform().position(), source.transform().position());
    EXPECT_EQ(Body(copy).velocity(), Body(source).velocity());
    EXPECT_TRUE(Body(copy).isKinematic());
    EXPECT_FLOAT_EQ(Spin(copy).spin, 1.5f);
    EXPECT_FLOAT_EQ(Aero(copy).spinRate, 310.5f);
    EXPECT_EQ(Aero(copy).spinAxis, Vector3(-1, 0, 0));
    EXPECT_TRUE(Aero(copy).sliding);
    EXPECT_FLOAT_EQ(Aero(copy).originalSpeed, 2.5f);
    EXPECT_EQ(Aero(copy).iterations, 7);
    EXPECT_TRUE(Stopper(copy).freeze);
    EXPECT_EQ(Stopper(copy).freezePosition, source.transform().position())
        << "held where the ball now is";
    BallData expected = source.data;
    expected.atTreeLeaves = true;  // not part of the list
    EXPECT_EQ(copy.data, expected);
    // Writing the receiver out again must give the same thirty values, which also covers those not
    // checked one by one, such as the two drags and the frozen rotation.
    EXPECT_EQ(copy.Serialize(), list);
}

TEST_F(BallRecord, TheImportedStateShowsOrHidesTheBall) {
    BallStateBase& source = BallInFlight();
    // One receiver goes through all four states in turn, so Wait hides it first and Placed then
    // has to bring it back.
    BallStateBase& copy = MakeBall("Remote");
    for (auto state : {BallStateBase::State::Wait, BallStateBase::State::Placed,
                       BallStateBase::State::Hit, BallStateBase::State::Stop}) {
        source.data.state = state;
        ASSERT_TRUE(copy.Deserialize(source.Serialize()));
        EXPECT_EQ(copy.gameObject().activeSelf(), state != BallStateBase::State::Wait)
            << engine::EnumName(state);
    }
}

TEST_F(BallRecord, ABadStatusListIsLoggedAndRejectedWhole) {
    struct Case {
        const char* what;
        // Spoils a fresh good list in one place, so the message can come only from that fault.
        std::function<void(Json&)> spoil;
        const char* message;
    };
    // Some values are picked for what narrowing would do to them. 1e300 is finite as a double but
    // overflows a float, and 4294967296 is 2 to the power 32, which would wrap to a plausible hole
    // 0 in 32 bits if it were cut down before the range check.
    const std::vector<Case> cases{
        {"too short", [](Json& l) { l.erase(l.end() - 1); }, "expected 30 values, found 29"},
        {"too long", [](Json& l) { l.push_back(1); }, "expected 30 values, found 31"},
        {"not a list", [](Json& l) { l = Json::object(); }, "expected a list"},
        {"position", [](Json& l) { l[0] = "here"; }, "value 1 (position): expected a vector"},
        {"vector part", [](Json& l) { l[1].erase("z"); }, "value 2 (velocity): vector without z"},
        {"huge", [](Json& l) { l[1]["x"] = 1e300; }, "value 2 (velocity): not a finite number"},
        {"not finite", [](Json& l) { l[0]["y"] = std::numeric_limits<double>::quiet_NaN(); },
         "value 1 (position): not a finite number"},
        {"bool", [](Json& l) { l[2] = 1; }, "value 3 (useGravity): expected true or false"},
        {"drag", [](Json& l) { l[4] = -0.5; }, "value 5 (drag): out of range"},
        {"skin", [](Json& l) { l[7] = -2; }, "value 8 (material index): out of range"},
        {"skin type", [](Json& l) { l[7] = 1.5; }, "value 8 (material index): expected a whole"},
        {"arcade shape", [](Json& l) { l[8].erase(0); }, "value 9 (arcade spin): expected a list"},
        {"arcade value", [](Json& l) { l[8][1] = "x"; },
         "value 9 (arcade spin): arcade spin value 2 (bSpin): expected a number"},
        {"aero value", [](Json& l) { l[9][4] = -1; },
         "value 10 (aerodynamic spin): aerodynamic spin value 5 (iterations): out of range"},
        {"state", [](Json& l) { l[21] = 4; }, "value 22 (state): no state 4"},
        {"state type", [](Json& l) { l[21] = "Stop"; }, "value 22 (state): expected a whole"},
        {"hole", [](Json& l) { l[25] = -3; }, "value 26 (holeId): out of range"},
        {"hole size", [](Json& l) { l[25] = 4294967296LL; }, "value 26 (holeId): out of range"},
        {"version", [](Json& l) { l[29] = -1; }, "value 30 (physicsVersion): out of range"},
        {"last bool", [](Json& l) { l[28] = nullptr; }, "value 29 (stayingAtGround): expected"},
    };
    BallStateBase& source = BallInFlight();
    const Json good = source.Serialize();
    BallStateBase& target = MakeBall("Remote");
    // Placed away from both the origin and the source, so a position that was applied before the
    // rejection would show.
    target.transform().SetPosition(Vector3(7, 7, 7));
    // The receiver's full status serves as the baseline; comparing all of it shows that a rejected
    // list leaves no value behind, even when the fault sits near the end.
    const Json before = target.Serialize();
    for (const Case& c : cases) {
        Json list = good;
        c.spoil(list);
        // Each case must log exactly one error, so those of the case before have to go first.
        log().Clear();
        EXPECT_FALSE(target.Deserialize(list)) << c.what;
        EXPECT_EQ(target.Serialize(), before) << c.what << ": nothing of it applied";
        ASSERT_EQ(log().errors().size(), 1u) << c.what;
        // Looks for part of the message only, which is why some of the texts in the table break
        // off early.
        EXPECT_NE(log().errors().front().find(c.message), std::string::npos)
            << c.what << ": " << log().errors().front();
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(log().errors().front().rfind("Ball status rejected: ", 0), 0u);
    }
}

TEST_F(BallRecord, TheStatusListReadsAnyKindOfNumberForAFloat) {
    BallStateBase& source = BallInFlight();
    Json list = source.Serialize();
    // A JSON writer may send 1.0 as 1, so whole numbers must pass where a float is wanted. The
    // leniency is one way: a whole number field still refuses 1.5, and a flag refuses 1.
    list[4] = 1;  // drag as an integer
    list[8] = Json::array({0, 3, 0});
    BallStateBase& target = MakeBall("Remote");
    ASSERT_TRUE(target.Deserialize(list));
    EXPECT_FLOAT_EQ(Body(target).drag(), 1.0f);
    EXPECT_FLOAT_EQ(Spin(target).bSpin, 3.0f);
}

}  // namespace

namespace {

// Every one of the thirty values, and every value of the two nested spin lists, is checked: a
// value of the wrong kind anywhere rejects the list, names its place and applies nothing.
TEST_F(BallRecord, AWrongValueAnywhereInTheListRejectsItWhole) {
    BallStateBase& source = BallInFlight();
    const Json good = source.Serialize();
    // Ties the loop limit below to the length of a real list, so the loop can neither miss a value
    // nor run past the end.
    ASSERT_EQ(good.size(), BallStatus::kCount);
    BallStateBase& target = MakeBall("Remote");
    target.transform().SetPosition(Vector3(7, 7, 7));
    const Json before = target.Serialize();
    // Clears the log at its start and not at its end, so the caller can still look at the error
    // afterwards. A fatal failure inside leaves only the lambda, and the loops go on to the next
    // place.
    const auto expectRejected = [&](const Json& list, const std::string& where) {
        log().Clear();
        EXPECT_FALSE(target.Deserialize(list)) << where;
        EXPECT_EQ(target.Serialize(), before) << where << ": nothing of it applied";
        ASSERT_EQ(log().errors().size(), 1u) << where;
        EXPECT_NE(log().errors().front().find(where), std::string::npos) << log().errors().front();
    };
    for (std::size_t i = 0; i < BallStatus::kCount; ++i) {
        Json list = good;
        // A string fits none of the thirty places, which hold vectors, flags, numbers and two
        // lists.
        list[i] = "wrong";
        // The bracket after the number keeps places apart: "value 1" alone would also be found in
        // "value 10".
        expectRejected(list, "value " + std::to_string(i + 1) + " (");
    }
    // Index 8 is the arcade spin with 3 values, index 9 the aerodynamic spin with 5. A value added
    // to either needs its count raised here.
    for (const auto& [index, count] : {std::pair<std::size_t, std::size_t>{8, 3}, {9, 5}}) {
        for (std::size_t k = 0; k < count; ++k) {
            Json list = good;
            // An empty list is the wrong kind for every nested value, the axis included, since
            // that is an object with x, y and z.
            list[index][k] = Json::array();
            expectRejected(list, "value " + std::to_string(index + 1) + " (");
            // The one message names both places: for index 9 and k = 4 it holds "value 10 (" for
            // the outer list and "spin value 5 (" for the value inside.
            EXPECT_NE(log().errors().front().find("spin value " + std::to_string(k + 1) + " ("),
                      std::string::npos)
                << log().errors().front();
        }
    }
}

}  // namespace
