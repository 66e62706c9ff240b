/*
 * Two sources write the same two line points: reported hits and the free ray in Update. The isHit
 * flag decides between them, so a hit is not overwritten by the next Update. Colour changes go to
 * the line's material.
 */
#include "platform/CursorLaser.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Tarsel {

void CursorLaser::Start() {
    rayRenderer = GetComponent<engine::LineRenderer>();
}

// Looks the line up on demand, so the other methods also work before Start has run.
engine::LineRenderer* CursorLaser::Line() {
    if (!rayRenderer) {
        rayRenderer = GetComponent<engine::LineRenderer>();
    }
    return rayRenderer.get();
}

void CursorLaser::Update() {
    // After a hit, the first Update only clears the flag; if no new hit follows, the next one
    // draws the full ray.
    if (!isHit && ray) {
        if (engine::LineRenderer* line = Line()) {
            const engine::Vector3 origin = ray->position();
            line->SetPosition(0, origin);
            line->SetPosition(1, origin + ray->forward() * rayLength);
        }
    } else {
        // A hit keeps its short line until a frame goes by without one.
        isHit = false;
    }
}

void CursorLaser::SetCursorRay(engine::Transform& rayTransform) {
    ray = &rayTransform;
}

void CursorLaser::SetCursorStartDest(const engine::Vector3& start, const engine::Vector3& dest,
                                     const engine::Vector3& /*normal*/) {
    // An inactive cursor ignores hits, leaving line and flag as they were.
    if (!gameObject().activeSelf()) {
        return;
    }
    if (engine::LineRenderer* line = Line()) {
        line->SetPosition(0, start);
        line->SetPosition(1, dest);
    }
    isHit = true;
}

void CursorLaser::SetColorRed() {
    if (engine::LineRenderer* line = Line()) {
        line->material()->SetColor("_BaseColor", colorRed);
    }
}

void CursorLaser::SetColorBlue() {
    if (engine::LineRenderer* line = Line()) {
        line->material()->SetColor("_BaseColor", colorBlue);
    }
}

}  // namespace Tarsel
