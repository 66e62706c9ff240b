#pragma once

#include "round/GameLogicBase.h"

namespace Tarsel {

// The rules of the shot-count modes: the driving range and the target-shot challenge. The members
// are defined in GameLogicShotsBase.cpp, instantiated there for those modes' score logics.
template <class T>
class GameLogicShotsBase : public GameLogicBase<T> {
public:
    void OnNextTurn() override;

    bool CanPlay(int player) override;
};

}  // namespace Tarsel
