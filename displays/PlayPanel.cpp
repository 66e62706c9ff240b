/*
 * Switches the parts of the in-round menu on and off and writes its message lines as the round
 * moves from one phase to the next. Initialize picks the shot view and game info for the score
 * type and caches the serve zone, so it has to run before the phase methods can drive them. A
 * stroke then passes through SetTheBall, Ready, ShowHit and ShowResult, which ends in
 * ShowFinalScore once the game is finished. The phases share the drone state: they leave the drone
 * view first, because DisableDrone shows buttons again that a later step may need to hide.
 */
#include "displays/PlayPanel.h"

#include "account/ClubSelector.h"
#include "core/LocalizationManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "displays/ScoreDistance.h"
#include "displays/ScoreFinalRanking.h"
#include "displays/ScoreShotBase.h"
#include "displays/ScoreShotPG.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/ObjectSelector.h"
#include "platform/PanelBase.h"
#include "platform/TriggerTimer.h"
#include "presentation/CameraDrone.h"
#include "presentation/CameraManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicPG.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ServeMode.h"
#include "shot/ServeZone.h"
#include "shot/ShotDetails.h"
#include "shot/Swing.h"

namespace Tarsel {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

std::string CurrentNick() {
    TurnManager* tm = TurnManager::instance();
    return tm != nullptr ? tm->GetCurrentPlayerNick() : std::string();
}

// Without a turn manager the turn counts as local, so the instructions still appear.
bool LocalTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

std::string Tr(std::string_view text) {
    return LocalizationManager::TranslateText(text);
}

ScoreType CurrentScoreType() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->scoreType : ScoreType::None;
}

bool IsPuttingClub(ClubType type) {
    return type == ClubType::Putt || type == ClubType::ClassicPutt;
}

}  // namespace

bool PlayPanel::ScoreEnabled() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && !gm->IsPractice();
}

// Needs practice while ScoreEnabled rules it out, so the score card and the hole selector never
// both qualify; without a manager neither does.
bool PlayPanel::HoleSelectorEnabled() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsClassic() && gm->IsPractice();
}

void PlayPanel::Initialize() {
    MenuBase::Initialize();
    GolfManager* gm = GolfManager::instance();
    const ScoreType type = CurrentScoreType();
    // The score type's number is the index into both selectors, so their entries have to follow
    // the order of the enum.
    const int index = static_cast<int>(type);
    shotView = nullptr;
    if (shotViewSelector) {
        if (const engine::Ref<engine::SceneObject> entry = shotViewSelector->Select(index)) {
            shotView = entry->GetComponentInChildren<ScoreShotBase>(true);
        }
    }
    if (shotView) {
        shotView->Initialize();
    }
    gameInfo = gameInfoSelector ? gameInfoSelector->SelectAs<PanelBase>(index) : nullptr;
    if (gameInfo) {
        gameInfo->Initialize();
    }
    // The launch monitor's details belong to the full shots of course play and the range.
    const bool monitored = type == ScoreType::Classic || type == ScoreType::Distance;
    // For other score types the monitor is hidden and not initialized here.
    Show(shotDetails, monitored);
    if (ShotDetails* monitor = Monitor(); monitor != nullptr && monitored) {
        monitor->Initialize(true);
    }
    serveZone = gm != nullptr ? gm->serveZone : nullptr;
    if (ScoreEnabled()) {
        if (PanelBase* panel = scorePanel ? scorePanel->GetComponent<PanelBase>() : nullptr) {
            panel->Initialize();
        }
    } else if (HoleSelectorEnabled()) {
        if (PanelBase* panel =
                holeSelectorPanel ? holeSelectorPanel->GetComponent<PanelBase>() : nullptr) {
            panel->Initialize();
        }
    }
    // The end-of-game menus start hidden; ShowFinalScore opens the one that fits the score type.
    for (const engine::Ref<MenuBase>& final : {finalScoreGC, finalScorePG}) {
        if (final) {
            final->gameObject().SetActive(false);
        }
    }
    activateButtonDrone(true);
    Show(buttonDroneBack, false);
    // This has to come after activateButtonDrone, which shows the flyover button together with the
    // drone button.
    Show(buttonDroneFlyover, false);
    if (gameInfo) {
        gameInfo->UpdatePanel();
    }
    if (messageTop) {
        messageTop->gameObject().SetActive(false);
    }
    CloseMessageResult();
    // Practice goes straight to setting the ball. This stays last because SetTheBall uses the shot
    // view, game info and serve zone found above.
    if (gm != nullptr && gm->IsPractice()) {
        SetTheBall(false, true);
    }
}

