/*
 * Converts points between world, camera and screen space, and finds the main camera.
 * WorldToScreenPoint and ScreenPointToRay undo each other: both measure pixels from the screen's
 * centre and take their scale from the pixel height, so the width merely moves the centre. Each
 * has an orthographic and a perspective branch, which must change in step.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// For 60 degrees and 1080 pixels this is 540 / tan(30°), about 935.
float FocalLength(const Camera& camera) {
    // Pixels per unit of x/z (or y/z) for the vertical field of view.
    const float halfAngle = camera.fieldOfView * 0.5f * Mathf::Deg2Rad;
    return static_cast<float>(camera.pixelHeight) * 0.5f / std::tan(halfAngle);
}

}  // namespace

float Camera::aspect() const {
    // A positive stored value overrides the ratio of the pixel sizes. The screen conversions here
    // don't consult it.
    if (aspect_ > 0.0f) {
        return aspect_;
    }
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight)
                           : 1.0f;
}

Vector3 Camera::WorldToCameraPoint(const Vector3& position) const {
    return transform().rotation().inverse() * (position - transform().position());
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacementShader_ = std::move(shader);
    replacementTag_ = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacementShader_.reset();
    replacementTag_.clear();
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector3 local = WorldToCameraPoint(position);
    if (orthographic) {
        // Pixels per unit: the screen's height spans twice the orthographic size.
        const float scale = orthographicSize > 0.0f
                                ? static_cast<float>(pixelHeight) * 0.5f / orthographicSize
                                : 0.0f;
        // With 1080 pixels and size 5 the scale is 108, so local.y = 2 lands at 540 + 216 = 756.
        return Vector3(static_cast<float>(pixelWidth) * 0.5f + local.x * scale,
                       static_cast<float>(pixelHeight) * 0.5f + local.y * scale, local.z);
    }
    const float f = FocalLength(*this);
    const float cx = static_cast<float>(pixelWidth) * 0.5f;
    const float cy = static_cast<float>(pixelHeight) * 0.5f;
    // Guards the division for a point in the camera's own plane. Behind the camera z is negative
    // and the image mirrored, so callers should check the returned z.
    if (local.z == 0.0f) {
        return Vector3(cx, cy, 0.0f);
    }
    return Vector3(cx + local.x / local.z * f, cy + local.y / local.z * f, local.z);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    if (orthographic) {
        // Parallel rays: from the pixel's point on the camera's plane, straight ahead.
        const float unit =
            pixelHeight > 0 ? 2.0f * orthographicSize / static_cast<float>(pixelHeight) : 0.0f;
        const Vector3 local((position.x - static_cast<float>(pixelWidth) * 0.5f) * unit,
                            (position.y - static_cast<float>(pixelHeight) * 0.5f) * unit, 0.0f);
        return Ray(transform().position() + transform().rotation() * local, transform().forward());
    }
    const float f = FocalLength(*this);
    // At depth 1, dividing the offset by f reverses the projection; position.z plays no part.
    const Vector3 local((position.x - static_cast<float>(pixelWidth) * 0.5f) / f,
                        (position.y - static_cast<float>(pixelHeight) * 0.5f) / f, 1.0f);
    return Ray(transform().position(), transform().rotation() * local);
}

Camera* Camera::main() {
    // Searches on every call and takes the first match in the order found, so callers must handle
    // null and shouldn't rely on which of several wins.
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
