#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "scenes/ScorePanels.h"
#include "tests/support/CourseGame.h"
#include "tests/support/GameFixture.h"

namespace displaystest {

using Hole = golftest::CourseHole;

// A course game with its score logic built as a game start builds them, records filled by hand,
// and the play panel's score displays built by the game's own scene builder.
class CourseCardTest : public golftest::GameFixture {
protected:
    static constexpr int kSeats = 4;

    void SetUp() override {
        golftest::GameFixture::SetUp();
        engine::SceneObject& panel = Create("PlayPanel");
        panels_ = Tarsel::Scenes::BuildScorePanels(panel, kSeats);
    }

    Tarsel::ScoreLogicGC& Course(int players, const std::vector<Hole>& holes,
                                 Tarsel::ScoringMode variant = Tarsel::ScoringMode::Medal,
                                 int bots = 0,
                                 Tarsel::GameMode mode = Tarsel::GameMode::Competition,
                                 Tarsel::HoleSet holeSet = Tarsel::HoleSet::All) {
        game_ = golftest::MakeCourseGame(MakeGame(Tarsel::ScoreType::Classic, mode), players, holes,
                                         variant);
        game_->numBots = bots;
        game_->holeSet = holeSet;
        for (std::size_t h = 0; h < game_->holesInfo.size(); ++h) {
            game_->holesInfo[h].pinPosition = static_cast<int>(h % 3) + 1;
        }
        return golftest::StartCourseScoring(gm(), game_);
    }
    // Gross strokes of every player on one hole, which becomes the hole in play; a player with
    // strokes and `holed` has completed it.
    static void Play(Tarsel::ScoreLogicGC& score, int hole, const std::vector<int>& gross,
                     bool holed = true) {
        for (int p = 0; p < static_cast<int>(gross.size()); ++p) {
            const int strokes = gross[static_cast<std::size_t>(p)];
            score.SetShotNumHole(hole, p, strokes);
            if (strokes > 0 && holed) {
                score.GetPlayerScore(p)->holesDone = hole + 1;
            }
        }
        score.currentHole = hole;
    }

    // A shot game of `type` (target shots, driving range) with its score logic built as a game
    // start builds it.
    template <class Logic>
    Logic& StartShots(Tarsel::ScoreType type, Tarsel::GameMode mode, int players) {
        game_ = MakeGame(type, mode);
        game_->numPlayers = players;
        gm().gameLogic = Tarsel::GameLogicFactory::CreateGameLogic(type);
        gm().gameLogic->Initialize(game_);
        gm().mainMenu = false;
        gm().gameMode = mode;
        gm().scoreType = type;
        auto& score = *gm().template GetScoreLogic<Logic>();
        score.Initialize();
        return score;
    }

    std::shared_ptr<Tarsel::GameInfo> game_;
    Tarsel::Scenes::ScorePanels panels_;
};

}  // namespace displaystest
