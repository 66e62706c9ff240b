#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The tee peg the ball sits on at the first stroke of a hole.
class Tee : public engine::Component {
public:
    // Shown with the tee.
    engine::Ref<engine::SceneObject> ballGrip;

    // The tee stands at `position`, upright.
    void Set(const engine::Vector3& position);
    // Takes the tee away.
    void Unset();
    void OnClubHit();
    bool IsSet() const;
};

}  // namespace Tarsel
