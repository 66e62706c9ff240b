/*
 * Flies a camera over the hole with a chain of position tweens and shows distance labels as its
 * collider enters tagged volumes. OnEnable looks up the sibling components once, then StartFlight
 * places the waypoints and begins the take-off; the completion callback of one tween starts the
 * next leg. Update is what advances the tweens. OnDisable kills them, hides the labels and clears
 * the trail, so the next activation begins a new flight. In flyover mode the animator takes over,
 * and both the computed flight and the trigger labels are off.
 */
#include "presentation/CameraDrone.h"

#include <cmath>

#include "core/DictionaryCaseInsensitive.h"
#include "core/LocalizationManager.h"
#include "core/UnitSystem.h"
#include "displays/PlayPanel.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "presentation/DebugDroneCam.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/PlayerOffset.h"
#include "shot/ServeZone.h"

namespace Tarsel {

namespace {

// Without a manager or a hole the world origin stands in, so callers get a usable point but not a
// meaningful distance.
engine::Vector3 HolePosition() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->hole ? gm->hole->transform().position() : engine::Vector3::zero();
}

}  // namespace

CameraDrone::CameraDrone() = default;
CameraDrone::~CameraDrone() = default;

engine::Vector3 CameraDrone::StartPoint() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return engine::Vector3::zero();
    }
    TurnManager* turns = TurnManager::instance();
    // A missing turn manager counts as the first turn, and a first turn without a serve zone falls
    // through to the ball.
    if ((turns == nullptr || turns->IsFirstTurn()) && gm->serveZone) {
        return gm->serveZone->transform().position();
    }
    return gm->ball ? gm->ball->transform().position() : engine::Vector3::zero();
}

float CameraDrone::DisplayDistance(const engine::Vector3& a, const engine::Vector3& b) {
    // The result is a whole number of display units, so points less than half a unit apart measure
    // 0.
    return std::round(UnitSystem::FromSystemDistanceUnits((a - b).magnitude()));
}

// Scales the full flight time by the leg's share of the full distance: with 12 s for 400 yd, a leg
// of 150 yd takes 12 * 150 / 400 = 4.5 s.
float CameraDrone::LegTime(float distance) const {
    // At the hole already when the full distance was measured: nothing to fly.
    return _totalDistance > 0.0f ? _droneTime * distance / _totalDistance : 0.0f;
}

void CameraDrone::Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void CameraDrone::DisableDrone() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->playPanel) {
        gm->playPanel->DisableDrone();
    }
}

void CameraDrone::SetCameraFOV(float value) {
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->fieldOfView = value;
    }
}

void CameraDrone::Initialize() {
    if (!_debug) {
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && gm->playerOffset && gm->playerOffset->debugDroneCam) {
            _debug = gm->playerOffset->debugDroneCam->GetComponent<DebugDroneCam>();
        }
    }
    if (!_debug) {
        return;
    }
    _debug->GetTakeOffTweenTime(_takeOffTweenTime);
    _debug->GetDroneSpeed(_droneTime);
    _debug->GetDroneHeight(_droneHeight);
    _debug->GetCameraInclination(_xRot);
    if (auto* camera = GetComponent<engine::Camera>()) {
        _debug->GetCameraFOV(camera->fieldOfView);
    }
}

std::string CameraDrone::KeywordOf(const engine::Collider& volume) const {
    const std::string& tag = volume.gameObject().tag();
    // This list is the filter for both trigger handlers: a tag they know, such as "water", still
    // does nothing unless it is listed here. The comparison is case-sensitive.
    for (const std::string& keyword : keywords) {
        if (keyword == tag) {
            return keyword;
        }
    }
    return {};
}

void CameraDrone::Label(const engine::Ref<engine::SceneObject>& label, const char* key,
                        const engine::Vector3& from, const engine::Vector3& to, bool distance) {
    // A label already on display keeps its text, so entering a second volume with the same tag
    // does not rebuild it.
    if (!label || label->activeSelf()) {
        return;
    }
    std::string text = DictionaryCaseInsensitive::ToUpper(LocalizationManager::TranslateText(key));
    if (distance) {
        text += " " + UnitSystem::FormatDistance(DisplayDistance(from, to), DistanceFormat::_0u);
    }
    if (auto* field = label->GetComponentInChildren<engine::Text>(true)) {
        field->SetText(text);
    }
    label->SetActive(true);
}

