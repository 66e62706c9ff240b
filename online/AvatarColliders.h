#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class TransformSync;
}  // namespace engine

namespace Tarsel {

class OnlinePlayerBase;

// The colliders of another player's club: in place of its hit collider, one in front of the club
// face and one behind it, of which only the one on the side the club head moves toward is on.
class AvatarColliders : public engine::Component {
public:
    engine::Ref<engine::SceneObject> hitCollider;
    engine::Ref<engine::SceneObject> colliderForwards;
    engine::Ref<engine::SceneObject> colliderBackwards;
    engine::Ref<engine::Transform> clubEnd;
    engine::Vector3 lastClubEndPos;

    void EnableAvatarColliders(bool enable);

    void Start() override;
    void Update() override;
};

// Marks a collider as part of a player's networked body.
class AvatarCollider : public engine::Component {
public:
    engine::Ref<OnlinePlayerBase> avatar;
};

// A networked club: online it follows its smoothed networked pose; it strikes nothing.
class AvatarClub : public engine::Component {
public:
    engine::Ref<engine::TransformSync> smoothing;

    void Start() override;
    void OnHit() {}
};

// The renderers of an avatar that take its texture.
struct AvatarTexture {
    std::vector<std::string> renderers;
};

}  // namespace Tarsel