void PlayPanel::Open() {
    engine::Log::Info("PlayPanel > Open");
    MenuBase::Open();
    Show(cameraPlayback, true);
}

void PlayPanel::OnFront() {
    MenuBase::OnFront();
    Show(cameraPlayback, true);
}

void PlayPanel::ShowHoles(bool show) {
    // Both are hidden first, so a change of mode can't leave the wrong one standing beside the
    // right one.
    Show(scorePanel, false);
    Show(holeSelectorPanel, false);
    if (!show) {
        return;
    }
    if (ScoreEnabled()) {
        Show(scorePanel, true);
    } else if (HoleSelectorEnabled()) {
        Show(holeSelectorPanel, true);
    }
}

void PlayPanel::activateButtonDrone(bool activate) {
    GolfManager* gm = GolfManager::instance();
    // A request to show the buttons is granted only if the scene has a drone camera; a request to
    // hide them always works.
    const bool drone = activate && gm != nullptr && gm->cameraManager &&
                       gm->cameraManager->HasCamera(CameraType::Drone);
    Show(buttonDrone, drone);
    Show(buttonDroneFlyover, drone);
}

void PlayPanel::activateInventory(bool activate) {
    Show(inventory, activate);
}

void PlayPanel::SetTheBall(bool initializing, bool updateShotView) {
    // Comes first because it brings back the play panel and the drone and settings buttons if the
    // drone view was open.
    DisableDrone();
    if (message) {
        message->UpdateText("{0} PLAYS NOW", CurrentNick());
    }
    GolfManager* gm = GolfManager::instance();
    const bool local = LocalTurn();
    const bool waits = gm != nullptr && gm->ball && gm->ball->IsWait();
    if (!local) {
        // The empty text is never seen: on another player's turn SetMessageTop puts that player's
        // name and turn notice in its place. A local player whose ball isn't waiting keeps the
        // former top line.
        SetMessageTop("");
    } else if (waits) {
        SetMessageTop(Tr("SET THE BALL"));
    }
    if (updateShotView && shotView) {
        shotView->SetTheBall(initializing);
    }
    if (gm != nullptr && gm->IsPractice()) {
        activateInventory(true);
    }
    ShowHoles(true);
    Show(buttonBack, true);
    activateButtonDrone(true);
    Show(buttonSettings, true);
    if (gm != nullptr && serveZone) {
        const bool atHole = gm->ball && gm->ball->IsAtHole();
        const GameInfo* info = gm->GetGameInfo();
        // The order of these cases decides. A ball that neither waits nor lies at the hole needs
        // no zone, and another player's turn comes before the club check, so only the local player
        // is asked for a club.
        if (!waits && !atHole) {
            serveZone->Hide();
        } else if (!local) {
            serveZone->SetMode(ServeMode::OpponentTurn);
            serveZone->Hide();
        } else if (gm->clubSelector && !gm->clubSelector->clubSelected) {
            serveZone->SetMode(ServeMode::SelectAClub);
            // Replaces the SET THE BALL line written above, since a club has to be chosen first.
            SetMessageTop(Tr("SELECT A CLUB"));
        } else if (info != nullptr && info->distance > 0.0f) {
            // A game with a fixed distance shows no zone, even while the ball waits.
            serveZone->Hide();
        } else if (serveZone->serveMode != ServeMode::DropTheBall) {
            // A zone already in drop mode is left alone, so a pending drop isn't turned into an
            // ordinary ball placement.
            serveZone->SetModeSetTheBall();
        }
    }
    if (gm != nullptr && gm->IsPractice()) {
        if (shotView && shotView->shot) {
            shotView->shot->gameObject().SetActive(false);
        }
        if (gameInfo) {
            gameInfo->gameObject().SetActive(true);
        }
    }
}

