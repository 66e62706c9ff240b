#include "shot/BallSetter.h"

#include <vector>

#include "account/ClubSelector.h"
#include "course/ColliderHelper.h"
#include "course/ConformBase.h"
#include "course/HoleFlag.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "platform/VREvents.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/BallTarget.h"
#include "shot/BallTrail.h"
#include "shot/Club.h"
#include "shot/ClubType.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Swing.h"
#include "shot/Tee.h"

namespace Tarsel {

bool BallSetter::CheckTee() const {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(transform().position(), engine::Vector3::down(), hit,
                                    engine::Mathf::Infinity, teeMask) &&
           hit.collider != nullptr && hit.collider->gameObject().CompareTag("tee");
}

void BallSetter::CheckTee(const engine::Vector3& position) {
    GolfManager* gm = GolfManager::instance();
    if (!tee || gm == nullptr) {
        return;
    }
    const bool putter = gm->clubType == ClubType::Putt || gm->clubType == ClubType::ClassicPutt;
    if (!useTee || (putter && gm->IsClassic())) {
        tee->Unset();
    } else if (!gm->IsClassic()) {
        if (gm->clubType == ClubType::Wood) {
            tee->Set(position);
        } else {
            tee->Unset();
        }
    } else if (CheckTee()) {
        tee->Set(position);
    } else {
        tee->Unset();
    }
}

void BallSetter::Initialize() {
    returned = false;
    struck = false;
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (gm->IsMainMenu()) {
        if (gm->serveZone) {
            gm->serveZone->Hide();
        }
        return;
    }
    afterStopWait = false;
    showTarget = true;
    if (gm->ball) {
        gm->ball->gameObject().SetActive(false);
        if (gm->serveZone) {
            gm->ball->transform().SetPosition(gm->serveZone->transform().position());
        }
    }
    if (tee) {
        tee->Unset();
    }
    if (gm->serveZone && !gm->IsPractice()) {
        gm->serveZone->Show();
    }
    hitMarkEnabled = gm->IsPuttingGreen();
    if (hitMark) {
        hitMark->SetActive(hitMarkEnabled);
    }
}

void BallSetter::SetHitMark() {
    if (!hitMarkEnabled || !hitMark) {
        return;
    }
    hitMark->transform().SetPosition(transform().position() +
                                     transform().forward() * kHitMarkDistance);
}

void BallSetter::SetTheBall(bool fromButton) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (gm->hole) {
        if (auto* flag = gm->hole->GetComponentInChildren<HoleFlag>()) {
            flag->RestartActiveFlags();
        }
    }
    if (!gm->OnMainAction(fromButton)) {
        return;
    }
    if (!gm->ball || !gm->ball->IsWait()) {
        return;
    }
    Club* club = gm->clubSelector ? gm->clubSelector->GetSelectedClub() : nullptr;
    if (club == nullptr) {
        club = engine::FindObjectOfType<Club>();
    }
    BallTarget* aim = club != nullptr ? club->GetComponent<BallTarget>() : nullptr;
    engine::Transform* marker = aim != nullptr ? aim->GetTarget() : nullptr;
    // The marker shows only where the ball may be served: without it there is nowhere to set it.
    if (marker == nullptr || !marker->gameObject().activeInHierarchy()) {
        return;
    }
    const engine::Vector3 target = marker->position();
    if (hitError) {
        hitError->Place(target, transform().localEulerAngles());
    }
    gm->ball->transform().SetPosition(target + engine::Vector3::up() * kHeightAboveTarget);
    gm->OnPlaceBall();
    if (gm->swing) {
        gm->swing->OnPlaceBall();
    }
    // The selected club records its face at address.
    if (club != nullptr) {
        club->OnPlaceBall();
    }
    CheckTee(target);
    onTee = tee && tee->IsSet();
    if (hitMarkEnabled && hitMark) {
        hitMark->transform().SetPosition(target);
        if (auto* conform = hitMark->GetComponent<QuadConform>()) {
            conform->Conform();
        }
    }
    showTarget = false;
    marker->gameObject().SetActive(false);
}

void BallSetter::OnTriggerPressed() {
    const Club* club = engine::FindObjectOfType<Club>();
    if (club == nullptr || !club->enabled() || afterStopWait) {
        return;
    }
    SetTheBall(false);
}

void BallSetter::Start() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    engine::Ref<BallSetter> self(this);
    VREvents::AddOnFocusAcquired([self] {
        if (BallSetter* setter = self.get()) {
            setter->OnFocusAcquired();
        }
    });
}

void BallSetter::OnFocusAcquired() {
    GolfManager* gm = GolfManager::instance();
    if (engine::Application::isEditor() || gm == nullptr || !gm->ball ||
        !gm->ball->gameObject().activeInHierarchy() || gm->ball->IsOut()) {
        return;
    }
    // Once: a second main action for one return of the headset would, in practice, set a new
    // ball over the one the first sent back to wait.
    SetTheBall(false);
}

engine::Vector3 BallSetter::GetValidPosition() const {
    GolfManager* gm = GolfManager::instance();
    const engine::Vector3 ballPosition =
        gm != nullptr && gm->ball ? gm->ball->transform().position() : lastValidPosition;
    std::vector<engine::Ref<engine::SceneObject>> points;
    for (engine::SceneObject* object :
         engine::SceneObject::FindGameObjectsWithTag(kReturnPointTag)) {
        if (object != nullptr && object->GetComponent<engine::Collider>() != nullptr) {
            points.emplace_back(object);
        }
    }
    // A course without return points leaves the ball where it is rather than at the origin.
    if (points.empty()) {
        return ballPosition;
    }
    return ColliderHelper::GetClosestPoint(points, ballPosition);
}

void BallSetter::OnLocalHit(const engine::Vector3& from) {
    struck = true;
    struckFrom = from;
    returned = false;
}

void BallSetter::PlaceServeZoneForWait(bool leftTheScene) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->IsClassic() || !gm->serveZone ||
        !(returned || (struck && leftTheScene))) {
        return;
    }
    gm->serveZone->SetPosition(returned ? lastValidPosition : struckFrom);
    // A player still standing by the spot stays where he is: the jump would only carry the club
    // in his hand through the air. One who walked off is brought back to it.
    if (gm->playerSetter) {
        engine::Vector3 away =
            gm->serveZone->transform().position() - gm->playerSetter->transform().position();
        away.y = 0.0f;
        if (away.magnitude() > kNearServeZone) {
            gm->playerSetter->SetServeZonePosition(nullptr);
        }
    }
}

void BallSetter::SetToValidPosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    lastValidPosition = GetValidPosition();
    // Only the local player's ball is set through the setter; a computer opponent sets its own.
    returned = gm->turnManager && gm->turnManager->IsLocalPlayerTurn();
    gm->ball->transform().SetPosition(lastValidPosition);
    // The flight that left the course is not drawn from the spot the ball comes back to.
    if (BallTrail* trail = gm->ball->GetComponent<BallTrail>()) {
        trail->ClearTrail();
    }
}

}  // namespace Tarsel
