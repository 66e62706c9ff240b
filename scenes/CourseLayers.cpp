/*
 * Sets up the physics layers of the current world: Configure first names them, then turns off the
 * pairs that must not touch.
 */
#include "scenes/CourseLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Tarsel::Scenes {

void CourseLayers::Configure() {
    engine::LayerMask::SetLayerName(kWater, "Water");
    engine::LayerMask::SetLayerName(kUI, "UI");
    engine::LayerMask::SetLayerName(kBall, "Ball");
    engine::LayerMask::SetLayerName(kCup, "Cup");
    engine::LayerMask::SetLayerName(kCart, "Cart");
    // Spelt in lower case, unlike the other names; AddShadowProjector hands on exactly this
    // string.
    engine::LayerMask::SetLayerName(kTerrain, "terrain");
    engine::LayerMask::SetLayerName(kSurface, "Surface");
    engine::LayerMask::SetLayerName(kLateralHazard, "LateralHazard");
    engine::LayerMask::SetLayerName(kLineIron, "LineIron");
    engine::Physics::IgnoreLayerCollision(kBall, kSurface);
    engine::Physics::IgnoreLayerCollision(kBall, kLineIron);
    // The planner's sample balls fly through each other and the game ball.
    engine::Physics::IgnoreLayerCollision(kBall, kBall);
    engine::LayerMask::SetLayerName(kDroneLabels, "DroneLabels");
    // Goes through all 32 bits of a layer mask and skips only the layer's own pair, 29 with 29.
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != kDroneLabels) {
            engine::Physics::IgnoreLayerCollision(kDroneLabels, layer);
        }
    }
}

}  // namespace Tarsel::Scenes
