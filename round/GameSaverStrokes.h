#pragma once

#include <optional>
#include <string>

#include "course/ObstacleClearer.h"
#include "engine/core/Find.h"
#include "round/GameSaverBase.h"
#include "round/GolfManager.h"
#include "round/SavedGameScores.h"

namespace Tarsel {

// The saver of a stroke mode (T a record with `currentHole` and the stroke scores, Logic its
// score logic): the hole being played and the scores; the game restarts at the saved hole.
template <class T, class Logic>
class GameSaverStrokes : public GameSaverBase<T> {
public:
    void RetrieveData(T& sg) override {
        GameSaverBase<T>::RetrieveData(sg);
        if (Logic* logic = CurrentLogic()) {
            sg.currentHole = logic->currentHole;
        }
        SavedGameScores::Retrieve<Logic>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
    }
    std::optional<T> ParseData(const std::string& data) override {
        std::optional<T> sg = GameSaverBase<T>::ParseData(data);
        if (sg) {
            sg->gameInfo.initialTarget = sg->currentHole;
        }
        return sg;
    }
    void ApplyData(T& sg) override {
        GameSaverBase<T>::ApplyData(sg);
        // The restored view is cleared of the scenery in the way.
        if (auto* clearer = engine::FindObjectOfType<ObstacleClearer>()) {
            clearer->CheckObstacles();
        }
        if (Logic* logic = CurrentLogic()) {
            logic->currentHole = sg.currentHole;
        }
        SavedGameScores::Apply<Logic>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
    }

private:
    static Logic* CurrentLogic() {
        GolfManager* gm = GolfManager::instance();
        return gm != nullptr ? dynamic_cast<Logic*>(gm->GetScoreLogic()) : nullptr;
    }
};

}  // namespace Tarsel
