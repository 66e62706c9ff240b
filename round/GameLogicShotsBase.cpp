/*
 * Supplies the turn change and the right to play for modes where each player has a fixed number of
 * shots. Both build on GameLogicBase and read the turn manager, score logic and game info it works
 * with.
 */
#include "round/GameLogicShotsBase.h"

#include "account/StoreManager.h"
#include "competition/TournamentRewards.h"
#include "course/CourseMap.h"
#include "displays/PlayPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "online/AvatarBalls.h"
#include "online/BallDummy.h"
#include "online/BotManager.h"
#include "platform/MenuManager.h"
#include "presentation/CameraManager.h"
#include "round/EventManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicBase.h"
#include "round/GameRequirements.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/RoundGuard.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/DDAManager.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Tee.h"
#include "social/EventsDB.h"

namespace Tarsel {

// The local player returns to the initial place on their own turn; otherwise they are moved to a
// waiting place chosen by their turn number.
template <class T>
void GameLogicShotsBase<T>::OnNextTurn() {
    GameLogicBase<T>::OnNextTurn();
    GolfManager* gm = this->gm;
    if (gm->turnManager->IsLocalPlayerTurn()) {
        gm->playerSetter->BackToInitial();
    } else {
        gm->playerSetter->SetWaitPosition(gm->turnManager->GetLocalPlayerTurn());
    }
}

// Practice has no limit. With maxShots 5, a player in the game may play after 4 shots but not
// after 5.
template <class T>
bool GameLogicShotsBase<T>::CanPlay(int player) {
    GolfManager* gm = this->gm;
    if (gm->IsPractice()) {
        return true;
    }
    return this->IsInGame(player) &&
           this->scoreLogic->GetShotNum(player) < this->gameInfo->maxShots;
}

// The shot-count modes' score logics.
template class GameLogicShotsBase<ScoreLogicDR>;
// The definitions live in this source file, so a score logic not instantiated here would fail to
// link.
template class GameLogicShotsBase<ScoreLogicZELK>;

}  // namespace Tarsel
