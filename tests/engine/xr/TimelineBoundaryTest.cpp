/*
 * Feeds play-area polygons to the timeline reader and replays the accepted ones through a scripted
 * runtime. The first test installs the runtime before it steps the world, because stepping is what
 * brings the timed boundary in and takes it away again. The second needs no world: it hands broken
 * polygons straight to the reader and looks for the refusal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/Timeline.h"
#include "engine/xr/XR.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::xr::ReadTimeline;

class TimelineBoundary : public testing_support::WorldTest {};

TEST_F(TimelineBoundary, ThePlayAreaIsDrawnAndClearedOnTheTimelinesClock) {
    const auto read = ReadTimeline(R"([
        {"at": 0.1, "boundary": [[-2, 0, -2], [-2, 0, 2], [2, 0, 2], [2, 0, -2]]},
        {"at": 0.2, "boundary": []}
    ])");
    ASSERT_EQ(read.error, "");
    auto& runtime =
        engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>(read.timeline));
    // At 0.02 s a step, one step is still short of 0.1 s, six steps reach 0.12 s and eleven reach
    // 0.22 s, so each check falls clear of a step's exact time.
    Step();
    EXPECT_FALSE(runtime.BoundaryConfigured());
    Step(5);
    ASSERT_TRUE(runtime.BoundaryConfigured());
    EXPECT_EQ(runtime.OuterBoundary().size(), 4u);
    // The third point as written, so the corners keep their order.
    EXPECT_EQ(runtime.OuterBoundary()[2], engine::Vector3(2, 0, 2));
    Step(5);
    // An empty array is accepted by the reader and takes the boundary away, whereas one or two
    // points are refused.
    EXPECT_FALSE(runtime.BoundaryConfigured());
}

TEST(TimelineBoundaryRead, RefusesWhatIsNoPolygon) {
    struct Case {
        const char* json;
        const char* error;
    };
    for (const Case c : {Case{R"([{"boundary": [[0, 0, 0], [1, 0, 0]]}])", "3 to 1024 points"},
                         Case{R"([{"boundary": {"x": 1}}])", "3 to 1024 points"},
                         Case{R"([{"boundary": [[0, 0], [1, 0, 0], [1, 0, 1]]}])",
                              "a boundary point must be an array of 3 numbers"},
                         Case{R"([{"boundary": [[0, 0, "a"], [1, 0, 0], [1, 0, 1]]}])",
                              "a boundary point must be a number"}}) {
        const auto read = ReadTimeline(c.json);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.json << " -> " << read.error;
        EXPECT_TRUE(read.timeline.steps.empty());
    }
    std::string many = R"([{"boundary": [)";
    // One point more than the limit of 1024. The comma goes before each point but the first, which
    // keeps the JSON valid, so the refusal can come only from the count.
    for (int i = 0; i < 1025; ++i) {
        many += std::string(i ? "," : "") + "[0, 0, 0]";
    }
    many += "]}]";
    EXPECT_NE(ReadTimeline(many).error.find("3 to 1024 points"), std::string::npos);
}

}  // namespace
