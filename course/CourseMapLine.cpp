/*
 * Draws a line on the map from the local player's ball to the spot the controller points at and
 * writes its length as a distance. Pointer down and up switch the line through ShowLine, and
 * Update redraws it while it is shown. A ray that misses the expected object leaves the last line
 * standing.
 */
#include "course/CourseMapLine.h"

#include <algorithm>
#include <cmath>

#include "core/DistanceFormat.h"
#include "core/UnitSystem.h"
#include "course/CourseMap.h"
#include "course/CourseMapScaler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarsel {

void CourseMapLine::OnPointerDown(engine::PointerEventData&) {
    ShowLine(true);
}

void CourseMapLine::OnPointerUp(engine::PointerEventData&) {
    ShowLine(false);
}

void CourseMapLine::ShowLine(bool show) {
    shown_ = show;
    if (line) {
        line->gameObject().SetActive(show);
    }
    if (txtDistance) {
        txtDistance->gameObject().SetActive(show);
    }
    if (point) {
        point->gameObject().SetActive(show);
    }
    if (activator) {
        activator->SetActive(show);
    }
}

void CourseMapLine::OnEnable() {
    ShowLine(false);
}

void CourseMapLine::Update() {
    if (!shown_ || !controller) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(controller->position(), controller->forward(), hit,
                                  engine::Mathf::Infinity, kActivatorMask) ||
        hit.collider == nullptr || hit.collider->gameObject().name() != "MapLineActivator") {
        return;
    }
    Draw(transform().InverseTransformPoint(hit.point) + offset);
}

void CourseMapLine::Draw(const engine::Vector3& end) {
    if (!courseMap) {
        return;
    }
    // The marker's position is in the map's space; passing it through world space brings it into
    // this object's, where the end point already is.
    const engine::Vector3 start = transform().InverseTransformPoint(
        courseMap->transform().TransformPoint(courseMap->GetPositionForLocalBall()));
    const engine::Vector3 d = end - start;
    const float length = std::hypot(d.x, d.y);
    if (line) {
        engine::Transform& t = line->transform();
        t.SetLocalPosition(start);
        if (auto* rect = line->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetSize(engine::Vector2(length, lineWidth));
        }
        // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN, and a
        // line of no length gets angle 0.
        float angle = length > 0.0f ? std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) *
                                          engine::Mathf::Rad2Deg
                                    : 0.0f;
        // acos covers 0 to 180 degrees and cannot tell up from down: a line of (3, -4) gives 53.13
        // and is turned to -53.13.
        if (end.y < start.y) {
            angle = -angle;
        }
        t.SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
    }
    if (point) {
        point->transform().SetLocalPosition(end);
    }
    if (txtDistance) {
        const float zoom = courseMap->scaler ? courseMap->scaler->GetCurrentScale() : 1.0f;
        float distance = 0.0f;
        if (courseMap->scale != 0.0f && zoom != 0.0f) {
            // The scale turns map units into metres and the zoom takes out the enlargement: 300
            // units at scale 2 are 150, and zoom 1.5 makes that 100, unit conversion aside.
            distance =
                std::trunc(UnitSystem::FromSystemDistanceUnits(length / courseMap->scale) / zoom);
        }
        txtDistance->SetText(UnitSystem::FormatDistance(distance, DistanceFormat::_0u));
    }
}

}  // namespace Tarsel
