#include "displays/PlayPanel.h"

#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ServeMode.h"
#include "shot/ServeZone.h"
#include "shot/Swing.h"

namespace Tarsel {

namespace {

std::string CurrentNick() {
    TurnManager* tm = TurnManager::instance();
    return tm != nullptr ? tm->GetCurrentPlayerNick() : std::string();
}

bool LocalTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

}  // namespace

void PlayPanel::Initialize() {
    visible = true;
    finalScoreShown = false;
    messageTop.clear();
    messageMain.clear();
    if (shotDetails) {
        GolfManager* gm = GolfManager::instance();
        const bool monitored = gm != nullptr && (gm->IsClassic() || gm->IsDrivingRange());
        shotDetails->gameObject().SetActive(monitored);
        if (monitored) {
            shotDetails->Initialize(true);
        }
    }
}

void PlayPanel::OnMenuStarted() {
    visible = false;
    finalScoreShown = false;
}

void PlayPanel::OnNextTurn() {
    SetTheBall(false, false);
}

void PlayPanel::OnReconnect() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsFinished()) {
        finalScoreShown = true;
    }
    UpdateScore();
}

void PlayPanel::Ready() {
    messageMain = CurrentNick() + " IS READY";
    if (shotDetails && LocalTurn()) {
        shotDetails->Initialize(true);
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball && gm->serveZone && !gm->ball->IsWait()) {
        gm->serveZone->Hide();
    }
}

void PlayPanel::SetMessageTop(const std::string& message) {
    messageTop = LocalTurn() ? message : CurrentNick() + " IS PLAYING NOW";
}

void PlayPanel::SetTheBall(bool, bool) {
    messageMain = CurrentNick() + " PLAYS NOW";
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (LocalTurn()) {
        if (gm->ball && gm->ball->IsWait()) {
            SetMessageTop("SET THE BALL");
        }
    } else if (gm->serveZone) {
        gm->serveZone->SetMode(ServeMode::OpponentTurn);
    }
}

void PlayPanel::ShowHit() {
    messageTop.clear();
    messageMain.clear();
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->serveZone) {
        gm->serveZone->Hide();
    }
}

void PlayPanel::ShowResult() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const ScoreLogicBase* score = gm->GetScoreLogic();
    const bool putt = gm->clubType == ClubType::Putt || gm->clubType == ClubType::ClassicPutt;
    const bool out = score != nullptr && (score->currentShot.outOfBounds);
    if (!putt && !out && gm->swing) {
        if (gm->swing->swingEval == SwingEval::Great) {
            messageTop = "GREAT SHOT!";
        } else if (gm->swing->swingEval == SwingEval::Good) {
            messageTop = "GOOD SHOT!";
        }
    }
    if (gm->IsFinished()) {
        finalScoreShown = true;
        return;
    }
    UpdateScore();
}

void PlayPanel::UpdateScore() {
    if (!scoreEnabled) {
        return;
    }
    if (scorePanel) {
        scorePanel->SetActive(true);
    }
    ++scoreUpdates;
}

}  // namespace Tarsel
