/*
 * Answers questions about the other side of a contact from the one collider pointer it holds,
 * looked up afresh at each call; without that collider all three lookups give null.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* Collision::rigidbody() const {
    return other_ != nullptr ? other_->attachedRigidbody() : nullptr;
}

SceneObject* Collision::gameObject() const {
    return other_ != nullptr ? &other_->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    return other_ != nullptr ? &other_->transform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        return {};
    }
    return contacts[index];
}

}  // namespace engine
