/*
 * Tests how the board behind a tee picks its publicity: a checker polls the service at a fixed
 * rhythm, and a reply naming the other banner switches the face shown. A scripted loopback server
 * gives the replies and records the requests, so the tests count polls and read the face off the
 * board's ObjectSelector. Replies arrive some time after the call, hence the waits with RunUntil
 * before a result is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/BannersChecker.h"
#include "account/DebugPublicity.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "platform/ObjectSelector.h"
#include "scenes/CourseScenery.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kGet = "/services/bannersGet.php";
constexpr const char* kSet = "/services/bannersSet.php";

// The text goes into the JSON unescaped, so it must hold no quote or backslash.
LoopbackReply Banner(const std::string& text) {
    return LoopbackReply::Json(R"({"status":"ok","msg":")" + text + R"("})");
}

class BannersCheckerTest : public golftest::GameFixture {
protected:
    // The board behind a generated hole's tee, as the hole's scene builds it.
    engine::SceneObject& Board() {
        engine::SceneObject& board =
            Scenes::AddPublicityBoard(scene(), "Hole1Publicity", engine::Vector3(-8, 0, -12));
        Step();
        return board;
    }
    ObjectSelector& Selector(engine::SceneObject& board) {
        return *board.GetComponentInChildren<ObjectSelector>();
    }
    int Shown(engine::SceneObject& board) {
        ObjectSelector& selector = Selector(board);
        // Asks about both faces, so a board showing two or none fails here; the result is 0 for
        // "fake" and 1 for "stroma".
        const bool first = BannersChecker::IsShown(selector, 0);
        const bool second = BannersChecker::IsShown(selector, 1);
        EXPECT_NE(first, second) << "exactly one face shows";
        return second ? 1 : 0;
    }
    std::size_t Polls() { return server().RequestsTo(kGet).size(); }
};

TEST_F(BannersCheckerTest, TheBannerIsAskedForOnEvery61stFixedStep) {
    server().Script(kGet, Banner("fake"));
    engine::SceneObject& board = Board();
    auto* checker = board.GetComponent<BannersChecker>();
    ASSERT_NE(checker, nullptr);
    // Building the board already ran a step, so the counter and the recorded requests start
    // afresh.
    checker->frames = 0.0f;
    server().ClearRequests();
    for (int step = 1; step <= 60; ++step) {
        checker->FixedUpdate();
    }
    // The condition stays false, so all 20 rounds are used up and a request sent too early would
    // have time to arrive.
    RunUntil([] { return false; }, 20, 0.0f);
    EXPECT_EQ(Polls(), 0u);
    checker->FixedUpdate();
    EXPECT_EQ(checker->frames, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Polls() == 1; }, 200, 0.0f));
    for (int step = 1; step <= 61; ++step) {
        checker->FixedUpdate();
    }
    ASSERT_TRUE(RunUntil([&] { return Polls() == 2; }, 200, 0.0f));

    // And through the engine's own fixed steps.
    server().ClearRequests();
    checker->frames = 0.0f;
    // 183 steps hold three periods of 61.
    Step(61 * 3);
    ASSERT_TRUE(RunUntil([&] { return Polls() == 3; }, 200, 0.0f));
    EXPECT_EQ(Polls(), 3u);
}

TEST_F(BannersCheckerTest, TheReplySwitchesOnlyToTheOtherKnownBanner) {
    struct Case {
        int shown;
        LoopbackReply reply;
        int after;
    };
    // Names must match exactly: other case or markup around a known name leaves the face alone. So
    // does a known name in an error reply or outside JSON.
    const Case cases[] = {
        {0, Banner("fake"), 0},
        {0, Banner("stroma"), 1},
        {1, Banner("fake"), 0},
        {1, Banner("stroma"), 1},
        {0, Banner("STROMA"), 0},
        {1, Banner(""), 1},
        {1, Banner("<b>fake</b>"), 1},
        {1, LoopbackReply::Json(R"({"status":"error","msg":"fake"})"), 1},
        {0, LoopbackReply::Text("stroma"), 0},
    };
    engine::SceneObject& board = Board();
    auto* checker = board.GetComponent<BannersChecker>();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        server().Script(kGet, c.reply);
        // The cases share one board, so each sets its starting face first.
        Selector(board).Select(c.shown);
        server().ClearRequests();
        checker->BannersGet();
        // One request and, for the failures, its five retries a second apart.
        RunUntil([] { return false; }, 6 * 60);
        EXPECT_GE(Polls(), 1u);
        EXPECT_EQ(Shown(board), c.after);
    }
    EXPECT_TRUE(log().Contains("Banners: unknown banner"));
}

TEST_F(BannersCheckerTest, WithoutABoardNothingIsAskedAndALaterBoardIsFound) {
    server().Script(kGet, Banner("stroma"));
    engine::SceneObject& holder = Create("Menu");
    auto& checker = holder.AddComponent<BannersChecker>();
    checker.BannersGet();
    RunUntil([] { return false; }, 20, 0.0f);
    EXPECT_EQ(Polls(), 0u);

    engine::SceneObject& first = Board();
    // The same checker, which found no board before, looks again on this call.
    checker.BannersGet();
    ASSERT_TRUE(RunUntil([&] { return Shown(first) == 1; }, 200));
    engine::Destroy(first);
    Step();

    // The next hole's board takes the place of the one gone with its scene.
    engine::SceneObject& second = Board();
    // A new board starts on face 0, so the change to 1 below has to come from the new reply.
    EXPECT_EQ(Shown(second), 0);
    checker.BannersGet();
    ASSERT_TRUE(RunUntil([&] { return Shown(second) == 1; }, 200));
}

TEST_F(BannersCheckerTest, TheDeveloperSwitchFlipsTheBannerAndTellsTheServices) {
    engine::SceneObject& board = Board();
    auto& debug = Create("DebugPublicity").AddComponent<DebugPublicity>();
    debug.SwitchPublicity();
    // The face turns at once, with no wait for the server; the request carries the name of the
    // banner now shown.
    EXPECT_EQ(Shown(board), 1);
    ASSERT_TRUE(RunUntil([&] { return server().RequestsTo(kSet).size() == 1; }, 200));
    EXPECT_EQ(server().RequestsTo(kSet)[0].Field("value"), "stroma");
    debug.SwitchPublicity();
    EXPECT_EQ(Shown(board), 0);
    ASSERT_TRUE(RunUntil([&] { return server().RequestsTo(kSet).size() == 2; }, 200));
    EXPECT_EQ(server().RequestsTo(kSet)[1].Field("value"), "fake");
}

}  // namespace
