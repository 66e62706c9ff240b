/*
 * Per-frame behaviours that turn or move their own object: toward a target, toward the main
 * camera, alongside a target, or back to a stored pose. LookTarget and FollowTarget jump to their
 * goal when enabled and then close a share of the remaining gap on each Update, while KeepFixed
 * writes back the pose it read in Start.
 */
#include "presentation/ViewComponents.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tarsel {

void LookTarget::OnEnable() {
    Look(1.0f);
}

void LookTarget::Update() {
    Look(reactionSpeed);
}

void LookTarget::Look(float share) {
    if (!target) {
        return;
    }
    engine::Vector3 t = target->position();
    const engine::Vector3 p = transform().position();
    if (fixY) {
        t.y = p.y;
    }
    // At zero distance there is no direction to look in, so the rotation is left alone; with fixY
    // this also covers a target straight above or below.
    if ((t - p).sqrMagnitude() == 0.0f) {
        return;
    }
    const engine::Quaternion goal =
        engine::Quaternion::Euler(engine::Quaternion::LookRotation(t - p).eulerAngles() + offset);
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), goal, share));
}

void FaceCamera::Face() {
    if (engine::Camera* view = engine::Camera::main()) {
        transform().LookAt(view->transform().position());
    }
}

engine::Vector3 FollowTarget::Goal() const {
    if (!target) {
        return transform().position();
    }
    const engine::Vector3 forward = target->forward();
    const engine::Vector3 side = engine::Vector3::Cross(forward, engine::Vector3::up());
    // Degrees become a share of the quarter turn: 45 gives 0.5, halfway between beside and in
    // front, and values outside 0 to 90 are held at the ends.
    const engine::Vector3 w =
        engine::Vector3::Slerp(side, forward, std::clamp(degrees / 90.0f, 0.0f, 1.0f));
    return target->position() + w * distance + engine::Vector3::up() * yOffset;
}

void FollowTarget::OnEnable() {
    if (target) {
        transform().SetPosition(Goal());
    }
}

void FollowTarget::Update() {
    if (target) {
        transform().SetPosition(engine::Vector3::Lerp(transform().position(), Goal(),
                                                      std::clamp(reactionSpeed, 0.0f, 1.0f)));
    }
}

void KeepFixed::Start() {
    pos = local ? transform().localPosition() : transform().position();
    rot = local ? transform().localRotation() : transform().rotation();
}

void KeepFixed::Update() {
    if (fixPosition) {
        local ? transform().SetLocalPosition(pos) : transform().SetPosition(pos);
    }
    if (fixRotation) {
        local ? transform().SetLocalRotation(rot) : transform().SetRotation(rot);
    }
}

}  // namespace Tarsel
