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
#include "tests/support/GameFixture.h"

namespace displaystest {

struct Hole {
    int par;
    int strokeIndex;
};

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
        using namespace Tarsel;
        game_ = MakeGame(ScoreType::Classic, mode);
        game_->numPlayers = players;
        game_->numBots = bots;
        game_->numHoles = static_cast<int>(holes.size());
        game_->scoringVariant = static_cast<int>(variant);
        game_->holeSet = holeSet;
        game_->holesInfo.clear();
        for (std::size_t h = 0; h < holes.size(); ++h) {
            HolesInfo info;
            info.holeNum = static_cast<int>(h) + 1;
            info.name = "Hole " + std::to_string(h + 1);
            info.par = holes[h].par;
            info.handicap = holes[h].strokeIndex;
            info.pinPosition = static_cast<int>(h % 3) + 1;
            game_->holesInfo.push_back(info);
        }
        gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Classic);
        gm().gameLogic->Initialize(game_);
        gm().mainMenu = false;
        gm().gameMode = mode;
        gm().scoreType = ScoreType::Classic;
        ScoreLogicGC& score = *gm().GetScoreLogic<ScoreLogicGC>();
        score.holeSet = holeSet;
        score.SetCourseInfo(game_->holesInfo);
        score.Initialize();
        return score;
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

    std::shared_ptr<Tarsel::GameInfo> game_;
    Tarsel::Scenes::ScorePanels panels_;
};

}  // namespace displaystest