void CameraDrone::OnTriggerEnter(engine::Collider& other) {
    if (_flyOverVersion) {
        return;
    }
    const std::string keyword = KeywordOf(other);
    const engine::Vector3 p = StartPoint();
    if (keyword == "green") {
        if (txtGreen) {
            Label(txtGreen, "GREEN", p, txtGreen->transform().position(), true);
        }
    } else if (keyword == "hole") {
        const engine::Vector3 hole = HolePosition();
        // When the rounded distance is 0 the label reads just the word, without a number.
        Label(txtHole, "HOLE", p, hole, DisplayDistance(p, hole) > 0.0f);
    } else if (keyword == "bunker" || keyword == "water") {
        const bool bunker = keyword == "bunker";
        // Entering one such volume labels all of its kind, each with the distance to its own
        // label's position, not to the volume entered. OnTriggerExit likewise hides the whole
        // group.
        for (const auto& label : bunker ? txtBunker : txtLake) {
            if (label) {
                Label(label, bunker ? "BUNKER" : "LAKE", p, label->transform().position(), true);
            }
        }
    }
}

void CameraDrone::OnTriggerExit(engine::Collider& other) {
    if (_flyOverVersion) {
        return;
    }
    const std::string keyword = KeywordOf(other);
    if (keyword == "green") {
        Show(txtGreen, false);
    } else if (keyword == "hole") {
        Show(txtHole, false);
    } else if (keyword == "bunker" || keyword == "water") {
        for (const auto& label : keyword == "bunker" ? txtBunker : txtLake) {
            Show(label, false);
        }
    }
}

// Turns the camera from the tilt set at the start of the flight to _xRot. The 2 seconds are fixed
// and independent of the leg time, so the turn runs alongside the first leg.
void CameraDrone::TweenRotation() {
    _tweenRot = tweens_.Add(engine::anim::TweenRotation(
        transform(), engine::Vector3(_xRot, 0.0f, 0.0f), 2.0f, moveEase));
}

void CameraDrone::Fly(const engine::Vector3& goal, float seconds, std::function<void()> then) {
    _tween = tweens_.Add(engine::anim::TweenPosition(transform(), goal, seconds, moveEase));
    if (then) {
        _tween->OnComplete(std::move(then));
    }
}

void CameraDrone::OnEnable() {
    if (!started_) {
        started_ = true;
        _trail = GetComponent<engine::TrailRenderer>();
        _collider = GetComponent<engine::Collider>();
        _animator = GetComponent<engine::anim::Animator>();
        if (_trail) {
            // Emission stays off until the take-off tween completes, so the climb leaves no trail.
            _trail->emitting = false;
        }
        // Measured once and then kept as the yardstick for LegTime. A later flight from a ball
        // nearer the hole therefore takes proportionally less time, instead of stretching to the
        // full _droneTime.
        _totalDistance = DisplayDistance(StartPoint(), HolePosition());
        // Overwrites the field of view and the tilt at the first activation only; values set
        // through the setters after that last through later activations.
        if (_alternativeVersion) {
            if (auto* camera = GetComponent<engine::Camera>()) {
                camera->fieldOfView = 90.0f;
            }
            _xRot = 65.0f;
        }
    }
    Show(heightArrows, true);
    // The authored flyover moves the camera itself and labels nothing.
    if (_animator) {
        _animator->SetEnabled(_flyOverVersion);
    }
    if (_collider) {
        _collider->SetEnabled(!_flyOverVersion);
    }
    if (!_flyOverVersion) {
        StartFlight();
    }
}

