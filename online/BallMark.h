#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// A marker over the local player's ball while he still has to play the current target.
class BallMark : public engine::Component {
public:
    engine::Ref<engine::Transform> ballMark;
    engine::Vector3 offset;

    void OnEnable() override;
    void Update() override;

private:
    void Hide();
};

}  // namespace Tarsel
