/*
 * Chooses a target for a computer opponent's shot from the control points and lets the trajectory
 * calculator find the shot. With interpolation on, CalculateShot lays test points along one
 * segment and TestPoints runs the calculator on them in turn, acting as its own completion
 * callback. The listener, the club, the test points and the results live in members between those
 * callbacks, so one plan runs at a time. When the points are used up, ChooseBestResult picks among
 * the collected results under rules that loosen pass by pass.
 */
#include "online/ShotPlan.h"

#include <array>
#include <utility>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"

namespace Tarsel {

using engine::Vector3;

namespace {

// Starting value of the nearest searches: a point this far away or farther is never chosen.
constexpr float kFarAway = 10000.0f;

Vector3 GameBallPosition() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->ball ? gm->ball->transform().position() : Vector3::zero();
}

}  // namespace

// Looks the calculator up on first use and keeps it; while none is found, the search is repeated
// on each call.
TrajectoryCalculator* ShotPlan::Trajectory() {
    if (!trajectory) {
        trajectory = engine::FindObjectOfType<TrajectoryCalculator>();
    }
    return trajectory.get();
}

void ShotPlan::CalculateShot(Club& club, TrajectoryCalculator::OnFinished onFinished) {
    TrajectoryCalculator* calc = Trajectory();
    if (calc == nullptr) {
        return;
    }
    // Without control points the shot aims at the hole itself; if there is no hole either, the
    // calculator keeps its earlier target.
    if (controlPoints.empty()) {
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && gm->hole) {
            calc->targetPosition = gm->hole->transform().position();
        }
        calc->Calculate(club, std::move(onFinished));
        return;
    }
    const int a = GetClosestControlPointId(GameBallPosition());
    const int last = static_cast<int>(controlPoints.size()) - 1;
    // Both cases aim at the last control point: either no point was within reach of the search, or
    // the ball is already nearest the last one and has no next segment.
    if (a < 0 || a == last) {
        calc->targetPosition = controlPoints[static_cast<std::size_t>(a < 0 ? last : a)];
        calc->Calculate(club, std::move(onFinished));
        return;
    }
    const Vector3 from = controlPoints[static_cast<std::size_t>(a)];
    const Vector3 to = controlPoints[static_cast<std::size_t>(a + 1)];
    // An interpolate of 4 tests five points, at 0, 0.25, 0.5, 0.75 and 1 of the way from the
    // closest point to the next. Below 2, only the next point is tried.
    if (interpolate >= 2) {
        testedPoints = 0;
        pointsToTest.clear();
        results.clear();
        // The listener and the club must be stored before TestPoints starts, because the first
        // calculation can finish before its call returns.
        onCalcFinished = std::move(onFinished);
        currentClub = &club;
        for (int k = 0; k <= interpolate; ++k) {
            pointsToTest.push_back(
                from + (to - from) * (static_cast<float>(k) / static_cast<float>(interpolate)));
        }
        TestPoints(nullptr);
        return;
    }
    calc->targetPosition = to;
    calc->Calculate(club, std::move(onFinished));
}

// Null starts the run; after that each call brings the result for the point at testedPoints,
// records it and launches the next. With five points the listener hears five candidates and then
// one chosen result.
void ShotPlan::TestPoints(const SampleResult* result) {
    if (result != nullptr) {
        SampleResult candidate = *result;
        // The calculator marks each of its results final, but here it is only a candidate;
        // clearing the flag lets the listener tell it from the choice made at the end.
        candidate.final = false;
        if (onCalcFinished) {
            onCalcFinished(candidate);
        }
        results.push_back(candidate);
        ++testedPoints;
    }
    TrajectoryCalculator* calc = Trajectory();
    if (testedPoints < static_cast<int>(pointsToTest.size())) {
        if (calc == nullptr || !currentClub) {
            return;
        }
        calc->targetPosition = pointsToTest[static_cast<std::size_t>(testedPoints)];
        // The calculation can outlast this plan, so the callback holds a checked reference instead
        // of a bare pointer.
        engine::Ref<ShotPlan> self = this;
        calc->Calculate(*currentClub, [self](const SampleResult& r) {
            if (self) {
                self->TestPoints(&r);
            }
        });
        return;
    }
    const SampleResult* best = nullptr;
    // The flags are out, bunker and short advance. Bunkers are accepted first, then short
    // advances, and results out of play only when nothing else is left.
    for (const auto& pass :
         {std::array<bool, 3>{false, false, false}, std::array<bool, 3>{false, true, false},
          std::array<bool, 3>{false, true, true}, std::array<bool, 3>{true, true, true}}) {
        best = ChooseBestResult(pass[0], pass[1], pass[2]);
        if (best != nullptr) {
            break;
        }
    }
    if (best == nullptr || !onCalcFinished) {
        return;
    }
    SampleResult chosen = *best;
    chosen.final = true;
    onCalcFinished(chosen);
}

