#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// Turns its object smoothly toward a target (level when `fixY`), `offset` Euler degrees added.
class LookTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;
    float reactionSpeed = 0.5f;
    bool fixY = false;

    void OnEnable() override;
    void Update() override;

private:
    void Look(float share);
};

// Keeps its object looking at the player's view.
class FaceCamera : public engine::Component {
public:
    void OnEnable() override { Face(); }
    void Update() override { Face(); }

private:
    void Face();
};

// Follows a target at a fixed distance, from beside it (0 degrees) to in front of it (90).
class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;
    float reactionSpeed = 0.5f;
    float degrees = 0.0f;
    float distance = 1.0f;
    float yOffset = 0.0f;

    engine::Vector3 Goal() const;
    void OnEnable() override;
    void Update() override;
};

// Holds its object where it was at start-up, in local or world space.
class KeepFixed : public engine::Component {
public:
    bool local = true;
    bool fixPosition = true;
    bool fixRotation = true;
    engine::Vector3 pos;
    engine::Quaternion rot = engine::Quaternion::identity();

    void Start() override;
    void Update() override;
};

// Marks the broadcast camera's obstacle volume; its contacts change nothing.
class CameraClearObstacles : public engine::Component {};

}  // namespace Tarsel
