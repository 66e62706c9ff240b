/*
 * Runs putting rounds and putting practice on top of the stroke rules. OnStarted ties the logic to
 * the scene's hole manager and places ball and player, OnStopBall decides between passing the turn
 * and playing on, and OnNextTurn closes one hole and opens the next when play returns to the first
 * player. A non-zero distance in the game info switches to putts from a fixed distance, which are
 * set up again on each turn.
 */
#include "round/GameLogicPG.h"

#include "course/Hole.h"
#include "course/PGHoleManager.h"
#include "displays/PanelSetter.h"
#include "engine/core/Find.h"
#include "online/AvatarManager.h"
#include "online/BotManager.h"
#include "platform/ObjectSelector.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/RoundInventory.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/ClubType.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"

namespace Tarsel {

// Searches the scene only while no manager is held; OnStarted clears the reference to force a new
// search.
void GameLogicPG::FindHoleManager() {
    if (!holeManager) {
        holeManager = engine::FindObjectOfType<PGHoleManager>();
    }
}

engine::Transform* GameLogicPG::GetCurrentHole() {
    FindHoleManager();
    Hole* hole = holeManager ? holeManager->GetCurrentHole() : nullptr;
    return hole != nullptr ? &hole->transform() : nullptr;
}

void GameLogicPG::OnStarted() {
    holeManager = nullptr;
    FindHoleManager();
    if (holeManager) {
        holeManager->Initialize();
    }
    gm->ball->transform().SetPosition(gm->serveZone->transform().position());
    if (gm->IsPractice() && holeManager) {
        holeManager->SelectClosestHole();
    }
    GameLogicStrokesBase<ScoreLogicPG>::OnStarted();
    if (gm->groundTitle) {
        gm->groundTitle->Select(0);
    }
    RoundInventory::StartPanel(*gm, std::string(engine::EnumName(gm->clubType)));
    if (gm->playerOffset && gm->playerOffset->serveZone) {
        // Read before SetDistanceStart can move the serve zone. Each later start is measured from
        // this point, so repeated turns do not add up their offsets.
        distanceOrigin_ = gm->playerOffset->serveZone->position();
    }
    if (gameInfo->distance != 0.0f) {
        // Distance 0 means an ordinary start, where only a local player whose turn it is gets
        // placed, and only outside practice.
        SetDistanceStart();
    } else if (!gm->IsPractice() && gm->turnManager->IsLocalPlayerTurn()) {
        gm->playerSetter->SetServeZonePosition(nullptr);
        if (gm->playerSetter->panelSetter && gm->serveZone) {
            gm->playerSetter->panelSetter->SetPanel(false, gm->serveZone->transform().position());
        }
    }
    scoreLogic->numHoles = gameInfo->numHoles;
    scoreLogic->Initialize();
    gm->ballSetter->SetHitMark();
}

// The base call handles a holed ball's finished target first, and only then is the turn passed on.
// After a wrong hole the same player continues: no turn change, and isNextStroke marks another
// stroke as due.
void GameLogicPG::OnStopBall() {
    GameLogicStrokesBase<ScoreLogicPG>::OnStopBall();
    if (gm->IsPractice()) {
        return;
    }
    if (scoreLogic->currentShot.hole) {
        gm->turnManager->NextTurn();
    } else if (scoreLogic->currentShot.wrongHole) {
        isNextStroke = true;
        gm->serveZone->EnableBallPosition();
    }
}

void GameLogicPG::StartGame(StartSceneMode startMode) {
    scoreLogic->numHoles = gameInfo->numHoles;
    scoreLogic->Initialize();
    gm->clubType = ClubType::Putt;
    RoundInventory::SetClubSelected(*gm, true);
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

void GameLogicPG::GoNextStroke() {
    GameLogicStrokesBase<ScoreLogicPG>::GoNextStroke();
    // Practice has no fixed hole order, so the target is chosen anew for each stroke, even when
    // the base call returned early.
    if (gm->IsPractice() && holeManager) {
        holeManager->SelectClosestHole();
    }
}

void GameLogicPG::GoNextTarget() {
    // The base version checks this too, but its return would not stop the steps below.
    if (gm->paused) {
        return;
    }
    GameLogicStrokesBase<ScoreLogicPG>::GoNextTarget();
    TurnManager& turns = *gm->turnManager;
    // In the first turn only the first player takes the next-hole placement; the others get the
    // ready position. In later turns everyone takes the next-hole placement.
    if (!turns.IsFirstTurn() || turns.IsFirstPlayerTurn()) {
        gm->playerSetter->SetNextHolePosition(true, nullptr);
    } else {
        gm->playerSetter->SetReadyPosition(!gm->IsPractice(), nullptr);
    }
    TellNextStroke();
}

void GameLogicPG::OnNextTurn() {
    GameLogicStrokesBase<ScoreLogicPG>::OnNextTurn();
    if (gameInfo->distance != 0.0f) {
        SetDistanceStart();
    }
    TurnManager& turns = *gm->turnManager;
    if (turns.IsFirstTurn()) {
        return;
    }
    // Play is back at the first player, so the hole is over for all. The score has already moved
    // on: with n = 3, hole 2 is finished and hole 3 activated. At the end of the round n is itself
    // the hole to finish.
    if (turns.IsFirstPlayerTurn() && holeManager) {
        const int n = scoreLogic->currentHole;
        if (scoreLogic->IsFinished()) {
            holeManager->FinishHole(n);
        } else {
            holeManager->FinishHole(n - 1);
            holeManager->ActivateHole(n);
        }
    }
    gm->serveZone->EnableHolePosition();
}

// The direction is normalized to about (0.707, 0, -0.707). A distance of 3 gives 3 - 0.12 = 2.88,
// which moves the start by about 2.04 on x and -2.04 on z.
void GameLogicPG::SetDistanceStart() {
    const engine::Vector3 along = engine::Vector3(0.5f, 0.0f, -0.5f).normalized();
    const engine::Vector3 start =
        distanceOrigin_ + along * (gameInfo->distance - kDistanceStartShort);
    gm->serveZone->SetPosition(start);
    gm->ball->transform().SetPosition(start);
    gm->playerSetter->SetReadyPosition(true, nullptr);
}

void GameLogicPG::TellNextStroke() {
    const engine::Vector3 next = gm->serveZone->transform().position();
    if (gm->avatarManager) {
        gm->avatarManager->GoNextStroke(next);
    }
    if (gm->botManager) {
        gm->botManager->OnNextStroke(next);
    }
}

}  // namespace Tarsel
