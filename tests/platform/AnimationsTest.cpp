/*
 * Runs the animation components on a simulated clock and checks where they stand after a chosen
 * number of frames. The fixtures add a component to a fresh object, set its public fields, then
 * advance the world with Step, whose second argument is the length of a frame in seconds. Some
 * animations must depend on elapsed time and others on the number of frames, so the tests vary the
 * frame length to tell the two apart. Exact comparisons are used where an animation has to land on
 * its target, and tolerances where it is caught on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "platform/EaseAnimationBase.h"
#include "platform/FreeAnimations.h"
#include "platform/NumberAnimation.h"
#include "platform/TextGlowAnimation.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class AnimationsTest : public testing_support::WorldTest {
protected:
    // Frames until the animation stops playing, in seconds.
    float Duration(EaseAnimationBase& animation, float fps) {
        // The cap keeps an animation that never finishes from hanging the run: the loop then
        // returns 100000 / fps, far outside what a caller accepts. Frames are counted after Play,
        // so the result covers only the play itself.
        int frames = 0;
        animation.Play();
        while (animation.playing && frames < 100000) {
            Step(1, 1.0f / fps);
            ++frames;
        }
        return static_cast<float>(frames) / fps;
    }
};

TEST_F(AnimationsTest, AnEasedPlayLastsTheSameAtSixtyAndNinetyFramesAndHalfAsLongTwiceAsFast) {
    struct Case {
        float speed;
        float fps;
        float seconds;
    };
    // With the defaults a play takes about 2.5 s; the frame rate changes it by a frame at most.
    const Case cases[] = {
        {1.0f, 60.0f, 2.5f}, {1.0f, 90.0f, 2.5f}, {2.0f, 60.0f, 1.25f}, {2.0f, 90.0f, 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " at " << c.fps);
        auto& animation = Create("Move").AddComponent<TransformAnimation>();
        animation.speed = c.speed;
        animation.endPosition = engine::Vector3(1.0f, 2.0f, 3.0f);
        int finished = 0;
        animation.onFinish = [&] { ++finished; };
        const float seconds = Duration(animation, c.fps);
        // The margin scales with the expected time: 0.375 s either side of 2.5 s, and 0.1875 s
        // either side of 1.25 s.
        EXPECT_NEAR(seconds, c.seconds, 0.15f * c.seconds);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(animation.enabled());
        EXPECT_EQ(animation.transform().position(), animation.endPosition) << "exactly";
        Step(10, 1.0f / c.fps);
        EXPECT_EQ(finished, 1) << "once per play";
        // onFinish holds a reference to this iteration's counter, so the object is destroyed and a
        // frame run while that counter still exists, before the next case creates its own.
        engine::Destroy(animation.gameObject());
        Step();
    }
}

TEST_F(AnimationsTest, WithoutAFloorOnTheRateAPlayNeverLeavesItsStart) {
    auto& animation = Create("Stuck").AddComponent<TransformAnimation>();
    // minInc is the lower bound on the rate. With it at zero t cannot leave 0, so 600 frames of
    // 1/60 s, or 10 s against the usual 2.5 s, still leave the animation playing at its start.
    animation.minInc = 0.0f;
    animation.Play();
    Step(600, 1.0f / 60.0f);
    EXPECT_TRUE(animation.playing);
    EXPECT_FLOAT_EQ(animation.t, 0.0f);
}

TEST_F(AnimationsTest, SwingingAQuarterTurnAboutAPointInFrontMovesAndTurnsTheObject) {
    engine::SceneObject& bot = Create("Bot");
    auto& swing = bot.AddComponent<RotateAroundAnimation>();
    swing.point = engine::Vector3(0.0f, 0.0f, 1.0f);
    swing.axis = engine::Vector3(0.0f, 1.0f, 0.0f);
    swing.angle = 90.0f;
    Duration(swing, 72.0f);
    // The object starts at the origin, so its offset from the point is (0, 0, -1). A 90 degree
    // turn about +y carries that to (-1, 0, 0), and adding the point back gives (-1, 0, 1). The
    // object's own yaw turns by the same 90 degrees.
    const engine::Vector3 at = bot.transform().position();
    EXPECT_NEAR(at.x, -1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 1.0f, 1e-4f);
    EXPECT_NEAR(bot.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(swing.playing);
}

TEST_F(AnimationsTest, ACountStopsExactlyAtItsTargetAndPadsItsDigits) {
    engine::SceneObject& object = Create("Bucks");
    auto& label = object.AddComponent<engine::RichText>("");
    auto& count = object.AddComponent<NumberAnimation>();
    // The label was created empty; the first frame is what makes the component write its starting
    // 0.
    Step();
    EXPECT_EQ(label.text(), "<mspace=0.4em>0</mspace>");
    count.SetValue(500, true);
    int frames = 0;
    while (count.current != 500.0f && frames < 100) {
        Step(1, 1.0f / 72.0f);
        ++frames;
        // Checked on each frame rather than at the end, so a count that overshoots and then snaps
        // back to 500 fails too.
        EXPECT_LE(count.current, 500.0f);
    }
    EXPECT_LT(frames, 10);
    EXPECT_EQ(label.text(), "<mspace=0.4em>500</mspace>");
    count.SetValue(500, true);
    EXPECT_EQ(count.mult, 1) << "the same value changes nothing";
    count.numDigits = 3;
    // Passing false applies the value within the call: the padded text is read with no Step in
    // between.
    count.SetValue(7, false);
    EXPECT_EQ(label.text(), "<mspace=0.4em>007</mspace>");
    count.SetValue(2, true);
    Step(5, 1.0f / 90.0f);
    EXPECT_EQ(count.current, 2.0f) << "down as exactly";

    // On a plain Text the digits are written bare, without the mspace tag that the RichText label
    // gets.
    engine::SceneObject& plain = Create("Fees");
    auto& text = plain.AddComponent<engine::Text>("");
    auto& fees = plain.AddComponent<NumberAnimation>();
    fees.numDigits = 2;
    Step();
    fees.SetValue(5, false);
    EXPECT_EQ(text.text(), "05");
}

}  // namespace

namespace {

using namespace Tarsel;

class FreeAnimationsTest : public testing_support::WorldTest {};

TEST_F(FreeAnimationsTest, ADelayedSmashHidesTheObjectThenPopsItInOverItsTime) {
    engine::SceneObject& object = Create("Achievement");
    auto& smash = object.AddComponent<SmashAnimation>();
    smash.delayTime = 0.5f;
    Step(1, 0.1f);
    smash.Play();
    EXPECT_FALSE(object.activeSelf());
    // Four frames make 0.4 s of the 0.5 s delay, so the object is still hidden; the fifth
    // completes the delay and shows it.
    Step(4, 0.1f);
    EXPECT_FALSE(object.activeSelf());
    Step(1, 0.1f);
    EXPECT_TRUE(object.activeSelf());
    Step(5, 0.1f);
    EXPECT_NEAR(object.transform().localScale().x, 1.5f, 0.11f);
    // Ten more frames run well past the end of the pop, where the scale has to equal endScale
    // exactly and stay there.
    Step(10, 0.1f);
    EXPECT_EQ(object.transform().localScale(), smash.endScale);
}

TEST_F(FreeAnimationsTest, ColourCyclesBlendBetweenNeighboursAndOneColourStays) {
    struct Case {
        std::vector<engine::Color> colors;
        int frames;
        engine::Color shown;
    };
    const engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    // Each frame advances the blend by speed times frame time, 2 * 0.25 = 0.5 of the way to the
    // next colour. One frame is therefore an even mix, two reach blue, and four make two whole
    // blends, which wraps a list of two back to red. A list of one has no neighbour and must stay
    // as it is.
    const Case cases[] = {
        {{red}, 7, red},
        {{red, blue}, 1, engine::Color(0.5f, 0, 0.5f, 1)},
        {{red, blue}, 2, blue},
        {{red, blue}, 4, red},  // back to the first colour after a whole second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colors.size() << " colours, " << c.frames);
        engine::SceneObject& object = Create("Glow");
        auto& animation = object.AddComponent<ColorAnimation>();
        animation.image = &object.AddComponent<engine::Image>();
        animation.colors = c.colors;
        animation.speed = 2.0f;
        Step(c.frames, 0.25f);
        const engine::Color got = animation.image->color();
        EXPECT_NEAR(got.r, c.shown.r, 1e-4f);
        EXPECT_NEAR(got.b, c.shown.b, 1e-4f);
        engine::Destroy(object);
        // A frame of zero length lets the destruction go through without advancing any animation.
        Step(1, 0.0f);
    }
}

TEST_F(FreeAnimationsTest, SpinsAndSwingsStepByFrameNotByTime) {
    engine::SceneObject& object = Create("Flag");
    auto& spin = object.AddComponent<RotateAnimation>();
    spin.speed = 2.0f;
    engine::SceneObject& buoy = Create("Buoy");
    auto& swing = buoy.AddComponent<SineAnimation>();
    swing.endPos = engine::Vector3(0, 2, 0);
    swing.speed = 0.5f;
    // Both rates must give the same result from ten frames: 10 * 2 = 20 degrees of spin, and a
    // swing phase of 10 * 0.5 = 5. The height is (sin(5) + 1) / 2 of the way to y = 2, which is
    // sin(5) + 1. Angle and phase are reset first so that the second rate starts level with the
    // first.
    for (float delta : {1.0f / 60.0f, 1.0f / 90.0f}) {
        spin.currentAngle = 0.0f;
        swing.t = 0.0f;
        Step(10, delta);
        EXPECT_NEAR(object.transform().localEulerAngles().y, 20.0f, 1e-3f);
        EXPECT_NEAR(buoy.transform().localPosition().y, std::sin(5.0f) + 1.0f, 1e-4f);
    }
}

}  // namespace

namespace {

using namespace Tarsel;

class TextGlowTest : public testing_support::WorldTest {};

TEST_F(TextGlowTest, GreySpreadsCornerByCornerPausesAndWhiteSpreadsBack) {
    engine::SceneObject& object = Create("Title");
    auto& label = object.AddComponent<engine::RichText>("PLAY");
    auto& glow = object.AddComponent<TextGlowAnimation>();
    // A frame of zero length lets the component switch the vertex gradient on without using up any
    // of the glow's first interval.
    Step(1, 0.0f);
    EXPECT_TRUE(label.enableVertexGradient);
    // Grey corners after each step (TL, TR, BL, BR), ten steps a cycle.
    const char* expected[] = {"GWWW", "GGWW", "GGGW", "GGGG", "GGGG", "WGGG",
                              "WWGG", "WWWG", "WWWW", "WWWW", "GWWW"};
    // The eleventh entry repeats the first, which shows that the cycle starts again after the
    // pause on white.
    for (const char* corners : expected) {
        SCOPED_TRACE(corners);
        Step(1, 0.2f);
        const auto& g = label.colorGradient;
        std::string got;
        for (const auto* c : {&g.topLeft, &g.topRight, &g.bottomLeft, &g.bottomRight}) {
            // Only a red channel of exactly 0.5 counts as grey; any other value is read as white.
            got += c->r == 0.5f ? 'G' : 'W';
        }
        EXPECT_EQ(got, corners);
    }

    // Pure red matches neither of the two colours the glow looks for, so a direct call to Glow
    // must leave the corners alone.
    label.colorGradient = {engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 1),
                           engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 1)};
    const bool inv = glow.inv;
    glow.Glow();
    EXPECT_NE(glow.inv, inv) << "neither white nor grey: only the direction flips";
    EXPECT_EQ(label.colorGradient.topLeft, engine::Color(1, 0, 0, 1));
    // An empty initialiser restores the default gradient, whose corners are white, so any grey
    // seen later would come from the glow running on a disabled object.
    label.colorGradient = {};
    glow.inv = false;
    object.SetActive(false);
    Step(5, 0.2f);
    EXPECT_EQ(label.colorGradient.topLeft, engine::Color::white()) << "stopped while disabled";
}

}  // namespace
