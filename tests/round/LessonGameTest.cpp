/*
 * Plays lessons by feeding swings to the learning game and reading the log to see which inputs
 * reach its state machine. Start builds a game from lesson rows, and Swing makes one hit and
 * returns the log lines that concern the lesson. The tests compare those lines in order, so the
 * order in which the game sends its inputs is part of what they fix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/FSM.h"
#include "round/GameInfoLearning.h"
#include "round/GameLogicLearning.h"
#include "round/GolfManager.h"
#include "shot/Swing.h"
#include "tests/support/GameFixture.h"

namespace {

using Tarsel::ESMState;
using Tarsel::GameLogicLearning;
using Tarsel::SwingEval;

class LessonGame : public golftest::GameFixture {
protected:
    // Two lines go ahead of the rows, so callers write just the rows themselves. The start is
    // checked with EXPECT_TRUE because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value.
    GameLogicLearning& Start(const std::string& rows) {
        auto game = MakeGame(Tarsel::ScoreType::Learning, Tarsel::GameMode::Learning);
        static_cast<Tarsel::GameInfoLearning&>(*game).classInfo = {"Swings", "h\nh\n" + rows};
        EXPECT_TRUE(StartGame(game));
        return *gm().GetGameLogic<GameLogicLearning>();
    }
    // The evaluation has to be set before OnClubHit, which acts on it.
    std::vector<std::string> Swing(GameLogicLearning& logic, SwingEval eval) {
        log().Clear();
        gm().swing->swingEval = eval;
        logic.OnClubHit();
        std::vector<std::string> lesson;
        for (const std::string& m : log().messages()) {
            // The try count is logged as a bare number and caught by its length of one, so counts
            // from 10 upwards would not be collected.
            if (m.rfind("Input", 0) == 0 || m.rfind("Tries", 0) == 0 || m.size() == 1) {
                lesson.push_back(m);
            }
        }
        return lesson;
    }
};

// Fields are divided by '#': state, input, parameters, an unused one here, then the next state.
// The retries row leads back to its own state, while the ok row moves on.
const std::string kRetries =
    "welcome1#scene_start###lesson1_1_exercise#\n"
    "lesson1_1_exercise#player_swing_retries#(1)##lesson1_1_exercise#\n"
    "lesson1_1_exercise#player_swing_ok###lesson1_2_exercise";

TEST_F(LessonGame, NormalSwingsRefusedAsBadTryTheRetriesWithTheCountOfTries) {
    GameLogicLearning& logic = Start(kRetries);
    ASSERT_NE(logic.StateMachine(), nullptr);
    // The start of the game has already sent scene_start, which led out of welcome1.
    EXPECT_EQ(logic.StateMachine()->CurrentState(), ESMState::lesson1_1_exercise);
    for (int tries = 1; tries <= 3; ++tries) {
        const std::string n = std::to_string(tries);
        // The state has no row for player_swing_bad, so the retries input follows with the number
        // of tries. It passes and returns to the same exercise, which is why each round logs the
        // same lines with a higher count.
        EXPECT_EQ(
            Swing(logic, SwingEval::Normal),
            (std::vector<std::string>{
                "Tries: " + n,
                "Input [player_swing_bad] not found on the current state "
                "[lesson1_1_exercise] of the FSM",
                n, "Input return was boolean: True", "Input condition player_swing_retries passed",
                "Input [sequence_end] not found on the current state [lesson1_1_exercise] "
                "of the FSM",
                "Input [player_any_swing] not found on the current state "
                "[lesson1_1_exercise] of the FSM"}));
    }
}

TEST_F(LessonGame, AGoodSwingSendsOkAndAnySwingNeverBad) {
    GameLogicLearning& logic = Start(kRetries);
    const std::vector<std::string> logged = Swing(logic, SwingEval::Good);
    EXPECT_EQ(logged.front(), "Tries: 1");
    EXPECT_EQ(logged.at(1), "Input without parameters");
    for (const std::string& m : logged) {
        EXPECT_EQ(m.find("player_swing_bad"), std::string::npos) << m;
    }
    // player_any_swing is sent last, after the ok row has changed the state, so the refusal names
    // the new exercise.
    EXPECT_EQ(logged.back(),
              "Input [player_any_swing] not found on the current state "
              "[lesson1_2_exercise] of the FSM");
    EXPECT_EQ(logic.StateMachine()->CurrentState(), ESMState::lesson1_2_exercise);
}

TEST_F(LessonGame, ALessonThatCannotBeReadDoesNotStartAndTheGameGoesOn) {
    // "kick" is no known input, which makes the whole lesson unreadable.
    GameLogicLearning& logic = Start("welcome1#kick###lesson1_end");
    EXPECT_EQ(logic.StateMachine(), nullptr);
    EXPECT_TRUE(log().Contains("Lesson Swings does not start: Lesson text: field 1 [kick]"));
    // The swing is still counted, but no input is logged without a state machine.
    EXPECT_TRUE(Swing(logic, SwingEval::Normal) == std::vector<std::string>{"Tries: 1"});
    // Never finished, one shot always left.
    EXPECT_EQ(logic.ShotsLeft(), 1);
    EXPECT_FALSE(gm().GetScoreLogic()->IsFinished());
}

}  // namespace
