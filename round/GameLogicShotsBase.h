#pragma once

#include "round/GameLogicBase.h"

namespace Tarsel {

// The rules of the shot-count modes: the driving range and the target-shot challenge.
template <class T>
class GameLogicShotsBase : public GameLogicBase<T> {
public:
    void OnNextTurn() override {
        GameLogicBase<T>::OnNextTurn();
        GolfManager* gm = this->gm;
        if (gm->turnManager->IsLocalPlayerTurn()) {
            gm->playerSetter->BackToInitial();
        } else {
            gm->playerSetter->SetWaitPosition(gm->turnManager->GetLocalPlayerTurn());
        }
    }

    bool CanPlay(int player) override {
        GolfManager* gm = this->gm;
        if (gm->IsPractice()) {
            return true;
        }
        return this->IsInGame(player) &&
               this->scoreLogic->GetShotNum(player) < this->gameInfo->maxShots;
    }
};

}  // namespace Tarsel