void PlayPanel::OnNextTurn() {
    // The false keeps SetTheBall from resetting the shot view, which gets its own OnNextTurn call
    // instead.
    SetTheBall(false, false);
    if (shotView) {
        shotView->OnNextTurn();
    }
}

void PlayPanel::SetMessageTop(const std::string& text) {
    if (!messageTop) {
        return;
    }
    // The given text is used only on the local turn. The line is made visible either way, so
    // passing an empty string doesn't hide it.
    messageTop->SetText(LocalTurn() ? text : CurrentNick() + " " + Tr("IS PLAYING NOW"));
    messageTop->gameObject().SetActive(true);
}

void PlayPanel::DropTheBall() {
    SetMessageTop(Tr("DROP THE BALL"));
}

void PlayPanel::Ready() {
    DisableDrone();
    if (message) {
        message->UpdateText("{0} IS READY", CurrentNick());
    }
    GolfManager* gm = GolfManager::instance();
    // With the ball missing or inactive, the earlier instruction stays instead of asking for a
    // hit.
    if (gm != nullptr && gm->ball && gm->ball->gameObject().activeInHierarchy()) {
        SetMessageHitTheBall();
    }
    if (shotView) {
        shotView->Ready();
    }
    ShowHoles(true);
    Show(buttonBack, true);
    activateButtonDrone(true);
    Show(buttonSettings, true);
    // While the ball still waits to be placed, the zone stays as it was.
    if (gm != nullptr && gm->ball && !gm->ball->IsWait() && serveZone) {
        serveZone->Hide();
    }
    // The monitor is prepared again for the local player's shot only; another player's turn leaves
    // its contents alone.
    if (ShotDetails* monitor = Monitor(); monitor != nullptr && LocalTurn()) {
        monitor->Initialize(true);
    }
}

ShotDetails* PlayPanel::Monitor() const {
    return shotDetails ? shotDetails->GetComponent<ShotDetails>() : nullptr;
}

void PlayPanel::SetMessageHitTheBall() {
    if (!LocalTurn()) {
        SetMessageTop("");
        return;
    }
    std::string text = Tr("HIT THE BALL");
    GolfManager* gm = GolfManager::instance();
    // The cast gives null for any other kind of score logic, which then keeps the plain
    // instruction.
    auto* score = gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr;
    if (gm != nullptr && gm->IsClassic() && !gm->IsPractice() && score != nullptr && gm->ball) {
        const float distance = gm->ball->GetDistanceHole(false);
        // A scene without a hole answers -1: that is no distance to the hole.
        if (distance >= 0.0f && distance <= kScoreTermDistance) {
            // This is the result against par if the next stroke goes in. On a par 4 with a gross
            // of 2, n = 2 + 1 - 4 = -1 and the line reads SHOOTING FOR; a gross of 3 or 4 gives 0
            // or 1 and SAVING THE; a gross of 5 gives 2 and the plain text stays.
            const int n =
                score->GetHoleGross(score->currentHole) + 1 - score->GetHolePar(score->currentHole);
            if (n < 0) {
                text = Tr("SHOOTING FOR") + " " + ScoreLogicGC::GetScoreTerm(n);
            } else if (n <= 1) {
                text = Tr("SAVING THE") + " " + ScoreLogicGC::GetScoreTerm(n);
            }
        }
    }
    SetMessageTop(text);
}

void PlayPanel::ShowHit() {
    CloseMessageResult();
    if (shotView) {
        // Sounds are switched on before the view is deactivated; the view's own ShowHit follows
        // once the messages are cleared.
        shotView->EnableSounds(true);
        shotView->gameObject().SetActive(false);
    }
    DisableDrone();
    if (message) {
        message->SetText("");
    }
    if (messageTop) {
        messageTop->gameObject().SetActive(false);
    }
    if (shotView) {
        shotView->ShowHit();
    }
    activateInventory(false);
    if (gameInfo) {
        gameInfo->gameObject().SetActive(false);
    }
    ShowHoles(false);
    // These buttons are hidden after DisableDrone above, which would otherwise show the settings
    // and drone buttons again during the flight.
    Show(buttonBack, false);
    Show(buttonSettings, false);
    activateButtonDrone(false);
    if (serveZone) {
        serveZone->Hide();
    }
    Show(gameClock, false);
}