void CameraDrone::StartFlight() {
    const engine::Vector3 p = StartPoint();
    const engine::Vector3 hole = HolePosition();
    transform().SetPosition(p + engine::Vector3(0.0f, 2.0f, 0.0f));
    transform().SetRotation(engine::Quaternion::Euler(_defaultXRot, 0.0f, 0.0f));
    // The camera has already been placed, so without both waypoints it stays 2 units above the
    // start point and no tween is created.
    if (waypoints.size() < 2 || !waypoints[0] || !waypoints[1]) {
        engine::Log::Warning("The drone has no waypoints to fly");
        return;
    }
    // The start point can differ between flights, so both waypoints are moved each time: the first
    // above the start, the second above the hole. Their height is a world height and does not
    // follow the ground.
    waypoints[0]->SetPosition(engine::Vector3(p.x, _droneHeight, p.z));
    waypoints[1]->SetPosition(engine::Vector3(hole.x, _droneHeight, hole.z));
    float distance = DisplayDistance(p, hole);
    engine::Vector3 firstGoal = waypoints[1]->position();
    if (midWaypoint) {
        engine::Vector3 mid = midWaypoint->position();
        // Only the height is replaced; the waypoint keeps its own x and z. The spot and the
        // distance text are moved along with it, but stay hidden until the first leg is done.
        mid.y = _droneHeight;
        midWaypoint->SetPosition(mid);
        if (spot) {
            spot->transform().SetPosition(mid);
        }
        if (txtMidDistance) {
            txtMidDistance->transform().SetPosition(
                mid + engine::Vector3(_textOffset, 0.0f, _textOffset));
        }
        distance = DisplayDistance(p, mid);
        GolfManager* gm = GolfManager::instance();
        engine::Transform* rig =
            gm != nullptr && gm->playerOffset ? gm->playerOffset->player.get() : nullptr;
        // Signed sideways offset of the mid waypoint from the player rig, positive on the rig's
        // right. For a rig at x 10 with the right axis (1, 0, 0) and a waypoint at x 4 it is -6.
        // Without a rig the plain world x is used.
        const float x =
            rig != nullptr ? engine::Vector3::Dot(mid - rig->position(), rig->right()) : mid.x;
        firstGoal = x > 0.0f ? waypoints[1]->position() : mid;
    }
    const float legTime = LegTime(distance);
    engine::Log::Warning(engine::FormatInvariant("Move {0} yd in {1} seconds", distance, legTime));
    // Empties the set before the new chain is added, so that no earlier tween moves the same
    // transform.
    tweens_.KillAll();
    _tween = tweens_.Add(engine::anim::TweenPosition(transform(), waypoints[0]->position(),
                                                     _takeOffTweenTime, takeOffEase));
    const float midDistance = distance;
    // The callbacks run from later updates, when the locals of this call are gone, so the goal,
    // the time and the start point are captured by value.
    _tween->OnComplete([this, firstGoal, legTime, midDistance, p] {
        if (_trail) {
            _trail->emitting = true;
        }
        if (_alternativeVersion) {
            TweenRotation();
        }
        Fly(firstGoal, legTime, [this, midDistance, p] {
            // Without a mid waypoint the first leg has already ended above the hole, and the chain
            // stops here.
            if (!midWaypoint) {
                return;
            }
            Show(spot, true);
            if (txtMidDistance) {
                if (auto* field = txtMidDistance->GetComponentInChildren<engine::Text>(true)) {
                    field->SetText(UnitSystem::FormatDistance(midDistance, DistanceFormat::_0u));
                }
            }
            Show(txtMidDistance, true);
            const float last = DisplayDistance(p, waypoints[1]->position());
            const float lastTime = LegTime(last);
            engine::Log::Warning(
                engine::FormatInvariant("Move {0} yd in {1} seconds", last, lastTime));
            Fly(waypoints[1]->position(), lastTime, nullptr);
        });
    });
}

void CameraDrone::OnDisable() {
    Show(heightArrows, false);
    Show(txtGreen, false);
    Show(txtHole, false);
    for (const auto& label : txtBunker) {
        Show(label, false);
    }
    for (const auto& label : txtLake) {
        Show(label, false);
    }
    Show(spot, false);
    Show(txtMidDistance, false);
    tweens_.KillAll();
    _tween.reset();
    _tweenRot.reset();
    if (_trail) {
        // The next activation jumps back to the start point, so the old path is removed and
        // emission is off until the drone has climbed again.
        _trail->Clear();
        _trail->emitting = false;
    }
}

void CameraDrone::Update() {
    tweens_.Advance(engine::Time::deltaTime());
}

}  // namespace Tarsel
