#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/xr/Timeline.h"

namespace {

using engine::xr::ReadTimeline;
using engine::xr::TimelineStep;

struct Malformed {
    const char* name;
    const char* text;
    const char* error;  // the whole line the reader gives
};

class TimelineRefusal : public testing::TestWithParam<Malformed> {};

TEST_P(TimelineRefusal, NamesTheLineOrStepAndKeepsNoStep) {
    const auto result = ReadTimeline(GetParam().text);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_TRUE(result.timeline.steps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Timeline, TimelineRefusal,
    testing::Values(
        Malformed{"BadJson",
                  "[\n  {\"at\": 1, \"press\": \"One\"},\n  {\"at\": 2 \"press\": \"Two\"}\n]",
                  "timeline line 3: not valid JSON"},
        Malformed{"Truncated", "[\n  {\"at\": 1,\n", "timeline line 3: not valid JSON"},
        Malformed{"UnknownStep",
                  "[\n  {\"at\": 0, \"press\": \"One\"},\n  {\"at\": 1, \"jump\": 3}\n]",
                  "timeline step 2 (line 3): unknown step \"jump\""},
        Malformed{"NegativeTime", "{\"steps\": [\n\n  {\"at\": -0.5, \"press\": \"One\"}]}",
                  "timeline step 1 (line 3): negative time -0.5"},
        Malformed{"NegativeFrame", "[{\"frame\": -2, \"press\": \"One\"}]",
                  "timeline step 1 (line 1): negative frame -2"},
        Malformed{"NegativeDuration", "[{\"pose\": {\"position\": [0, 1, 0], \"over\": -1}}]",
                  "timeline step 1 (line 1): negative time -1"},
        Malformed{"InfiniteTime", "[{\"at\": 1e999, \"press\": \"One\"}]",
                  "timeline line 1: the number 1e999 is not finite"},
        Malformed{"InfiniteSpeed", "[\n{\"swing\": {\"mph\": 1e999}}]",
                  "timeline line 2: the number 1e999 is not finite"},
        Malformed{"InfinitePosition", "[{\"pose\": {\"position\": [0, -1e999, 0]}}]",
                  "timeline line 1: the number -1e999 is not finite"},
        Malformed{"FractionalFrame", "[{\"frame\": 1.5, \"press\": \"One\"}]",
                  "timeline step 1 (line 1): \"frame\" must be a whole number"},
        Malformed{"TwoTimes", "[{\"at\": 1, \"frame\": 2, \"press\": \"One\"}]",
                  "timeline step 1 (line 1): gives both \"at\" and \"frame\""},
        Malformed{"TwoActions", "[{\"press\": \"One\", \"release\": \"One\"}]",
                  "timeline step 1 (line 1): holds two actions, \"press\" and \"release\""},
        Malformed{"UnknownButton", "[{\"press\": \"Eleven\"}]",
                  "timeline step 1 (line 1): unknown button \"Eleven\""},
        Malformed{"AxisOutOfRange", "[{\"axis\": {\"SecondaryIndexTrigger\": 1.5}}]",
                  "timeline step 1 (line 1): axis value 1.5 is outside 0 to 1"},
        Malformed{"SwingTypo", "[{\"swing\": {\"mph\": 100, \"atack\": 2}}]",
                  "timeline step 1 (line 1): \"swing\" has an unknown member \"atack\""},
        Malformed{"SwingWithoutSpeed", "[{\"swing\": {\"attack\": 2}}]",
                  "timeline step 1 (line 1): \"swing\" needs \"mph\""},
        Malformed{"StepNotObject", "[\n  3\n]",
                  "timeline step 1 (line 2): a step must be an object"},
        Malformed{"WrongRoot", "{\"stepz\": []}",
                  "timeline line 1: unknown member \"stepz\" (expected \"steps\")"},
        Malformed{"StepsNotArray", "{\"steps\": 3}",
                  "timeline line 1: the steps must be an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timeline, ReadsEveryKindOfStepWithItsTimeAndLine) {
    const auto result = ReadTimeline(R"([
  {"frame": 2, "press": ["One", "RIndexTrigger"]},
  {"at": 0.5, "release": "One"},
  {"axis": {"PrimaryIndexTrigger": 0.25, "SecondaryHandTrigger": 1}},
  {"stick": {"secondary": [0, -1]}},
  {"at": 1, "pose": {"node": "left", "position": [0.1, 1.2, 0.3], "rotation": [0, 90, 0], "over": 0.2}},
  {"at": 2, "swing": {"mph": 113, "attack": -2, "path": 1.5, "face": -1, "hand": "left"}},
  {"active": "left"},
  {"focus": false},
  {"recenter": true}
])");
    ASSERT_EQ(result.error, "");
    const auto& s = result.timeline.steps;
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0].kind, TimelineStep::Kind::Press);
    EXPECT_EQ(s[0].frame, 2);
    EXPECT_EQ(s[0].buttons, engine::xr::mask::One);
    EXPECT_EQ(s[0].rawButtons, engine::xr::mask::RawRIndexTrigger);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].kind, TimelineStep::Kind::Release);
    EXPECT_DOUBLE_EQ(*s[1].at, 0.5);
    // One written axis step per axis, both on the written step's line.
    EXPECT_EQ(s[2].kind, TimelineStep::Kind::Axis);
    EXPECT_EQ(s[3].kind, TimelineStep::Kind::Axis);
    EXPECT_EQ(s[2].line, 4);
    EXPECT_EQ(s[3].line, 4);
    EXPECT_EQ(s[4].kind, TimelineStep::Kind::Stick);
    EXPECT_TRUE(s[4].secondaryStick);
    EXPECT_EQ(s[4].stick.y, -1.0f);
    EXPECT_EQ(s[5].kind, TimelineStep::Kind::Pose);
    EXPECT_EQ(s[5].node, engine::xr::Node::LeftHand);
    EXPECT_DOUBLE_EQ(s[5].over, 0.2);
    EXPECT_NEAR(s[5].pose.rotation.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(s[6].kind, TimelineStep::Kind::Swing);
    EXPECT_EQ(s[6].swing.mph, 113.0f);
    EXPECT_EQ(s[6].swing.attack, -2.0f);
    EXPECT_EQ(s[6].swing.path, 1.5f);
    EXPECT_EQ(s[6].swing.face, -1.0f);
    EXPECT_EQ(s[6].swing.hand, engine::xr::Node::LeftHand);
    EXPECT_EQ(s[7].controller, engine::xr::mask::LTouch);
    EXPECT_FALSE(s[8].focus);
    EXPECT_EQ(s[9].kind, TimelineStep::Kind::Recenter);
}

TEST(Timeline, AMissingOrUnreadableFileIsRefusedWithItsName) {
    const auto missing = engine::xr::ReadTimelineFile("/nonexistent/steps.json");
    EXPECT_EQ(missing.error, "cannot read the timeline /nonexistent/steps.json");
    const auto folder = engine::xr::ReadTimelineFile(std::filesystem::temp_directory_path());
    EXPECT_NE(folder.error.find("cannot read the timeline"), std::string::npos);
}

}  // namespace