// Returns the result that stopped nearest the last test point, or null if the flags refuse them
// all. A result in the hole wins at once, whatever the flags. The pointer leads into results and
// holds only until that list changes.
const ShotPlan::SampleResult* ShotPlan::ChooseBestResult(bool allowOut, bool allowBunker,
                                                         bool allowLowAdvance) const {
    if (pointsToTest.empty()) {
        return nullptr;
    }
    const Vector3 l = pointsToTest.back();
    const Vector3 ball = GameBallPosition();
    const SampleResult* best = nullptr;
    float bestDistance = kFarAway;
    for (const SampleResult& r : results) {
        if (r.atHole) {
            return &r;
        }
        // With minAdvance at 1.0, a shot that stops 0.6 from the ball is refused until short
        // advances are allowed.
        if ((r.isOut && !allowOut) || (r.atBunker && !allowBunker) ||
            (Vector3::Distance(r.stopPosition, ball) < minAdvance && !allowLowAdvance)) {
            continue;
        }
        const float distance = Vector3::Distance(r.stopPosition, l);
        if (distance < bestDistance) {
            best = &r;
            bestDistance = distance;
        }
    }
    return best;
}

// Returns -1 for an empty list or when no point is nearer than the search limit; of equally near
// points the first wins.
int ShotPlan::GetClosestControlPointId(const Vector3& ballPos) const {
    int closest = -1;
    float bestDistance = kFarAway;
    for (std::size_t i = 0; i < controlPoints.size(); ++i) {
        const float distance = Vector3::Distance(controlPoints[i], ballPos);
        if (distance < bestDistance) {
            closest = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return closest;
}

// With four points and the ball closest to index 1 this gives point 2; closest to index 3 it gives
// point 3 again, as there is none after it.
bool ShotPlan::GetNextPointPosition(const Vector3& ballPos, Vector3& controlPoint) const {
    const int a = GetClosestControlPointId(ballPos);
    const int count = static_cast<int>(controlPoints.size());
    if (a >= 0 && a < count) {
        controlPoint = controlPoints[static_cast<std::size_t>(a + 1 < count ? a + 1 : a)];
        return true;
    }
    controlPoint = Vector3::zero();
    return false;
}

bool ShotPlan::GetPointForExceptionZone(Vector3& dstPoint) const {
    GolfManager* gm = GolfManager::instance();
    if (!exceptionZones || gm == nullptr || !gm->ball || !gm->ball->IsStopped()) {
        return false;
    }
    // The zones are normally inactive, so they are switched on just for this ray and off again
    // before any return. The ray starts 10 above the ball and is 20 long, so it reaches 10 below
    // it.
    exceptionZones->SetActive(true);
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(
        gm->ball->transform().position() + Vector3::up() * 10.0f, Vector3::down(), hit, 20.0f,
        exceptionZoneMask, engine::QueryTriggerInteraction::Collide);
    exceptionZones->SetActive(false);
    if (!found || hit.collider == nullptr) {
        return false;
    }
    const engine::Transform& zone = hit.collider->transform();
    // A zone without a child still counts as found but leaves dstPoint untouched, so the caller
    // should fill it with a usable value first.
    if (zone.childCount() > 0) {
        dstPoint = zone.GetChild(0)->position();
    }
    return true;
}

}  // namespace Tarsel
