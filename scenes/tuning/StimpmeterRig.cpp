/*
 * Sets up a scene for measuring how far a ball rolls: a flat green, a ramp leading down to it, a
 * strip of rough with grass alongside, and a ball waiting above the ramp's high end. The roll runs
 * along +x, with the ramp's foot near x = 0. The ground comes first, then the ball, and last the
 * Stimpmeter, which is given the ball, the green's collider, a text for the distance and the start
 * position.
 */
#include "scenes/tuning/StimpmeterRig.h"

#include <cmath>

#include "course/GrassGenerator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "scenes/BallAssembly.h"
#include "scenes/CourseGround.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/tuning/Stimpmeter.h"

namespace Tarsel::Scenes {

namespace {

// A stimpmeter's groove: 20 degrees, the ball let go 76 cm up the bar.
constexpr float kRampDegrees = 20.0f;
constexpr float kRampLength = 0.76f;

}  // namespace

Stimpmeter& BuildStimpmeterRig(engine::Scene& scene) {
    CourseLayers::Configure();
    CourseGround ground(&scene);
    // Green and fringe are each laid twice in the same place, once on the terrain layer and once
    // on the surface layer with its own tag. Only this slab is kept, for the meter's collider.
    engine::SceneObject& green = ground.Slab("StimpGreen", "terrain", CourseLayers::kTerrain,
                                             engine::Vector3(10.0f, -0.05f, 0.0f),
                                             engine::Vector3(24.0f, 0.1f, 4.0f), false);
    ground.Slab("StimpGreenSurface", "green", CourseLayers::kSurface,
                engine::Vector3(10.0f, -0.05f, 0.0f), engine::Vector3(24.0f, 0.1f, 4.0f), false);
    // In radians, about 0.349, which gives a rise of about 0.26 and a run of about 0.714.
    const float a = kRampDegrees * 3.14159265f / 180.0f;
    const float rise = kRampLength * std::sin(a);
    const float run = kRampLength * std::cos(a);
    // The centre is lowered by half the slab's 0.1 thickness, so that its top face, not its
    // middle, follows the slope down to the green at y = 0.
    engine::SceneObject& ramp = ground.Slab("StimpRamp", "terrain", CourseLayers::kTerrain,
                                            engine::Vector3(-run / 2, rise / 2 - 0.05f, 0.0f),
                                            engine::Vector3(kRampLength, 0.1f, 0.2f), false);
    // Down towards +x.
    ramp.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, -kRampDegrees));

    // A strip of rough along the green, with tufts of grass scattered on it.
    ground.Slab("StimpFringe", "terrain", CourseLayers::kTerrain,
                engine::Vector3(10.0f, -0.05f, 4.0f), engine::Vector3(24.0f, 0.1f, 4.0f), false);
    ground.Slab("StimpFringeSurface", "rough3", CourseLayers::kSurface,
                engine::Vector3(10.0f, -0.05f, 4.0f), engine::Vector3(24.0f, 0.1f, 4.0f), false);
    engine::SceneObject& tuft = scene.CreateTemplate("GrassTuft");
    tuft.AddComponent<engine::SpriteRenderer>();
    engine::SceneObject& grass = scene.CreateObject("GrassGenerator");
    grass.transform().SetPosition(engine::Vector3(10.0f, 1.0f, 4.0f));
    // The generator's plane is 10 x 10: the strip is 24 x 4.
    grass.transform().SetLocalScale(engine::Vector3(2.4f, 1.0f, 0.4f));
    auto& generator = grass.AddComponent<GrassGenerator>();
    generator.parentObject = &scene.CreateObject("Grass").transform();
    generator.grassPrefab = &tuft;
    // Each mask is a single bit, 1 shifted by the layer's number. The tag is the fringe's, so it
    // does not match the green.
    generator.terrainMask = 1 << CourseLayers::kTerrain;
    generator.layerMask = 1 << CourseLayers::kSurface;
    generator.surfaceTag = "rough3";
    generator.numSprouts = 60;

    engine::SceneObject& ballObject = scene.CreateObject("StimpBall");
    BallState& ball = BuildPlayedBall(ballObject);
    ball.stimpmeterMode = true;
    ball.SetPhysicsVersion(0);

    engine::SceneObject& rig = scene.CreateObject("Stimpmeter");
    auto& meter = rig.AddComponent<Stimpmeter>();
    meter.ball = &ball;
    meter.terrain = green.GetComponent<engine::Collider>();
    meter.txtDistance = &scene.CreateObject("Distance").AddComponent<engine::Text>();
    // About (-0.664, 0.56, 0): 0.05 in from the ramp's high end and 0.3 above its height. The ball
    // is placed at this same point.
    meter.startPosition = engine::Vector3(-run + 0.05f, rise + 0.3f, 0.0f);
    ballObject.transform().SetPosition(meter.startPosition);
    return meter;
}

}  // namespace Tarsel::Scenes
