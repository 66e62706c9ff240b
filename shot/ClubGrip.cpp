/*
 * Sets the grip's pose from a position and two angles, and keeps a held club from sinking into the
 * floor by sliding a transform along its local z. Both floor guards work in LateUpdate: one casts
 * rays towards the toe and heel points of the selected club, the other from a prepared list of
 * points. Both write a z of zero or less and leave x and y as they were, so the club is pulled
 * back but not pushed forward.
 */
#include "shot/ClubGrip.h"

#include <algorithm>

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "online/AvatarManager.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "shot/Club.h"

namespace Tarsel {

using engine::Vector3;

void ClubGripConfig::SetGrip(float newPosition, float newAngleX, float newAngleY,
                             bool updateOnline) {
    engine::Transform& grip = transform();
    // The roll about z is read before the rotation is overwritten, so it survives the new pitch
    // and yaw.
    const float z = grip.localEulerAngles().z;
    const engine::Quaternion turn = engine::Quaternion::Euler(newAngleX, newAngleY, z);
    grip.SetLocalRotation(turn);
    // From the hand point along the grip's own forward axis.
    grip.SetLocalPosition(turn * Vector3::forward() * newPosition);
    position = newPosition;
    angleX = newAngleX;
    angleY = newAngleY;
    GolfManager* gm = GolfManager::instance();
    if (updateOnline && gm != nullptr && gm->avatarManager) {
        gm->avatarManager->OnGripUpdated();
    }
}

void ClubOffset::Start() {
    if (isPlayerControlled && !VRController::Is6DOF()) {
        Set3DOFMode();
    }
}

void ClubOffset::Set3DOFMode() {
    transform().SetLocalPosition(Vector3::zero());
}

Vector3 ClubOffset::LimitLocalPosition(const Vector3& point) const {
    const engine::Transform& self = transform();
    const Vector3 local = self.localPosition();
    const Vector3 result(local.x, local.y, 0.0f);
    if (!referenceOrigin) {
        return result;
    }
    const float m = self.InverseTransformPoint(point).z;
    if (m <= 0.0f) {
        return result;
    }
    Vector3 onPlane = referenceOrigin->InverseTransformPoint(point);
    onPlane.z = 0.0f;
    const Vector3 origin = referenceOrigin->TransformPoint(onPlane);
    engine::RaycastHit hit;
    // m is how far ahead of this transform the point lies. The ray starts level with the point on
    // the reference plane and runs m along the shaft: floor met at 1.05 with m at 1.10 gives a z
    // of -0.05.
    if (engine::Physics::Raycast(origin, self.forward(), hit, m, floorLayerMask)) {
        return Vector3(local.x, local.y, hit.distance - m);
    }
    return result;
}

void ClubOffset::LateUpdate() {
    if (!clubSelector || !clubSelector->clubSelected) {
        return;
    }
    Club* club = clubSelector->GetSelectedClub();
    if (club == nullptr) {
        return;
    }
    engine::Transform& self = transform();
    const Vector3 local = self.localPosition();
    const float toe = club->floorTop ? LimitLocalPosition(club->floorTop->position()).z : 0.0f;
    // A club without a heel point reuses the toe's result. The deeper one wins: -0.02 and -0.05
    // give -0.05.
    const float heel =
        club->floorTopHeel ? LimitLocalPosition(club->floorTopHeel->position()).z : toe;
    const float depth = std::min(toe, heel);
    // The scrape sounds when the sole first meets the floor, not while it stays pulled back.
    if (depth < 0.0f && local.z >= 0.0f) {
        // 5 m/s gives a volume of 0.25 and a vibration of 1; from 10 m/s up they stay at 0.5 and
        // 2.
        const float s = std::min(10.0f, club->GetClubHeadSpeedFromClubEnd());
        scrapeVolume = s / 10.0f * 0.5f;
        scrapeVibration = s / 10.0f * 2.0f;
    }
    self.SetLocalPosition(Vector3(local.x, local.y, depth));
}

void ClubOffsetDetailed::Start() {
    for (const engine::Ref<engine::Transform>& limit : limits) {
        // Backs the probe off by clubLength, so that LateUpdate's ray of the same length ends
        // where the point was placed. A second run would shift it again.
        if (limit) {
            limit->SetLocalPosition(limit->localPosition() -
                                    limit->localRotation() * Vector3::forward() * clubLength);
        }
    }
}

void ClubOffsetDetailed::LateUpdate() {
    float a = 0.0f;
    for (const engine::Ref<engine::Transform>& limit : limits) {
        engine::RaycastHit hit;
        if (limit && engine::Physics::Raycast(limit->position(), limit->forward(), hit, clubLength,
                                              floorLayerMask)) {
            a = std::min(a, hit.distance - clubLength);
        }
    }
    engine::Transform& self = transform();
    const Vector3 local = self.localPosition();
    self.SetLocalPosition(Vector3(local.x, local.y, a));
}

}  // namespace Tarsel
