/*
 * Fans round events out to whichever presentation parts are wired up; each reference is tested
 * first, so a scene may leave any of them unset. Stroke and turn events go to the camera and the
 * commentary. Achievements are reached through their singleton and, for a stopped ball or a
 * finished target, only on the local player's turn. Another player's turn reaches the camera late,
 * through a delayed call.
 */
#include "round/EventManager.h"

#include <exception>

#include "competition/GolfAchievements.h"
#include "competition/TournamentInfo.h"
#include "engine/core/SceneObject.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraSM.h"
#include "presentation/SoundSM.h"
#include "presentation/SoundSettings.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/BounceSounds.h"
#include "shot/HapticsManager.h"

namespace Tarsel {

void EventManager::Achievement(Events trigger, const std::any& data) {
    if (GolfAchievements* achievements = GolfAchievements::instance()) {
        achievements->ProcessEvent(trigger, data);
    }
}

// Without a turn manager the turn counts as local, so achievements still get their events in such
// a scene.
bool EventManager::LocalTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

void EventManager::OnGameStarted() {
    if (cameraSM) {
        cameraSM->OnGameStarted();
    }
    if (soundSM) {
        soundSM->OnGameStarted();
    }
    if (settings) {
        settings->OnGameStarted();
    }
}

void EventManager::OnPlaceBall() {
    if (cameraSM) {
        cameraSM->OnPlaceBall();
    }
    if (soundSM) {
        soundSM->OnPlaceBall();
    }
}

void EventManager::OnHitBall() {
    if (haptics) {
        haptics->Vibrate();
    }
    if (cameraSM) {
        cameraSM->OnClubHit();
    }
    if (soundSM) {
        soundSM->OnClubHit();
    }
}

void EventManager::OnStopBall() {
    if (cameraSM) {
        cameraSM->OnStopBall();
    }
    if (soundSM) {
        soundSM->OnStopBall();
    }
    if (LocalTurn()) {
        Achievement(Events::OnStopBall);
    }
}

void EventManager::OnNextTurn() {
    if (soundSM) {
        soundSM->OnNextTurn();
    }
    // The commentary has heard of the turn at once; the camera is told from here only on another
    // player's turn, after kOtherTurnDelay.
    if (!LocalTurn()) {
        Invoke("_onNextTurn", kOtherTurnDelay, [this] { _onNextTurn(); });
    }
}

// cameraSM is tested when the delay ends, not when the call is scheduled, because it may have gone
// in between.
void EventManager::_onNextTurn() {
    if (cameraSM) {
        cameraSM->OnNextTurn();
    }
}

void EventManager::OnNextStroke() {
    if (cameraSM) {
        cameraSM->OnNextStroke();
    }
    if (soundSM) {
        soundSM->OnNextStroke();
    }
    if (flexible) {
        // CheckLastBallHit runs before lastBallHit is read, so the move uses whatever that call
        // leaves there.
        flexible->CheckLastBallHit();
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && gm->ball && flexible->lastBallHit) {
            flexible->lastBallHit->transform().SetPosition(gm->ball->transform().position());
        }
    }
}

void EventManager::OnFinishedTarget() {
    if (LocalTurn()) {
        Achievement(Events::OnFinishedTarget);
    }
}

void EventManager::OnGameFinished() {
    Achievement(Events::OnFinishedGame);
}

void EventManager::OnGameResult() {
    Achievement(Events::OnGameResult);
}

void EventManager::OnTournamentFinished(const TournamentInfo& info) {
    // std::any holds a copy of `info`; a reader must cast to exactly TournamentInfo to get it out.
    Achievement(Events::OnFinishedTournament, info);
}

// Only exceptions derived from std::exception stop here; anything else thrown still leaves the
// handler.
void EventManager::OnTriggerNotifierEnter(engine::SceneObject*, engine::Collider&) {
    try {
        if (soundSM) {
            soundSM->OnEntersZone();
        }
    } catch (const std::exception&) {
        // The commentary's zone failures go to the developers' switched-off log only.
    }
}

void EventManager::OnTriggerNotifierExit(engine::SceneObject*, engine::Collider&) {
    try {
        if (soundSM) {
            soundSM->OnExitsZone();
        }
    } catch (const std::exception&) {
        // Dropped like the entry's: a zone sound is not worth stopping the round for.
    }
}

void EventManager::OnBallBounces() {
    if (bounce) {
        bounce->PlaySound();
    }
}

void EventManager::OnClubSelected() {
    if (soundSM) {
        soundSM->OnClubSelected();
    }
}

void EventManager::OnGoMainMenu() {
    if (soundSM) {
        soundSM->OnGoMainMenu();
    }
}

}  // namespace Tarsel
