#pragma once

#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// The points a broadcast shot is built from.
ENGINE_ENUM(PositionReference, "Tarsel.PositionReference", ball, player, hole, previousFrom,
            firstBounce, closestFixedCamera, serveZone, currentClosestPoint, previousTo)

// One shot of the flexible camera: where it stands, where it looks, how both move over the
// shot and how the zoom changes. Copied whole into the camera when its state starts.
struct CameraShot {
    bool previousFrom = false;
    bool fixedReference = false;
    bool alwaysUpdatingRef = false;
    std::vector<PositionReference> fromReferences;
    engine::Vector3 fromOffset;
    bool movingFrom = false;
    float fromMovementDuration = 0.0f;
    float fromSmoothness = 0.0f;
    std::vector<PositionReference> endFromReferences;
    engine::Vector3 endFromOffset;
    bool offsetProportionalToDistance = false;
    bool endOffsetProportionalToDistance = false;
    bool checkFairway = false;
    float ratioOffsetDistance = 0.0f;
    bool noOut = false;
    bool previousTo = false;
    bool postLookAt = false;
    bool ballDirection = false;
    bool limitedToRotation = false;
    std::vector<PositionReference> toReferences;
    engine::Vector3 toOffset;
    bool movingTo = false;
    float toMovementDuration = 0.0f;
    float toSmoothness = 0.0f;
    std::vector<PositionReference> endToReferences;
    engine::Vector3 endToOffset;
    bool endBallDirection = false;
    float maxRotation = 0.0f;
    bool previousZoom = false;
    float initialZoom = 0.0f;
    float endZoom = 0.0f;
    float zoomChangeDuration = 0.0f;
    bool zoomRelativeToTargetDistance = false;
    bool zoomRelativeToTargetDifference = false;
    float zoomFactor = 0.0f;
    float initialAngle = 0.0f;
    float endAngle = 0.0f;
    float angleChangeTime = 0.0f;
};

}  // namespace Tarsel
