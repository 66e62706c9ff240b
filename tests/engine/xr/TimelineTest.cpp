/*
 * Checks how timeline text turns into a list of steps, and what the reader says when it refuses. A
 * table of malformed texts runs through one parameterized test that compares the whole error and
 * demands an empty step list. The other tests read valid texts and look at the resulting fields,
 * including steps nested in a repeat's body. The last ones probe the nesting limit and files that
 * cannot be read. Nothing is replayed here: the tests stop at the data the reader returns, and
 * they assert an empty error before they index into the steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/xr/Timeline.h"

namespace {

using engine::xr::ReadTimeline;
using engine::xr::TimelineStep;

// One refused text. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores, or the suite will not register.
struct Malformed {
    const char* name;
    const char* text;
    const char* error;  // the whole line the reader gives
};

class TimelineRefusal : public testing::TestWithParam<Malformed> {};

// The comparison is exact, so rewording an error in the reader means changing its row here. The
// list must be empty even if earlier steps were good: in UnknownStep the first step is valid, yet
// it is dropped along with the bad second one.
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
                  "timeline step 1 (line 1): \"swing\" needs \"mph\" or \"to\", one of them"},
        Malformed{"SwingWithSpeedAndTarget", "[{\"swing\": {\"mph\": 50, \"to\": \"hole\"}}]",
                  "timeline step 1 (line 1): \"swing\" needs \"mph\" or \"to\", one of them"},
        Malformed{"SwingToTheFlag", "[{\"swing\": {\"to\": \"flag\"}}]",
                  "timeline step 1 (line 1): \"to\" must be \"hole\""},
        Malformed{"WaitForAnUnknownCue", "[{\"wait\": \"lunch\"}]",
                  "timeline step 1 (line 1): \"wait\" must be \"turn\", \"holed\", \"over\" or "
                  "\"set\""},
        Malformed{"WaitNegative", "[{\"wait\": -1}]",
                  "timeline step 1 (line 1): \"wait\" must be 0 to 3600 seconds"},
        Malformed{"WaitNotSecondsOrCue", "[{\"wait\": [1]}]",
                  "timeline step 1 (line 1): \"wait\" must be seconds or \"turn\", \"holed\", "
                  "\"over\" or \"set\""},
        Malformed{"RepeatEmpty", "[{\"repeat\": []}]",
                  "timeline step 1 (line 1): \"repeat\" must be a non-empty array of steps"},
        Malformed{"RepeatNotArray", "[{\"repeat\": {\"press\": \"One\"}}]",
                  "timeline step 1 (line 1): \"repeat\" must be a non-empty array of steps"},
        Malformed{"RepeatTimesAndUntil",
                  "[{\"repeat\": [{\"wait\": 1}], \"times\": 2, \"until\": \"over\"}]",
                  "timeline step 1 (line 1): gives both \"times\" and \"until\""},
        Malformed{"RepeatZeroTimes", "[{\"repeat\": [{\"wait\": 1}], \"times\": 0}]",
                  "timeline step 1 (line 1): \"times\" must be a whole number from 1 to 1000000"},
        Malformed{"RepeatFractionalTimes", "[{\"repeat\": [{\"wait\": 1}], \"times\": 1.5}]",
                  "timeline step 1 (line 1): \"times\" must be a whole number from 1 to 1000000"},
        Malformed{"RepeatUntilUnknown", "[{\"repeat\": [{\"wait\": 1}], \"until\": \"dawn\"}]",
                  "timeline step 1 (line 1): \"until\" must be \"turn\", \"holed\", \"over\" or "
                  "\"set\""},
        Malformed{"TimesWithoutRepeat", "[{\"press\": \"One\", \"times\": 2}]",
                  "timeline step 1 (line 1): \"times\" belongs to a \"repeat\""},
        Malformed{"TimedStepInRepeat",
                  "[{\"press\": \"One\"},\n {\"repeat\": [{\"wait\": 1}, {\"at\": 3, \"press\": "
                  "\"One\"}]}]",
                  "timeline step 2 (line 2): in \"repeat\", step 2: a step in \"repeat\" takes no "
                  "\"at\" (use \"wait\")"},
        Malformed{"FaultInANestedRepeat",
                  "[{\"repeat\": [{\"repeat\": [{\"press\": \"Eleven\"}]}]}]",
                  "timeline step 1 (line 1): in \"repeat\", step 1: in \"repeat\", step 1: unknown "
                  "button \"Eleven\""},
        Malformed{"PointAtNothing", "[{\"point\": \"\"}]",
                  "timeline step 1 (line 1): \"point\" must name an object"},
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
    // Nine steps are written but ten are read, because the axis step names two axes and is split
    // in two. Indexes from 3 onward are therefore one higher than the position in the text.
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0].kind, TimelineStep::Kind::Press);
    EXPECT_EQ(s[0].frame, 2);
    // One press can mix both kinds of button name: "One" lands in the plain mask and
    // "RIndexTrigger" in the raw one, within the same step.
    EXPECT_EQ(s[0].buttons, engine::xr::mask::One);
    EXPECT_EQ(s[0].rawButtons, engine::xr::mask::RawRIndexTrigger);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].kind, TimelineStep::Kind::Release);
    // The time is an optional that is dereferenced here, so a step read without its "at" would
    // make this line undefined rather than a plain failure.
    EXPECT_DOUBLE_EQ(*s[1].at, 0.5);
    // One written axis step per axis, both on the written step's line.
    EXPECT_EQ(s[2].kind, TimelineStep::Kind::Axis);
    EXPECT_EQ(s[3].kind, TimelineStep::Kind::Axis);
    EXPECT_EQ(s[2].line, 4);
    EXPECT_EQ(s[3].line, 4);
    EXPECT_EQ(s[4].kind, TimelineStep::Kind::Stick);
    EXPECT_TRUE(s[4].secondaryStick);
    // Exact comparison works because -1 has an exact float form, as do the swing numbers below.
    EXPECT_EQ(s[4].stick.y, -1.0f);
    EXPECT_EQ(s[5].kind, TimelineStep::Kind::Pose);
    EXPECT_EQ(s[5].node, engine::xr::Node::LeftHand);
    // For a pose this is the duration of the move in seconds, apart from the time at which it
    // starts.
    EXPECT_DOUBLE_EQ(s[5].over, 0.2);
    // The rotation is written as Euler angles in degrees and converted back by eulerAngles(), so
    // rounding calls for a tolerance.
    EXPECT_NEAR(s[5].pose.rotation.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(s[6].kind, TimelineStep::Kind::Swing);
    EXPECT_EQ(s[6].swing.mph, 113.0f);
    EXPECT_EQ(s[6].swing.attack, -2.0f);
    EXPECT_EQ(s[6].swing.path, 1.5f);
    EXPECT_EQ(s[6].swing.face, -1.0f);
    EXPECT_EQ(s[6].swing.hand, engine::xr::Node::LeftHand);
    // Steps 7 and 8 are told apart by their payload alone; their kind is not compared.
    EXPECT_EQ(s[7].controller, engine::xr::mask::LTouch);
    EXPECT_FALSE(s[8].focus);
    EXPECT_EQ(s[9].kind, TimelineStep::Kind::Recenter);
}

// The steps that play a game beside the computer: waits for seconds and for the game's cues, a
// swing to the hole, a laser pointed at a control, and repeats inside a repeat.
TEST(Timeline, ReadsTheStepsThatWaitForTheGameAndRepeat) {
    // Uses the other accepted root, an object whose "steps" member holds the array.
    const auto result = ReadTimeline(R"({"steps": [
  {"at": 4, "repeat": [
    {"repeat": [
      {"wait": "turn"}, {"press": "SecondaryIndexTrigger"}, {"wait": 0.1},
      {"swing": {"to": "hole", "attack": -2}}
    ], "until": "holed"},
    {"point": "BtnNextHole"}
  ], "until": "over"},
  {"repeat": [{"wait": 0.5}], "times": 3},
  {"repeat": [{"wait": "holed"}]}
]})");
    ASSERT_EQ(result.error, "");
    const auto& s = result.timeline.steps;
    // Only top-level steps are counted. Those inside a repeat live in its body, so the list is a
    // tree and not a flat sequence.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].kind, TimelineStep::Kind::Repeat);
    EXPECT_DOUBLE_EQ(*s[0].at, 4.0);
    EXPECT_EQ(s[0].until, engine::xr::Cue::Over);
    // The count and the cue are both optional and exclude each other: a repeat that ends on a cue
    // leaves its count unset.
    EXPECT_FALSE(s[0].times);
    ASSERT_EQ(s[0].body.size(), 2u);
    // A reference into the result, valid only while the result lives and its step lists stay
    // unchanged.
    const TimelineStep& strokes = s[0].body[0];
    EXPECT_EQ(strokes.until, engine::xr::Cue::Holed);
    ASSERT_EQ(strokes.body.size(), 4u);
    EXPECT_EQ(strokes.body[0].kind, TimelineStep::Kind::Wait);
    EXPECT_EQ(strokes.body[0].cue, engine::xr::Cue::Turn);
    // A wait holds either a cue or seconds. "turn" sets the cue, while 0.1 leaves it unset and
    // goes into the same duration field that a pose uses.
    EXPECT_FALSE(strokes.body[2].cue);
    EXPECT_DOUBLE_EQ(strokes.body[2].over, 0.1);
    // A swing to the hole needs no speed, yet it still accepts the angles, here an attack of -2.
    EXPECT_TRUE(strokes.body[3].swing.toHole);
    EXPECT_EQ(strokes.body[3].swing.attack, -2.0f);
    EXPECT_EQ(s[0].body[1].kind, TimelineStep::Kind::Point);
    EXPECT_EQ(s[0].body[1].target, "BtnNextHole");
    // Comparing an optional with 3 fails when it is unset, so this also proves that a count was
    // read.
    EXPECT_EQ(s[1].times, 3);
    EXPECT_FALSE(s[1].until);
    EXPECT_FALSE(s[2].times);
    EXPECT_FALSE(s[2].until) << "neither: for the whole run";
    EXPECT_EQ(s[2].line, 10);
}

// Repeats nest eight deep at most: a ninth is refused with the place of each repeat around it.
TEST(Timeline, RepeatsNestedTooDeepAreRefused) {
    const auto nested = [](int depth) {
        std::string text = R"({"wait": 1})";
        for (int i = 0; i < depth; ++i) {
            text = R"({"repeat": [)" + text + "]}";
        }
        return "[" + text + "]";
    };
    // The deepest nesting that is still accepted; together with the ninth level below it pins the
    // limit from both sides.
    EXPECT_EQ(ReadTimeline(nested(8)).error, "");
    // The prefix for the outermost step appears once, then one part for each of the eight repeats
    // that enclose the refused ninth. The ninth adds no part of its own, because it is the step at
    // fault.
    std::string expected = "timeline step 1 (line 1): ";
    for (int i = 0; i < 8; ++i) {
        expected += "in \"repeat\", step 1: ";
    }
    const auto refused = ReadTimeline(nested(9));
    EXPECT_EQ(refused.error, expected + "repeats nest deeper than 8");
    EXPECT_TRUE(refused.timeline.steps.empty());
}

// Opening the file is not the whole test: on some platforms a folder can be opened as a stream and
// fails only when read, so both cases must end in the same refusal.
TEST(Timeline, AMissingOrUnreadableFileIsRefusedWithItsName) {
    const auto missing = engine::xr::ReadTimelineFile("/nonexistent/steps.json");
    EXPECT_EQ(missing.error, "cannot read the timeline /nonexistent/steps.json");
    const auto folder = engine::xr::ReadTimelineFile(std::filesystem::temp_directory_path());
    // The temporary folder differs between machines, so only the fixed part of the message is
    // compared.
    EXPECT_NE(folder.error.find("cannot read the timeline"), std::string::npos);
}

}  // namespace
