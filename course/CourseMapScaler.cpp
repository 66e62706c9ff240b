/*
 * Fits the course map's zoom to its markers and pans it so that they stay in the frame. The map is
 * shifted inside the scaler until the hole lies on the scaler's origin, so scaling pivots on the
 * hole. Zoom only records a target, which Update approaches frame by frame; a ball that is hit or
 * placed drives the scale directly and can only zoom out. Both paths end in ApplyScale, which sets
 * scale and position afresh and then corrects the pan marker by marker.
 */
#include "course/CourseMapScaler.h"

#include <algorithm>
#include <cmath>

#include "course/CourseMap.h"
#include "course/MapItem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

int NumPlayers() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    return game != nullptr ? game->numPlayers : 0;
}

// Falls back to turn 0, which Counts then takes for the local player's.
int LocalTurn() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->turnManager ? gm->turnManager->GetLocalPlayerTurn() : 0;
}

}  // namespace

void CourseMapScaler::Initialize() {
    if (courseMap) {
        // The markers are refreshed first, because the hole position read next becomes the pivot.
        courseMap->UpdateMap();
        if (courseMap->holeSprite) {
            const engine::Vector3 h = courseMap->holeSprite->transform().localPosition();
            engine::Transform& map = courseMap->transform();
            // Cancels the hole's offset: for a hole at (20, 160) the map moves to (-20, -160), and
            // ResetPosition below puts the scaler itself at (20, 160).
            map.SetLocalPosition(engine::Vector3(-h.x, -h.y, map.localPosition().z));
        }
    }
    ResetPosition();
    targetScale = 1.0f;
    scaling = false;
    ApplyScale(1.0f, false);
}

void CourseMapScaler::Zoom() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsMainMenu()) {
        return;
    }
    targetScale = GetScale();
    scaling = true;
}

float CourseMapScaler::GetScale(const engine::Vector2& position) const {
    const float w = size.x / 2.0f;
    const float h = size.y / 2.0f;
    if (w <= 0.0f || h <= 0.0f || maxScale <= 0.0f) {
        return 1.0f;
    }
    engine::Vector3 hole;
    if (courseMap && courseMap->holeSprite) {
        hole = courseMap->holeSprite->transform().localPosition();
    }
    const float px = std::clamp(position.x, -w, w);
    const float py = std::clamp(position.y, -h, h);
    const float dx = std::max(0.0f, std::min(std::fabs(px - hole.x) + minMargin.x, w));
    const float dy = std::max(0.0f, std::min(std::fabs(hole.y - py) + minMargin.y, h));
    const float low = 1.0f / maxScale;
    const float rx = std::clamp(dx / w, low, 1.0f);
    const float ry = std::clamp(dy / h, low, 1.0f);
    return std::clamp(std::min({maxScale, 1.0f / rx, 1.0f / ry}), 1.0f, std::max(1.0f, maxScale));
}

bool CourseMapScaler::Counts(int i) const {
    const MapItem* marker = courseMap ? courseMap->BallAt(i) : nullptr;
    if (marker == nullptr) {
        return false;
    }
    // Other players' markers count whether shown or not; the local player's only while shown.
    return i != LocalTurn() || marker->gameObject().activeSelf();
}

float CourseMapScaler::GetScale() {
    if (!courseMap) {
        return 1.0f;
    }
    courseMap->UpdateMap();
    float fitted = maxScale;
    const int players = NumPlayers();
    for (int i = 0; i < players; ++i) {
        if (Counts(i)) {
            fitted = std::min(fitted, GetScale(courseMap->BallAt(i)->transform().localPosition()));
        }
    }
    if (courseMap->playerSprite) {
        fitted = std::min(fitted, GetScale(courseMap->playerSprite->transform().localPosition()));
    }
    return fitted;
}

float CourseMapScaler::GetCurrentScale() const {
    return transform().localScale().x;
}