void PlayPanel::ShowResult() {
    DisableDrone();
    activateButtonDrone(true);
    Show(buttonSettings, true);
    if (message) {
        message->SetText("");
    }
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const ScoreLogicBase* score = gm->GetScoreLogic();
    // Praise is kept for full shots that stayed in play: putting clubs, out of bounds and out of
    // green get none, and a swing rated neither good nor great leaves the line empty.
    if (!IsPuttingClub(gm->clubType) && score != nullptr && !score->currentShot.outOfBounds &&
        !score->currentShot.outOfGreen && gm->swing && message) {
        if (gm->swing->swingEval == SwingEval::Good) {
            message->UpdateText("GOOD SHOT!");
        } else if (gm->swing->swingEval == SwingEval::Great) {
            message->UpdateText("GREAT SHOT!");
        }
    }
    const bool finished = gm->IsFinished();
    if (finished) {
        // This also clears the message, so praise for the last shot doesn't remain beside the
        // final score.
        ShowFinalScore();
    } else if (shotView) {
        shotView->ShowResult();
    }
    activateInventory(true);
    if (gameInfo) {
        gameInfo->gameObject().SetActive(true);
    }
    Show(buttonBack, true);
    Show(gameClock, true);
    // Skipped at the end of the game, because ShowHoles and UpdateScore would bring back the score
    // card that the classic final score has just hidden.
    if (!finished) {
        ShowHoles(true);
        UpdateScore();
    }
}

void PlayPanel::ShowFinalScore() {
    if (serveZone) {
        serveZone->Hide();
    }
    Show(courseMap, false);
    if (message) {
        message->SetText("");
    }
    CloseMessageResult();
    activateButtonDrone(false);
    Show(currentScore, false);
    if (shotView) {
        shotView->Hide();
    }
    MenuManager* menus = MenuManager::main();
    // Course play and the greens open a menu through the menu manager, while the other two types
    // show a table of their own. A type without a case only gets the clean-up above.
    switch (CurrentScoreType()) {
        case ScoreType::Classic:
            if (gameInfo) {
                gameInfo->UpdatePanel();
            }
            Show(scorePanel, false);
            if (menus != nullptr && finalScoreGC) {
                menus->Open(*finalScoreGC);
            }
            break;
        case ScoreType::Points:
            if (finalScoreZELK) {
                finalScoreZELK->ShowTable();
            }
            break;
        case ScoreType::Distance:
            if (finalScoreDR) {
                finalScoreDR->ShowTable();
            }
            break;
        case ScoreType::PuttingGreen:
        case ScoreType::Minigolf:
            if (menus != nullptr && finalScorePG) {
                menus->Open(*finalScorePG);
            }
            break;
        default:
            break;
    }
}

void PlayPanel::UpdateScore() {
    if (!ScoreEnabled()) {
        // Only the score card is touched here, so in practice a hole selector shown by ShowHoles
        // stays visible.
        Show(scorePanel, false);
        return;
    }
    Show(scorePanel, true);
    if (PanelBase* panel = scorePanel ? scorePanel->GetComponent<PanelBase>() : nullptr) {
        panel->UpdatePanel();
    }
}

void PlayPanel::OnStopBall() {
    if (shotView) {
        shotView->UpdateMessage();
    }
}

void PlayPanel::OnNextTarget() {
    const ScoreType type = CurrentScoreType();
    if (type != ScoreType::PuttingGreen && type != ScoreType::Minigolf) {
        return;
    }
    // The cast also gives null when there is no shot view, so that case needs no check of its own.
    if (auto* green = dynamic_cast<ScoreShotPG*>(shotView.get())) {
        green->OnNextHole();
    }
}

