/*
 * Start, enabling and each update lead to the same Copy, each behind its own flag. Copy does
 * nothing without an observed transform.
 */
#include "platform/CopyTransform.h"

#include "engine/core/Transform.h"

namespace Tarsel {

void CopyTransform::Start() {
    if (copyOnStart) {
        Copy();
    }
}

void CopyTransform::OnEnable() {
    if (copyOnEnable) {
        Copy();
    }
}

void CopyTransform::Update() {
    if (copyOnUpdate) {
        Copy();
    }
}

void CopyTransform::Copy() {
    if (!observedTransform) {
        return;
    }
    // Position and rotation are written separately, so either can stay under other control.
    engine::Transform& destination = destinationTransform ? *destinationTransform : transform();
    if (copyPosition) {
        destination.SetPosition(observedTransform->position());
    }
    if (copyRotation) {
        destination.SetRotation(observedTransform->rotation());
    }
}

}  // namespace Tarsel
