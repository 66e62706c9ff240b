#pragma once

#include "engine/core/Ref.h"
#include "platform/PanelBase.h"

namespace Tarsel {

class IScoreCurrentTable;
class ObjectSelector;
class ScoreRanking;

// The play panel's section that shows how the game stands: one current-score display per score
// type under a selector, the one of the game's score type chosen at each initialisation.
class ScorePanel : public PanelBase {
public:
    engine::Ref<ScoreRanking> ranking;
    engine::Ref<ObjectSelector> scoreSelector;
    engine::Ref<PanelBase> scoreCurrent;
    // The chosen display when it keeps per-player distance columns; else none.
    IScoreCurrentTable* distancePanel = nullptr;

    void Initialize() override;
    void UpdatePanel() override;
    void SetTheBall();
    // The shot's distance before the pin's: the pin distance of a row reads the stopped ball.
    void OnStopBall();
    void UpdateRanking();
    void ShowRanking();
};

}  // namespace Tarsel
