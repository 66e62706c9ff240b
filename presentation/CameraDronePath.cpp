/*
 * Turns world-space waypoints into a Bezier path in the object's own space, and can recentre such
 * a path without shifting it in the world.
 */
#include "presentation/CameraDronePath.h"

#include "engine/anim/PathCreator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/BezierPath.h"
#include "round/GolfManager.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {
constexpr float kNormalsAngle = 90.0f;

void TakeXZ(engine::Transform& waypoint, const engine::Vector3& from) {
    const engine::Vector3 p = waypoint.position();
    waypoint.SetPosition(engine::Vector3(from.x, p.y, from.z));
}
}  // namespace

void CameraDronePath::CreatePath() {
    if (waypoints.empty()) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->playerSetter && waypoints[0]) {
        TakeXZ(*waypoints[0], gm->playerSetter->transform().position());
    }
    if (gm != nullptr && gm->hole && waypoints.size() > 1 && waypoints[1]) {
        TakeXZ(*waypoints[1], gm->hole->transform().position());
    }
    // Null waypoints are skipped and the rest keep their order; the points are local to this
    // object, the space CentreTransform also works in.
    std::vector<engine::Vector3> points;
    for (const auto& waypoint : waypoints) {
        if (waypoint) {
            points.push_back(transform().InverseTransformPoint(waypoint->position()));
        }
    }
    engine::BezierPath path(points, false, engine::PathSpace::XZ);
    path.controlMode = engine::ControlMode::Aligned;
    path.globalNormalsAngle = kNormalsAngle;
    if (auto* creator = GetComponent<engine::anim::PathCreator>()) {
        creator->bezierPath = path;
    }
}

void CameraDronePath::CentreTransform(engine::BezierPath& path) {
    const engine::Vector3 centre = path.bounds().center;
    // With an unrotated, unscaled object at (10, 0, 0) and a centre of (4, 0, 2), the object goes
    // to (14, 0, 2) and the local point (4, 0, 2) becomes the origin, the same world place.
    transform().SetPosition(transform().TransformPoint(centre));
    path.Translate(centre * -1.0f);
    _centered = true;
}

}  // namespace Tarsel
