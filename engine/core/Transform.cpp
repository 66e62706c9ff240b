/*
 * Places an object relative to its parent and manages its position in the object tree. Local
 * position, rotation and scale are what is stored; world values are worked out through the parent
 * chain, and world setters convert back to local ones. Changes to these values end in Touch, whose
 * stamps let others detect movement. SetParent moves the owning pointer between a parent's child
 * list and the scene's lists, so tree edits are also ownership transfers.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A zero parent scale cannot be undone, so 0 is returned instead of infinity or NaN.
float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}
}  // namespace

const std::string& Transform::name() const {
    return owner_->name();
}

// Stamps come from one counter per world, so those of different transforms can be compared and a
// newer change has the larger number.
void Transform::Touch() {
    changeStamp_ = ++owner_->world_->transformEpoch;
}

// Touch does not visit children, so a moved ancestor is found by looking upwards: with an own
// stamp of 5 and a parent's of 9, the result is 9.
std::uint64_t Transform::hierarchyChangeStamp() const {
    std::uint64_t latest = changeStamp_;
    for (const SceneObject* o = owner_->parent_; o != nullptr; o = o->parent_) {
        latest = std::max(latest, o->transform_.changeStamp_);
    }
    return latest;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing stops rounding errors from building up over repeated rotations.
    localRotation_ = q.normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

// Requires a parent; the pointer is not checked.
Vector3 Transform::PositionUnderParent() const {
    return parent()->localToWorldMatrix().MultiplyPoint3x4(localPosition_);
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* p = parent();
    localPosition_ = p != nullptr ? p->InverseTransformPoint(position) : position;
    Touch();
}

Quaternion Transform::RotationUnderParent() const {
    return parent()->rotation() * localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* p = parent();
    // World rotation is parent times local, so local is the parent's inverse times the world
    // rotation.
    localRotation_ = (p != nullptr ? Quaternion::Inverse(p->rotation()) * q : q).normalized();
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales per axis and ignores rotation, so it is only approximate under a rotated
// parent with uneven scale. A parent scale of (2, 2, 2) and a local one of (3, 1, 1) give (6, 2,
// 2).
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p != nullptr ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

// The parent goes on the left, so a point passes through the local matrix first. The recursion
// reaches the root on each call, so the cost grows with depth.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

// Uses rotation alone, so the length is kept; InverseTransformVector also undoes scale.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot, then turns the object by the same angle. Around the
    // origin, (1, 0, 0) turned 180 degrees about y lands at (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // Closer than about one millionth of a unit there is no usable direction, so the rotation is
    // left alone.
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::parent() const {
    return owner_->parent_ != nullptr ? &owner_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) {
        return;
    }
    // A cycle would make every walk up the parents endless. IsChildOf is also true for the
    // transform itself, which covers self-parenting.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + name() + "' a child of itself or of one of its children");
        return;
    }
    // Must be read before detaching, while the old parent still defines them.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    SceneObject& self = *owner_;
    // From here this local pointer owns the object until one of the lists below takes it.
    std::unique_ptr<SceneObject> owned = self.DetachFromOwner();
    if (!owned) {
        return;
    }
    if (newParent != nullptr) {
        SceneObject& parentObject = newParent->gameObject();
        self.parent_ = &parentObject;
        // The moved object takes on its new parent's scene and template state.
        self.SetSceneRecursive(parentObject.scene_, parentObject.isTemplate_);
        parentObject.children_.push_back(std::move(owned));
    } else {
        Scene* scene = self.scene_;
        if (self.isTemplate_) {
            scene->templates_.push_back(std::move(owned));
        } else {
            scene->AddRoot(std::move(owned));
        }
    }
    // Runs after the relinking because the setters convert through the new parent. Without this
    // step the local values stay and the object shifts with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Transform* p = parent();
        const Vector3 parentScale = p != nullptr ? p->lossyScale() : Vector3::one();
        // Solves lossyScale for the local part: a world scale of 6 under a parent scale of 2 gives
        // 3.
        localScale_ = Vector3(SafeDivide(worldScale.x, parentScale.x),
                              SafeDivide(worldScale.y, parentScale.y),
                              SafeDivide(worldScale.z, parentScale.z));
    }
    // Needed even when the local values were kept, since a new parent changes the world placement.
    Touch();
    self.UpdateActiveInHierarchy();
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return &owner_->children_[static_cast<std::size_t>(index)]->transform_;
}

// Siblings are the parent's children or, for a top-level object, the scene's templates or roots.
// Without a list the answer is 0.
int Transform::GetSiblingIndex() const {
    const auto* list = owner_->parent_ != nullptr ? &owner_->parent_->children_ : nullptr;
    if (list == nullptr && owner_->scene_ != nullptr) {
        list = owner_->isTemplate_ ? &owner_->scene_->templates_ : &owner_->scene_->roots_;
    }
    if (list == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == owner_) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = owner_->parent_ != nullptr ? &owner_->parent_->children_ : nullptr;
    if (list == nullptr && owner_->scene_ != nullptr) {
        list = owner_->isTemplate_ ? &owner_->scene_->templates_ : &owner_->scene_->roots_;
    }
    if (list == nullptr) {
        return;
    }
    const int current = GetSiblingIndex();
    std::unique_ptr<SceneObject> owned = std::move((*list)[static_cast<std::size_t>(current)]);
    list->erase(list->begin() + current);
    // The index counts positions after removal, so moving A to 1 in [A, B, C] gives [B, A, C].
    // Clamping to the shortened size allows insertion at the very end.
    const int target = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + target, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Larger than any realistic list, so the clamp turns it into the last position.
    SetSiblingIndex(1 << 30);
}

// Follows names separated by slashes, taking the first matching child at each level without
// backtracking: if the first "a" has no "b", "a/b" fails even when a second "a" has one. An empty
// path gives null, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->owner_->children_) {
            if (child->name() == part) {
                next = &child->transform_;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return const_cast<Transform&>(*t);
}

void Transform::DetachChildren() {
    // Each detach shortens the child list, so the next child is again at index 0.
    while (childCount() > 0) {
        GetChild(0)->SetParent(nullptr, true);
    }
}

}  // namespace engine
