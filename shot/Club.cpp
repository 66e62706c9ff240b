#include "shot/Club.h"

#include "engine/core/Transform.h"

namespace Tarsel {

void Club::Initialize() {
    hit = false;
    initialized = true;
}

void Club::ResetScale() {
    if (offsetTweak) {
        offsetTweak->SetLocalScale(engine::Vector3::one());
    }
}

void Club::UpdateScale() {
    if (offsetTweak) {
        offsetTweak->SetLocalScale(engine::Vector3(1.0f, 1.0f, length / scaleRef));
    }
}

}  // namespace Tarsel