void PlayPanel::OnReconnect() {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    if (gm == nullptr || score == nullptr) {
        UpdateScore();
        Show(buttonBack, true);
        return;
    }
    TurnManager* tm = TurnManager::instance();
    // The widest state is tested first: a finished game, then a finished target, and only then a
    // stroke to resume. On another player's turn none of these runs, and just the score and the
    // back button are refreshed.
    if (gm->IsFinished()) {
        ShowFinalScore();
    } else if (score->IsFinishedTarget()) {
        if (messageTop) {
            messageTop->SetText("");
        }
        if (shotView) {
            shotView->ShowNextTarget();
        }
    } else if (tm != nullptr && !score->IsFinishedTarget(tm->GetCurrentTurn()) && LocalTurn()) {
        switch (gm->scoreType) {
            case ScoreType::Classic:
                gm->GoNextStroke();
                break;
            case ScoreType::PuttingGreen:
            case ScoreType::Minigolf:
                // If shots were already played on this target, play goes on with the next stroke;
                // with none played, the target is started through GoNextTarget.
                if (score->GetShotNum() != 0) {
                    gm->GoNextStroke();
                } else {
                    gm->GoNextTarget();
                }
                break;
            default:
                gm->OnMainAction(false);
                break;
        }
    }
    UpdateScore();
    Show(buttonBack, true);
}

void PlayPanel::OnMenuStarted() {
    for (const engine::Ref<MenuBase>& final : {finalScoreGC, finalScorePG}) {
        if (final) {
            final->gameObject().SetActive(false);
        }
    }
    gameObject().SetActive(false);
}

void PlayPanel::SetMessageResult(const std::string& text) {
    if (messageResultContainer) {
        // The container has to be active for ResultLine to report the text.
        messageResultContainer->gameObject().SetActive(true);
    }
    if (messageResult) {
        messageResult->UpdateText(text);
    }
}

void PlayPanel::ResetMessageResult() {
    if (messageResultContainer) {
        // The container isn't deactivated here; fires the timer's event at once and leaves the
        // closing to whatever is tied to it.
        messageResultContainer->CallEvent();
    }
}

void PlayPanel::CloseMessageResult() {
    ResetMessageResult();
}

void PlayPanel::EnableDrone(bool flyover) {
    // Leaving the drone view first lets the player switch between the free and flyover versions
    // from a known state.
    DisableDrone();
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        events->SetSelectedGameObject(nullptr);
    }
    Show(playPanel, false);
    Show(buttonSettings, false);
    Show(buttonDroneBack, true);
    // Each version hides its own button and offers the other: with flyover true, the drone button
    // shows and the flyover button doesn't.
    Show(buttonDroneFlyover, !flyover);
    Show(buttonDrone, flyover);
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->cameraManager) {
        return;
    }
    if (engine::SceneObject* drone = gm->cameraManager->GetCamera(CameraType::Drone)) {
        if (auto* camera = drone->GetComponent<CameraDrone>()) {
            // The flag is set before the manager switches the camera on, so the version is already
            // chosen when the drone view starts.
            camera->_flyOverVersion = flyover;
        }
    }
    gm->cameraManager->EnableDrone();
}

void PlayPanel::DisableDrone() {
    GolfManager* gm = GolfManager::instance();
    // Does nothing unless the drone is the selected camera, which is why the phases can call it
    // every time without disturbing the buttons.
    if (gm == nullptr || !gm->cameraManager ||
        gm->cameraManager->GetSelectedCamera() != CameraType::Drone) {
        return;
    }
    Show(playPanel, true);
    Show(buttonSettings, true);
    Show(buttonDroneBack, false);
    Show(buttonDroneFlyover, false);
    // Has the last word on both drone buttons, so the flyover button hidden just above shows again
    // when a drone camera exists.
    activateButtonDrone(true);
    gm->cameraManager->DisableDrone();
}

std::string PlayPanel::TurnLine() const {
    return message && message->HasLabel() ? message->GetText() : std::string();
}

std::string PlayPanel::TopLine() const {
    // A hidden line keeps its old text, so visibility is checked before the text is read.
    return messageTop && messageTop->gameObject().activeSelf() ? messageTop->text() : std::string();
}

std::string PlayPanel::ResultLine() const {
    return messageResultContainer && messageResultContainer->gameObject().activeSelf() &&
                   messageResult
               ? messageResult->GetText()
               : std::string();
}

}  // namespace Tarsel
