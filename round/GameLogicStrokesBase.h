#pragma once

#include <memory>
#include <vector>

#include "round/GameLogicBase.h"

namespace Tarsel {

// The rules of the stroke modes: course play, the putting green and mini golf. T's score logic
// also answers the hole-by-hole questions. The members are defined in GameLogicStrokesBase.cpp,
// instantiated there for those modes' score logics.
template <class T>
class GameLogicStrokesBase : public GameLogicBase<T> {
public:
    static constexpr float kReplaceDistance = 2.0f;

    bool isNextStroke = false;

    void Initialize(std::shared_ptr<GameInfo> info) override;

    void OnStarted() override;

    void OnClubHit() override;

    void OnStopBall() override;

    void OnFinished() override;

    void RunMainAction() override;

    void _runMainAction() override;

    void GoNextStroke() override;

    void GoNextTarget() override;

    void GoTarget(int) override {}

    // From the second hole on, the honour: the players ranked by the previous hole.
    std::vector<int> GetTurnOrder() override;

    bool CanPlay(int player) override;
};

}  // namespace Tarsel
