#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Tarsel {

class ClubSelector;

// Turns and shifts the grip (this object, on the rig's club selector) by the player's settings;
// the shift also lengthens the lever of the head-speed estimate.
class ClubGripConfig : public engine::Component {
public:
    // Metres along the grip's forward axis, and degrees.
    float position = 0.0f;
    float angleX = 0.0f;
    float angleY = 0.0f;

    // updateOnline: the grip is the local player's own and goes to the other players.
    void SetGrip(float position, float angleX, float angleY, bool updateOnline);
};

// Holds the club's sole out of the floor: every frame after the others the transform carrying
// the clubs is pulled back along the shaft as far as the toe or heel would reach into the floor,
// with a scrape and a vibration on first contact.
class ClubOffset : public engine::Component {
public:
    int floorLayerMask = 0;
    engine::Ref<ClubSelector> clubSelector;
    // The plane (its local z = 0) the floor probes start from.
    engine::Ref<engine::Transform> referenceOrigin;
    bool isPlayerControlled = true;

    // The scrape last played: its volume and the vibration's intensity.
    float scrapeVolume = 0.0f;
    float scrapeVibration = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void Set6DOFMode() {}
    void Set3DOFMode();
    // The local position that keeps the sole point out of the floor.
    engine::Vector3 LimitLocalPosition(const engine::Vector3& point) const;
};

// A simpler floor guard probing from a list of points, each pointing along the shaft.
class ClubOffsetDetailed : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> limits;
    float clubLength = 1.0f;
    int floorLayerMask = 0;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Tarsel
