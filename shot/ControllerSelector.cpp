/*
 * Switches the player's hand between a club and a pointing controller with a laser. Update casts a
 * ray against the UI layers: a hit selects the controller, a miss the club, while the main menu,
 * forceController or a missing club keep the controller. controllerMode remembers the choice, and
 * the two Select methods bring the objects into line with it and tell the avatar manager about
 * real changes. Losing focus hides the objects but leaves the mode, so regaining it has to apply
 * the mode again by force.
 */
#include "shot/ControllerSelector.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "online/AvatarManager.h"
#include "platform/VREvents.h"
#include "round/GolfManager.h"
#include "shot/BallTarget.h"

namespace Tarsel {

bool ControllerSelector::IsInteractingUI() {
    GolfManager* gm = GolfManager::instance();
    ControllerSelector* selector = gm != nullptr ? gm->controller.get() : nullptr;
    if (selector == nullptr) {
        return false;
    }
    const engine::Transform& from = selector->transform();
    // The ray has no length limit, so a panel counts however far away it is. It starts from this
    // object, whereas SelectMode prefers the controller model's transform.
    return engine::Physics::Raycast(from.position(), from.forward(), engine::Mathf::Infinity,
                                    selector->uiLayerMask);
}

void ControllerSelector::NotifyAvatar(bool changed) const {
    GolfManager* gm = GolfManager::instance();
    if (changed && gm != nullptr && gm->avatarManager) {
        gm->avatarManager->OnControllerMode(controllerMode);
    }
}

void ControllerSelector::SelectController() {
    // Compared before the flag is overwritten, so that repeated or forced calls refresh the
    // objects without another notice to the avatar.
    const bool changed = !controllerMode;
    controllerMode = true;
    NotifyAvatar(changed);
    if (controllerModel) {
        controllerModel->SetActive(true);
    }
    if (laser) {
        laser->SetActive(true);
    }
    if (club) {
        club->SetActive(false);
        // The marker lies detached on the ground: hiding the club does not hide it.
        if (const BallTarget* aim = club->GetComponentInChildren<BallTarget>(true)) {
            if (engine::Transform* marker = aim->GetTarget()) {
                marker->gameObject().SetActive(false);
            }
        }
    }
}

void ControllerSelector::SelectClub() {
    // With no club to show, the mode and the controller stay as they are.
    if (!club) {
        return;
    }
    const bool changed = controllerMode;
    controllerMode = false;
    NotifyAvatar(changed);
    if (controllerModel) {
        controllerModel->SetActive(false);
    }
    if (laser) {
        laser->SetActive(false);
    }
    club->SetActive(true);
}

void ControllerSelector::SelectMode(bool force) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsMainMenu()) {
        // The mode test avoids redoing the switch every frame; force gets past it when the objects
        // may no longer match the flag.
        if (!controllerMode || force) {
            SelectController();
        }
        return;
    }
    const engine::Transform& from = controllerModel ? controllerModel->transform() : transform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from.position(), from.forward(), hit, engine::Mathf::Infinity,
                                 uiLayerMask)) {
        if (!controllerMode || force) {
            SelectController();
        }
        if (hit.collider != nullptr && hit.collider->gameObject().CompareTag("portablePanel")) {
            // The panel carries its own drawing of the controller: the pointer shows there.
            const engine::Vector3 p = hit.collider->transform().InverseTransformPoint(hit.point);
            if (fakeController) {
                engine::Transform& fake = fakeController->transform();
                // The panel's local x and z become the drawing's x and y, scaled and mirrored: a
                // hit at x 0.1 and z 0.1 puts it at about -0.155 and -0.087. Its own z is kept.
                fake.SetLocalPosition(
                    engine::Vector3(p.x * -1.552f, p.z * -0.866f, fake.localPosition().z));
            }
            if (laser) {
                laser->SetActive(false);
            }
            if (fakeLaser) {
                fakeLaser->SetActive(true);
            }
            return;
        }
        if (laser) {
            // Needed even when the mode has not changed, because a portable panel may have
            // switched the laser off in an earlier frame.
            laser->SetActive(true);
        }
    } else if (controllerMode || force) {
        SelectClub();
    }
    if (fakeLaser) {
        fakeLaser->SetActive(false);
    }
}

void ControllerSelector::Start() {
    // Keeps a second call from registering the focus handlers twice.
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    engine::Ref<ControllerSelector> self(this);
    VREvents::AddOnFocusLost([self] {
        // The handlers hold a Ref and test it, so they do nothing once it yields no object.
        if (ControllerSelector* selector = self.get()) {
            selector->OnFocusLost();
        }
    });
    VREvents::AddOnFocusAcquired([self] {
        if (ControllerSelector* selector = self.get()) {
            selector->OnFocusAcquired();
        }
    });
}

void ControllerSelector::OnFocusLost() {
    for (const auto& shown : {controllerModel, laser, club}) {
        if (shown) {
            shown->SetActive(false);
        }
    }
}

void ControllerSelector::OnFocusAcquired() {
    SelectMode(true);
    const bool clubShown = club && club->activeSelf();
    const bool controllerShown = controllerModel && controllerModel->activeSelf();
    // SelectMode can end with nothing visible, for instance when it asks for a club that is
    // missing. The controller is then the fallback.
    if (!clubShown && !controllerShown) {
        SelectController();
    }
}

void ControllerSelector::OnEnable() {
    // Applies the remembered mode again, since OnDisable switched the laser off without changing
    // it.
    if (controllerMode || !club) {
        SelectController();
    } else {
        SelectClub();
    }
}

void ControllerSelector::OnDisable() {
    if (laser) {
        laser->SetActive(false);
    }
}

void ControllerSelector::Update() {
    // Automatic switching needs a club to switch to; otherwise the controller is selected once and
    // then left alone.
    if (!forceController && club) {
        SelectMode(false);
    } else if (!controllerMode) {
        SelectController();
    }
}

}  // namespace Tarsel
