/*
 * Tracks which finger tips and which catchable object are inside the hand's trigger volume and
 * turns that into a grip. Each relevant enter or exit goes through Track, which updates the flags
 * and then lets UpdateCatch catch or release. Catch hangs the object on the hand and saves its
 * former parent and physics flags, which Release puts back. While the grip lasts, Update draws the
 * object towards the hand.
 */
#include "shot/CatchDetector.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace Tarsel {

namespace {

const char* Flag(bool b) {
    return b ? "True" : "False";
}

// The finger that a hand-tracking collider belongs to: -1 the thumb, 0..3 the others, -2 none.
int FingerOf(const std::string& name) {
    if (name == "Hand_Thumb3_collider") {
        return -1;
    }
    static const std::array<const char*, 4> kFingers{"Hand_Index3_collider",
                                                     "Hand_Middle3_collider", "Hand_Ring3_collider",
                                                     "Hand_Pinky3_collider"};
    for (int i = 0; i < 4; ++i) {
        if (name == kFingers[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return -2;
}

}  // namespace

void CatchDetector::OnTriggerEnter(engine::Collider& other) {
    Track(other, true);
}

void CatchDetector::OnTriggerExit(engine::Collider& other) {
    Track(other, false);
}

void CatchDetector::Track(engine::Collider& other, bool present) {
    engine::SceneObject& object = other.gameObject();
    const int finger = FingerOf(object.name());
    if (finger == -1) {
        thumbPresent = present;
        engine::Log::Info(std::string("thumb present = ") + Flag(present));
    } else if (finger >= 0) {
        otherPresent[static_cast<std::size_t>(finger)] = present;
        engine::Log::Info(object.name() + " present = " + Flag(present));
    } else {
        // Anything that is not a finger tip counts only if its layer is listed; other colliders
        // leave the grip as it was.
        const std::string layer = engine::LayerMask::LayerToName(object.layer());
        if (std::find(catchableObjects.begin(), catchableObjects.end(), layer) ==
            catchableObjects.end()) {
            return;
        }
        // A held object that gets out of the hand is let go first: forgotten while held, it
        // would stay on the hand without gravity for good.
        if (!present && IsHolding() && catchingObject.get() == &object.transform()) {
            // Release works on catchingObject, so it must run before the next statement clears it.
            Release();
        }
        catchingObject = present ? &object.transform() : nullptr;
        engine::Log::Info(std::string("object present = ") + Flag(present));
    }
    UpdateCatch();
}

// The thumb is required, plus at least two of the four other fingers; the thumb with the index
// finger alone does not hold.
bool CatchDetector::CanCatch() const {
    const auto fingers = std::count(otherPresent.begin(), otherPresent.end(), true);
    return catchingObject && thumbPresent && fingers >= 2;
}

// Holding is read from the parent link, not from a flag, so an object that other code moves to a
// new parent no longer counts as held.
bool CatchDetector::IsHolding() const {
    return catchingObject && catchingObject->parent() == &transform();
}

// Acts only when grip and holding disagree, so repeated trigger events neither catch twice nor
// overwrite the saved state with the held one.
void CatchDetector::UpdateCatch() {
    if (CanCatch()) {
        if (!IsHolding()) {
            Catch();
        }
    } else if (IsHolding()) {
        Release();
    }
}

// Needs a catchingObject, which CanCatch has confirmed. Each flag is saved before it is changed,
// since Release has no other record of it.
void CatchDetector::Catch() {
    engine::Log::Info("** CATCH");
    engine::Transform& object = *catchingObject;
    prevParent = object.parent();
    object.SetParent(&transform());
    if (engine::Rigidbody* body = object.gameObject().GetComponent<engine::Rigidbody>()) {
        prevUseGravity = body->useGravity();
        // Without this the object would fall out of the hand while it is carried.
        body->SetUseGravity(false);
        prevIsKinematic = body->isKinematic();
        body->SetIsKinematic(false);
    }
    if (engine::Collider* collider = object.gameObject().GetComponent<engine::Collider>()) {
        prevIsTrigger = collider->isTrigger();
        // As a trigger the held object no longer pushes against the hand or the things it passes.
        collider->SetIsTrigger(true);
    }
}

// Must follow a Catch of the same object, because the prev fields hold that object's values. Both
// callers check IsHolding first, which also ensures that catchingObject is set.
void CatchDetector::Release() {
    engine::Log::Info("** RELEASE");
    engine::Transform& object = *catchingObject;
    object.SetParent(prevParent.get());
    if (engine::Rigidbody* body = object.gameObject().GetComponent<engine::Rigidbody>()) {
        body->SetUseGravity(prevUseGravity);
        body->SetIsKinematic(prevIsKinematic);
    }
    if (engine::Collider* collider = object.gameObject().GetComponent<engine::Collider>()) {
        collider->SetIsTrigger(prevIsTrigger);
    }
}

void CatchDetector::Update() {
    if (!CanCatch()) {
        return;
    }
    // Covers a share of the gap per frame: at 0.2 a gap of 10 cm shrinks to 8 and then 6.4. A
    // share above 1 would overshoot the hand, hence the clamp.
    const float share = std::clamp(catchSpeed, 0.0f, 1.0f);
    const engine::Vector3 p = catchingObject->position();
    catchingObject->SetPosition(p + (transform().position() - p) * share);
}

}  // namespace Tarsel
