/*
 * Plays lessons headless from start to end, or to their refusal, and reads the outcome from the
 * logged lines. A test builds a swing timeline, may write its own lesson and resources into the
 * run's server folder, and only then calls Run with the lesson's name. Progress shows as one
 * "State after:" line per state, so a lesson that stalls lacks the later ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/HeadlessPlay.h"

namespace {

// Sets the ball with the club hand's trigger once each hole is ready and swings, `swings` times.
std::string Swings(int swings) {
    // Each swing takes 15 time units: press at 10 + 15 * i, release 0.1 later, swing 2 after the
    // press. Swings(2) thus presses at 10 and 25 and swings at 12 and 27; Swings(0) gives an empty
    // list. The release time is made by appending ".1" to the whole number's text.
    std::string timeline = "[";
    for (int i = 0; i < swings; ++i) {
        const int at = 10 + 15 * i;
        timeline += std::string(i == 0 ? "" : ",") + R"({"at": )" + std::to_string(at) +
                    R"(, "press": "SecondaryIndexTrigger"}, {"at": )" + std::to_string(at) +
                    R"(.1, "release": "SecondaryIndexTrigger"}, {"at": )" + std::to_string(at + 2) +
                    R"(, "swing": {"mph": 60, "attack": -2}})";
    }
    return timeline + "]";
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasPart(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Lessons that a test puts into the stand-in services' lesson folder before the run.
void AddLesson(apptest::HeadlessPlay& play, const std::string& name, const std::string& rows) {
    const std::filesystem::path lessons = play.folder() / "data" / "server" / "lessons";
    std::filesystem::create_directories(lessons);
    // Each row has five fields split by '#', in the order of this heading. The temporary stream
    // closes at the end of the statement, so the file is complete before Run.
    std::ofstream(lessons / (name + ".txt")) << "state#input#condition#behaviour#next\n"
                                             << name << "\n"
                                             << rows;
}

TEST(LessonPlay, TheShippedLessonDownloadedFromTheServicesPlaysToItsEndWithScriptedSwings) {
    apptest::HeadlessPlay play("lesson-first-swing", "", Swings(2));
    ASSERT_EQ(play.Run(3600, {"--lesson", "FirstSwing"}), 0);
    const auto& lines = play.lines;
    EXPECT_TRUE(Has(lines, "golf: starting the lesson FirstSwing"));
    EXPECT_TRUE(Has(lines, "Resource url welcome_voice, assets/lessons/welcome_voice.aiff"));
    // This part is short enough to match both wordings of a refusal, the one for a single resource
    // and the summary of them all.
    EXPECT_FALSE(HasPart(lines, "Lesson resource"));
    for (const char* state :
         {"State after: welcome1", "State after: lesson1_1_description",
          "State after: lesson1_1_exercise", "State after: lesson1_2_description",
          "State after: lesson1_2_exercise", "State after: lesson1_end"}) {
        EXPECT_TRUE(Has(lines, state)) << state;
    }
    EXPECT_TRUE(Has(lines, "Video finished"));
    EXPECT_TRUE(Has(lines, "Tries: 2"));
    EXPECT_FALSE(HasPart(lines, "Incorrect LUA"));
    EXPECT_FALSE(HasPart(lines, "ScoreShotLearning no recibido")) << "the lesson has its panel";
    EXPECT_GE(play.stops.size(), 2u);
}

TEST(LessonPlay, ARunawayOrExitingLessonScriptIsStoppedAndTheGameGoesOn) {
    apptest::HeadlessPlay play("lesson-runaway", "", Swings(2));
    // The first behaviour never returns and the second tries to end the process. Both rows still
    // name a next state, so the lesson can reach its end only if each failed script is dropped and
    // its row followed anyway. The two exercises each wait for a swing, hence Swings(2).
    AddLesson(play, "Runaway",
              "welcome1#scene_start#$$#while true do end#lesson1_1_exercise#\n"
              "lesson1_1_exercise#player_any_swing#$$#os.exit(1)#lesson1_2_exercise#\n"
              "lesson1_2_exercise#player_any_swing#$$#delay_seconds(0.5)#lesson1_end");
    // Had os.exit(1) worked, the exit code would be 1 rather than 0.
    ASSERT_EQ(play.Run(2600, {"--lesson", "Runaway"}), 0);
    const auto& lines = play.lines;
    EXPECT_TRUE(HasPart(lines, "lesson Runaway behaviour:1: instruction budget exceeded"));
    EXPECT_TRUE(HasPart(lines,
                        "lesson Runaway behaviour:1: attempt to index a nil value "
                        "(global 'os')"));
    EXPECT_TRUE(Has(lines, "State after: lesson1_end"));
    // The game went on: both swings were played and their balls stopped.
    EXPECT_TRUE(Has(lines, "Tries: 2"));
    EXPECT_GE(play.stops.size(), 2u);
}

TEST(LessonPlay, ALessonWithADamagedResourceDoesNotStart) {
    apptest::HeadlessPlay play("lesson-damaged", "", "[]");
    AddLesson(play, "Damaged",
              "welcome1#scene_start#$$#audio_play_imp(TeacherVoice,broken_voice)#lesson1_end");
    const std::filesystem::path server = play.folder() / "data" / "server";
    // AddLesson creates only the lessons folder, so the folder for the sound has to be made here.
    std::filesystem::create_directories(server / "assets" / "lessons");
    // The FORM and AIFF tags stand where a real file has them, but no valid chunks follow, so a
    // look at the tags alone would not find the damage.
    std::ofstream(server / "assets" / "lessons" / "broken.aiff") << "FORM....AIFFnot a sound";
    std::ofstream(server / "lessons" / "resources.json")
        << R"({"rows": [{"reference": "broken_voice", "url": "assets/lessons/broken.aiff"}]})";
    // A refused lesson is not a failed run: the program still exits with 0.
    ASSERT_EQ(play.Run(400, {"--lesson", "Damaged"}), 0);
    EXPECT_TRUE(HasPart(play.errors, "Lesson resource [broken_voice] refused:"));
    EXPECT_TRUE(
        Has(play.errors, "Lesson resources refused: broken_voice; the lesson does not start"));
    EXPECT_FALSE(Has(play.lines, "State after: welcome1"));
}

}  // namespace