void CourseMapScaler::ResetPosition() {
    if (!courseMap || !courseMap->holeSprite) {
        return;
    }
    const engine::Vector3 h = courseMap->holeSprite->transform().localPosition();
    transform().SetLocalPosition(engine::Vector3(h.x, h.y, transform().localPosition().z));
}

void CourseMapScaler::ApplyScale(float s, bool force) {
    if (s <= 0.0f || !std::isfinite(s)) {
        return;
    }
    // Without force only a smaller scale passes, so following a shot cannot zoom the map back in.
    if (!force && !(s < GetCurrentScale())) {
        return;
    }
    // Must come before the division by s below, which would otherwise shrink an already shrunken
    // position on each call. A hole at (0, 160) ends at (0, 40) for scale 4, nearer the frame's
    // centre.
    ResetPosition();
    transform().SetLocalScale(engine::Vector3(s, s, 1.0f));
    transform().SetLocalPosition(transform().localPosition() * (1.0f / s));
    if (!courseMap) {
        return;
    }
    // Cancels the zoom so that markers keep their size: 0.25 at scale 4.
    const engine::Vector3 counter(1.0f / s, 1.0f / s, 1.0f);
    for (const auto& ball : courseMap->balls) {
        if (ball) {
            ball->transform().SetLocalScale(counter);
        }
    }
    for (engine::SceneObject* marker :
         {courseMap->playerSprite.get(), courseMap->holeSprite.get()}) {
        if (marker != nullptr) {
            marker->transform().SetLocalScale(counter);
        }
    }
    // Each call moves the scaler and the next one measures from there, so in a conflict the later
    // marker wins; the hole comes last.
    const int players = NumPlayers();
    for (int i = 0; i < players; ++i) {
        if (Counts(i)) {
            SetOffsetForObject(courseMap->BallAt(i)->transform().localPosition());
        }
    }
    for (engine::SceneObject* marker :
         {courseMap->playerSprite.get(), courseMap->holeSprite.get()}) {
        if (marker != nullptr) {
            SetOffsetForObject(marker->transform().localPosition());
        }
    }
}

void CourseMapScaler::SetOffsetForObject(const engine::Vector3& p) {
    if (!courseMap) {
        return;
    }
    const float w = size.x / 2.0f;
    const float h = size.y / 2.0f;
    const engine::Vector3 clamped(std::clamp(p.x, -w, w), std::clamp(p.y, -h, h), 0.0f);
    // From map space into the space of the scaler's parent.
    engine::Vector3 q = courseMap->transform().TransformPoint(clamped);
    if (engine::Transform* parent = transform().parent()) {
        q = parent->InverseTransformPoint(q);
    }
    // Gives the signed overshoot, subtracted below. With half 100 and margin 5, v = 98 gives 3 and
    // ends at 95, while v = -110 gives -15 and ends at -95.
    const auto shift = [](float v, float margin, float half) {
        if (v - margin < -half) {
            return half + (v - margin);
        }
        if (v + margin > half) {
            return v + margin - half;
        }
        return 0.0f;
    };
    const float sx = shift(q.x, minMargin.x, w);
    const float sy = shift(q.y, minMargin.y, h);
    transform().SetLocalPosition(transform().localPosition() - engine::Vector3(sx, sy, 0.0f));
}

void CourseMapScaler::Update() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    // A zoom asked for in this phase stays pending, since scaling is not cleared.
    if (gm->turnManager && gm->turnManager->IsFirstTurn() && !gm->IsPractice()) {
        return;
    }
    if (gm->ball && (gm->ball->IsHit() || gm->ball->IsPlaced())) {
        ApplyScale(GetScale(), false);
        return;
    }
    if (scaling) {
        const float current = GetCurrentScale();
        // Covers a tenth of the remaining way per frame, from 1 to 1.3 for a target of 4. Such
        // steps never quite arrive, hence the snap within 0.01.
        float next = engine::Mathf::LerpUnclamped(current, targetScale, 0.1f);
        if (std::fabs(next - targetScale) < 0.01f) {
            next = targetScale;
            scaling = false;
        }
        ApplyScale(next, true);
    }
}

}  // namespace Tarsel
