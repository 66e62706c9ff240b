#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values are
// computed from the chain of parents when asked, so a child follows a parent moved at any time.
class Transform : public Object {
public:
    // `ownerParent` is the owner's parent field, read inline by the world getters below.
    Transform(SceneObject& owner, SceneObject* const& ownerParent)
        : owner_(&owner), ownerParent_(&ownerParent) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    const std::string& name() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // A root's world values are its local ones: those are read inline (the game asks often).
    Vector3 position() const {
        return *ownerParent_ == nullptr ? localPosition_ : PositionUnderParent();
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        return *ownerParent_ == nullptr ? localRotation_ : RotationUnderParent();
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& direction);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulers, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or by a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root() const;
    void DetachChildren();

    // The world's transform epoch at this transform's last change of its own (position,
    // rotation, scale, parent, layer or activation); 0 before any.
    std::uint64_t changeStamp() const { return changeStamp_; }
    // The latest change stamp of this transform and its parents: a world pose, scale or layer
    // read after stamp S is still current while this stays at or below S.
    std::uint64_t hierarchyChangeStamp() const;

private:
    friend class SceneObject;
    friend class ObjectCloner;
    friend class SceneObjectDeath;
    void Touch();
    Vector3 PositionUnderParent() const;
    Quaternion RotationUnderParent() const;

    SceneObject* owner_;
    SceneObject* const* ownerParent_;
    std::uint64_t changeStamp_ = 0;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
