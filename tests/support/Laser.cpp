/*
 * Points and clicks the right-hand controller at scene objects by feeding scripted steps to the XR
 * runtime. Each step is followed by one world frame of 1/72 second, so the game takes it in before
 * the next. Aiming comes first, since a click carries only the button and relies on the pose set
 * before it.
 */
#include "tests/support/Laser.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/xr/ScriptedRuntime.h"

namespace golftest {

void AimLaserAt(engine::xr::ScriptedRuntime& scripted, const std::string& path,
                engine::World& world, engine::Vector3* handAt) {
    engine::SceneObject* button = engine::SceneObject::Find(path);
    ASSERT_NE(button, nullptr) << path;
    engine::Transform* tracking = scripted.trackingSpace();
    ASSERT_NE(tracking, nullptr);
    engine::xr::TimelineStep aim;
    aim.kind = engine::xr::TimelineStep::Kind::Pose;
    aim.frame = 0;
    aim.node = engine::xr::Node::RightHand;
    aim.pose.position = engine::Vector3(0.2f, 1.1f, 0.2f);
    // The scripted pose is relative to the tracking space, while the button's position is in world
    // space. The hand is taken to world space to find the direction, and the inverse rotation
    // below brings the result back.
    const engine::Vector3 hand = tracking->TransformPoint(aim.pose.position);
    aim.pose.rotation = tracking->rotation().inverse() *
                        engine::Quaternion::LookRotation(button->transform().position() - hand);
    scripted.Add(aim);
    world.RunFrames(1, 1.0f / 72.0f);
    if (handAt != nullptr) {
        *handAt = hand;
    }
}

void ClickLaser(engine::xr::ScriptedRuntime& scripted, engine::World& world) {
    // Press and release get a frame each, so the game sees the button held for one frame before it
    // goes up.
    for (auto kind :
         {engine::xr::TimelineStep::Kind::Press, engine::xr::TimelineStep::Kind::Release}) {
        engine::xr::TimelineStep step;
        step.kind = kind;
        step.frame = 0;
        step.buttons = engine::xr::mask::One;
        scripted.Add(step);
        world.RunFrames(1, 1.0f / 72.0f);
    }
}

void ClickWithLaser(engine::xr::ScriptedRuntime& scripted, const std::string& path,
                    engine::World& world) {
    AimLaserAt(scripted, path, world);
    ClickLaser(scripted, world);
}

}  // namespace golftest
