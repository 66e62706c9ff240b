#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BezierPath;
class Transform;
}  // namespace engine

namespace Tarsel {

class CameraDrone;

// Authoring aid of the drone's flight: lays a Bezier path over the hole, from the player to
// the hole through the waypoints, for the path component of its object. The game never calls it.
class CameraDronePath : public engine::Component {
public:
    bool closedLoop = true;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    engine::Ref<CameraDrone> cameraDrone;
    float _wpDistance = 35.0f;
    bool _centered = false;

    // The first waypoint takes the player's x and z, the second the hole's (both keep their
    // heights); the path through them is open, flat and has aligned handles.
    void CreatePath();
    // Moves the object to the middle of the path's bounds and the path's points back by as
    // much, so the path stays where it was.
    void CentreTransform(engine::BezierPath& path);
};

}  // namespace Tarsel
