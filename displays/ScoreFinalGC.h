#pragma once

#include <vector>

#include "displays/ScoreFinalBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

class ScoreFullGC;

// The end of a course game: the outcome, the new handicap, a player selector and the chosen
// player's front and back cards with the course totals.
class ScoreFinalGC : public ScoreFinalBase {
public:
    engine::Ref<SetTextLocalizationComponent> txtHandicap;
    engine::Ref<engine::SceneObject> objHandicap;
    engine::Ref<engine::SceneObject> playerSelectorContainer;
    std::vector<engine::Ref<engine::SceneObject>> playerButtons;
    std::vector<engine::Ref<engine::RichText>> txtPlayers;
    engine::Ref<SetTextLocalizationComponent> txtCurrentPlayer;
    engine::Ref<ScoreFullGC> frontScore;
    engine::Ref<ScoreFullGC> backScore;
    engine::Ref<engine::SceneObject> frontTotal;
    engine::Ref<engine::SceneObject> backTotal;
    engine::Ref<engine::RichText> txtTotalPar;
    engine::Ref<engine::RichText> txtTotalStroke;
    engine::Ref<engine::RichText> txtTotalGross;
    engine::Ref<engine::RichText> txtTotalNet;
    engine::Ref<engine::RichText> txtTotalStableford;
    engine::Ref<engine::RichText> txtThru;
    engine::Ref<SetTextLocalizationComponent> txtPlayAgain;

    void Open() override;
    void ShowPlayer(int id);
    void InitializePlayerSelector();
};

}  // namespace Tarsel
