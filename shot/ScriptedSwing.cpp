#include "shot/ScriptedSwing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "round/GameEvents.h"
#include "round/GameLogicGC.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallData.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubId.h"
#include "shot/ClubTourAverages.h"
#include "shot/ControllerSelector.h"
#include "shot/LaunchMath.h"
#include "shot/LeftHanded.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;
using engine::xr::MotionSegment;
using engine::xr::Node;
using engine::xr::Pose;

namespace {

// World poses taken into the frame of `space` (none: the world) and back.
struct Frame {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();

    explicit Frame(const engine::Transform* space) {
        if (space != nullptr) {
            position = space->position();
            rotation = space->rotation();
        }
    }
    Vector3 Point(const Vector3& world) const { return rotation.inverse() * (world - position); }
    Vector3 Direction(const Vector3& world) const { return rotation.inverse() * world; }
    Pose Local(const Pose& world) const {
        return {Point(world.position), rotation.inverse() * world.rotation};
    }
};

// A pose turned rigidly by `turn` about the line through `pivot`.
Pose Turned(const Pose& pose, const Vector3& pivot, const Quaternion& turn) {
    return {pivot + turn * (pose.position - pivot), turn * pose.rotation};
}

MotionSegment Arc(const Pose& from, const Vector3& pivot, const Vector3& axis, double rate,
                  double start, double duration) {
    MotionSegment s;
    s.kind = MotionSegment::Kind::Arc;
    s.from = from;
    s.pivot = pivot;
    s.axis = axis;
    s.rate = rate;
    s.start = start;
    s.duration = duration;
    return s;
}

MotionSegment Line(const Pose& from, const Pose& to, double start, double duration) {
    MotionSegment s;
    s.kind = MotionSegment::Kind::Linear;
    s.from = from;
    s.to = to;
    s.start = start;
    s.duration = duration;
    return s;
}

// Where the ball and the rig were when they were last seen to move.
struct Settle {
    Vector3 ball;
    Vector3 space;
    double since = -1.0;
};
engine::WorldLocal<Settle> settle;

// The ball waits to be struck and it and the rig have kept still for a while: the game has
// finished placing them.
bool Settled(const BallState& ball, const engine::Transform* space) {
    Settle& s = *settle;
    if (!ball.IsPlaced() && !ball.IsStopped()) {
        s.since = -1.0;
        return false;
    }
    const double now = engine::Time::timeAsDouble();
    const Vector3 at = ball.transform().position();
    const Vector3 rig = space != nullptr ? space->position() : Vector3();
    if (s.since < 0.0 || Vector3::Distance(at, s.ball) > 1e-3f ||
        Vector3::Distance(rig, s.space) > 1e-3f) {
        s = {at, rig, now};
        return false;
    }
    if (now - s.since < ScriptedSwing::kSettle) {
        return false;
    }
    s.since = -1.0;
    return true;
}

// What the strokes to the hole have taught: per club, metres the ball went per mph of head
// speed (per squared mph with the putter, whose ball rolls), and the stroke still to learn from
// with where its ball came to rest. The rest is heard from the game's stop, not read from where
// the next stroke is played: after a penalty the ball is dropped where the lost one is brought
// back to, the same spot each time it finds the same water, and a stroke that seems to have
// gone nowhere teaches nothing, so the same stroke would go into the same water again and again.
struct Reach {
    std::array<float, kClubIdCount> perMph{};
    bool pending = false;
    ClubId club = ClubId::Drive;
    Vector3 from;
    Vector3 hole;
    float mph = 0.0f;
    bool rested = false;
    Vector3 rest;
    GameEvents* events = nullptr;
    engine::Subscription stops;
};
engine::WorldLocal<Reach> reach;

// A ball struck within this of the planned spot is the planned ball.
constexpr float kSameSpot = 0.1f;

// The first stop after the planned stroke of a ball struck from where it was planned is that
// stroke's: a computer opponent's stroke starts from his own ball.
void HearStops(Reach& r) {
    GameEvents* events = GameEvents::instance();
    if (events == nullptr || events == r.events) {
        return;
    }
    r.events = events;
    r.stops = events->onStopBall.Subscribe([] {
        Reach& now = *reach;
        GolfManager* gm = GolfManager::instance();
        if (!now.pending || now.rested || gm == nullptr || !gm->ball ||
            !gm->ball->data.hitPositionIsValid ||
            Vector3::Distance(gm->ball->data.hitPosition, now.from) > kSameSpot) {
            return;
        }
        now.rested = true;
        now.rest = gm->ball->transform().position();
    });
}

constexpr float kPuttPerSquaredMph = 0.5f;

// A first guess from the tour's averages (the nearest longer club of the table for one it does
// not list, shortened for the wedges beyond it); the full swing's speed with it.
std::pair<float, float> TourReach(ClubId club) {
    const ClubTourAverage* nearest = &kClubTourAverages.front();
    for (const ClubTourAverage& average : kClubTourAverages) {
        if (static_cast<int>(average.club) <= static_cast<int>(club)) {
            nearest = &average;
        }
    }
    float perMph = nearest->carryYd * kMetresPerYard / nearest->clubMph;
    if (club == ClubId::SandWedge) {
        perMph *= 0.8f;
    } else if (club == ClubId::LobWedge) {
        perMph *= 0.65f;
    }
    return {perMph, nearest->clubMph};
}

// The head speed for the distance to the hole with `club`, learning first from the stroke
// before when it was played on this hole.
float SpeedToHole(const Club& club, const BallState& ball) {
    Reach& r = *reach;
    const bool putt = club.clubId == ClubId::Putt;
    const auto index = static_cast<std::size_t>(club.clubId);
    const float initial = putt ? kPuttPerSquaredMph : TourReach(club.clubId).first;
    if (r.perMph[index] <= 0.0f) {
        r.perMph[index] = initial;
    }
    GolfManager* gm = GolfManager::instance();
    const Vector3 hole = gm != nullptr && gm->hole ? gm->hole->transform().position() : Vector3();
    const Vector3 at = ball.transform().position();
    HearStops(r);
    if (r.pending && r.rested && Vector3::Distance(hole, r.hole) < 1.0f) {
        const float went = LaunchMath::Flat(r.rest - r.from).magnitude();
        const auto last = static_cast<std::size_t>(r.club);
        if (went > 0.2f && r.mph > 0.0f) {
            const float measured = r.club == ClubId::Putt ? went / (r.mph * r.mph) : went / r.mph;
            const float first =
                r.club == ClubId::Putt ? kPuttPerSquaredMph : TourReach(r.club).first;
            r.perMph[last] =
                std::clamp(0.5f * (r.perMph[last] + measured), 0.25f * first, 4.0f * first);
        }
    }
    const float distance = ball.GetDistanceHole(false);
    float mph = 0.0f;
    if (putt) {
        // A putt that dies short never drops: a little past the hole.
        mph = std::sqrt((distance * 1.05f + 0.2f) / r.perMph[index]);
    } else {
        mph = distance / r.perMph[index];
    }
    mph = std::clamp(mph, 2.0f, putt ? 40.0f : TourReach(club.clubId).second);
    r.pending = true;
    r.rested = false;
    r.club = club.clubId;
    r.from = at;
    r.hole = hole;
    r.mph = mph;
    return mph;
}

MotionSegment Hold(const Pose& at, double start, double duration) {
    MotionSegment s;
    s.from = s.to = at;
    s.start = start;
    s.duration = duration;
    return s;
}

}  // namespace

Club* ScriptedSwing::ClubInHand(const engine::xr::HeadsetRuntime& runtime, Node hand) {
    if (engine::Transform* anchor = runtime.anchor(hand)) {
        for (Club* club : anchor->gameObject().GetComponentsInChildren<Club>(false)) {
            if (club->isActiveAndEnabled()) {
                return club;
            }
        }
    }
    return Club::GetCurrentPlayerClub();
}

std::map<Node, std::vector<MotionSegment>> ScriptedSwing::Plan(
    const engine::xr::SwingRequest& request, const engine::xr::HeadsetRuntime& runtime,
    std::string& error) {
    // Until the rig holds a club over a ball at rest, the swing waits (an empty plan).
    std::map<Node, std::vector<MotionSegment>> plan;
    engine::Transform* anchor = runtime.anchor(request.hand);
    if (anchor == nullptr) {
        return plan;
    }
    Club* club = ClubInHand(runtime, request.hand);
    if (club == nullptr || !club->container) {
        return plan;
    }
    GolfManager* gm = GolfManager::instance();
    BallState* ball = club->ballState ? club->ballState.get()
                                      : (gm != nullptr && gm->ball ? gm->ball.get() : nullptr);
    // The player swings in his own turn only, online or beside computer opponents: the ball at
    // rest may be another's.
    if (gm != nullptr && gm->turnManager &&
        (!gm->turnManager->HasLocalControl() || gm->turnManager->IsBotTurn())) {
        return plan;
    }
    if (ball == nullptr || !Settled(*ball, anchor->parent())) {
        return plan;
    }
    const float mph = request.toHole ? SpeedToHole(*club, *ball) : request.mph;
    const float measured = club->SpeedBeforeHelp(mph * LaunchMath::kMphToMs);
    if (!std::isfinite(measured) || measured <= 0.0f) {
        error = "the club cannot reach " + std::to_string(mph) + " mph";
        return plan;
    }

    // The target line: towards the hole, as a player turns to aim; without one, the way the
    // rig faces.
    const engine::Transform* space = anchor->parent();
    Vector3 target = LaunchMath::Flat(ball->GetDirectionToCurrentHole());
    if (target.sqrMagnitude() < 1e-6f) {
        target = LaunchMath::Flat(space != nullptr ? space->forward() : Vector3::forward());
    }
    if (target.sqrMagnitude() < 1e-6f) {
        target = Vector3::forward();
    }
    const Vector3 p = LaunchMath::TurnAboutUp(target.normalized(), request.path);
    const float a = request.attack * engine::Mathf::Deg2Rad;
    const Vector3 shaft = Vector3::up() * -std::cos(a) + p * std::sin(a);
    const Vector3 travel = Vector3::up() * std::sin(a) + p * std::cos(a);

    // The hand holder at impact: square to the path, the face turned about the shaft.
    const Quaternion square = Quaternion::LookRotation(shaft, Vector3::Cross(Vector3::up(), p));
    Quaternion holderRotation =
        Quaternion::AngleAxis(-(request.face - request.path), shaft) * square;
    if (!club->isBot && LeftHanded::IsLeftHanded()) {
        // Left-handed the club takes its face from the other side of the head.
        holderRotation = Quaternion::AngleAxis(180.0f, shaft) * holderRotation;
    }
    engine::Transform& holder = *club->container;
    const Vector3 endInHolder = holder.InverseTransformPoint(
        club->clubEnd ? club->clubEnd->position() : club->transform().position());
    const Vector3 ballCentre = ball->transform().position();
    const Pose holderImpact{ballCentre - holderRotation * endInHolder, holderRotation};

    // The anchor keeps its hold on the holder.
    const Quaternion holdRotation = anchor->rotation().inverse() * holder.rotation();
    const Vector3 holdPosition = anchor->InverseTransformPoint(holder.position());
    const Quaternion anchorRotation = holderImpact.rotation * holdRotation.inverse();
    const Pose anchorImpact{holderImpact.position - anchorRotation * holdPosition, anchorRotation};

    const float radius = endInHolder.magnitude() + kHandRadius;
    const Vector3 pivot = ballCentre - shaft * radius;
    Vector3 axis = Vector3::Cross(shaft, travel).normalized();
    // Whichever way the engine turns about an axis, the head must travel along the path.
    const Vector3 probe = Quaternion::AngleAxis(1.0f, axis) * (ballCentre - pivot);
    if (Vector3::Dot(probe - (ballCentre - pivot), travel) < 0.0f) {
        axis = -axis;
    }

    // The club measures the hand's speed plus the turn on the lever from the hand to the head.
    const Vector3 arm = anchorImpact.position - pivot;
    const float handDistance = (arm - axis * Vector3::Dot(arm, axis)).magnitude();
    const float lever = club->HeadLever();
    if (handDistance + lever <= 0.0f) {
        error = "the club in hand has no length";
        return plan;
    }
    const double rate = measured / (handDistance + lever);

    const auto turn = [&](float degrees) { return Quaternion::AngleAxis(degrees, axis); };
    const float gapDegrees = kAddressGap / radius * engine::Mathf::Rad2Deg;
    const Pose address = Turned(anchorImpact, pivot, turn(-gapDegrees));
    const Pose top = Turned(anchorImpact, pivot, turn(-kBackswingArc));
    const double backRate = -(kBackswingArc - gapDegrees) * engine::Mathf::Deg2Rad / kBackswing;
    const double downArc = (kBackswingArc + kFollowThroughArc) * engine::Mathf::Deg2Rad;

    const Frame frame(space);
    // The anchor follows its node while tracked, and sits where the scene put it otherwise.
    const Pose startWorld{anchor->position(), anchor->rotation()};
    const Pose above{address.position + Vector3::up() * 0.3f, address.rotation};
    const Vector3 pivotLocal = frame.Point(pivot);
    const Vector3 axisLocal = frame.Direction(axis);

    double t = 0.0;
    std::vector<MotionSegment>& hand = plan[request.hand];
    // The club is lifted first: a head resting over the spot where the ball was set would
    // otherwise sweep the ball off on its way to the address.
    const Pose lifted{startWorld.position + Vector3::up() * 0.4f, startWorld.rotation};
    hand.push_back(Line(frame.Local(startWorld), frame.Local(lifted), t, kApproach * 0.2));
    t += kApproach * 0.2;
    hand.push_back(Line(frame.Local(lifted), frame.Local(above), t, kApproach * 0.4));
    t += kApproach * 0.4;
    hand.push_back(Line(frame.Local(above), frame.Local(address), t, kApproach * 0.4));
    t += kApproach * 0.4;
    hand.push_back(Hold(frame.Local(address), t, kAim));
    t += kAim;
    hand.push_back(Arc(frame.Local(address), pivotLocal, axisLocal, backRate, t, kBackswing));
    t += kBackswing;
    hand.push_back(Hold(frame.Local(top), t, kTop));
    t += kTop;
    hand.push_back(Arc(frame.Local(top), pivotLocal, axisLocal, rate, t, downArc / rate));
    t += downArc / rate;

    // The head above the pivot, looking along the path: the club's swing centre is the pivot.
    if (engine::Transform* headAnchor = runtime.anchor(Node::Head)) {
        const Frame headFrame(headAnchor->parent());
        const Pose head{pivot + Vector3::up() * 0.25f + p * 0.11f,
                        Quaternion::LookRotation(p, Vector3::up())};
        plan[Node::Head].push_back(Hold(headFrame.Local(head), 0.0, t));
    }
    return plan;
}

namespace {

// The turns of the local player the game has begun, heard from its events, and those a wait
// has already passed on.
struct Turns {
    GameEvents* events = nullptr;
    engine::Subscription heard;
    int begun = 0;
    int used = 0;
    // Since when the local player's ball has rested in his turn with no turn begun: a ball
    // dropped after a penalty, or one a swing passed by, waits for his press within the turn.
    double waitingSince = -1.0;
};

// How long such a ball rests before the turn is his to play again.
constexpr double kWaitingBall = 3.0;
engine::WorldLocal<Turns> turns;

void Listen(Turns& t) {
    GameEvents* events = GameEvents::instance();
    if (events == nullptr || events == t.events) {
        return;
    }
    t.events = events;
    t.heard = events->onNextTurn.Subscribe([] {
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && gm->turnManager && gm->turnManager->IsLocalPlayerTurn()) {
            ++turns->begun;
        }
    });
}

}  // namespace

bool ScriptedSwing::Cued(engine::xr::Cue cue, bool consume) {
    Turns& t = *turns;
    Listen(t);
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->mainMenu) {
        return false;
    }
    ScoreLogicBase* score = gm->GetScoreLogic();
    switch (cue) {
        case engine::xr::Cue::Over:
            return gm->IsFinished();
        case engine::xr::Cue::Set:
            // Only his own ball waiting in his turn holds the script back.
            return gm->IsFinished() || !gm->turnManager || !gm->turnManager->IsLocalPlayerTurn() ||
                   !gm->ball || !gm->ball->IsWait();
        case engine::xr::Cue::Holed: {
            if (score == nullptr || gm->IsFinished()) {
                return gm->IsFinished();
            }
            // A hole left for the next one is not the hole in play.
            const auto* course = gm->GetGameLogic<GameLogicGC>();
            return score->IsFinishedTarget(score->localPlayer) &&
                   (course == nullptr || !course->goingNextTarget);
        }
        case engine::xr::Cue::Turn: {
            const bool mine = !gm->IsFinished() && gm->turnManager &&
                              gm->turnManager->IsLocalPlayerTurn() && gm->controller &&
                              gm->controller->gameObject().activeInHierarchy();
            const double now = engine::Time::timeAsDouble();
            if (mine && gm->ball &&
                (gm->ball->IsWait() || gm->ball->IsStopped() || gm->ball->IsPlaced())) {
                if (t.waitingSince < 0.0) {
                    t.waitingSince = now;
                }
            } else {
                t.waitingSince = -1.0;
            }
            const bool waited = t.waitingSince >= 0.0 && now - t.waitingSince >= kWaitingBall;
            if (!mine || (t.begun <= t.used && !waited)) {
                return false;
            }
            if (consume) {
                t.used = t.begun;
                t.waitingSince = -1.0;
            }
            return true;
        }
    }
    return false;
}

void ScriptedSwing::Install(engine::xr::ScriptedRuntime& runtime) {
    runtime.SetSwingPlanner(&ScriptedSwing::Plan);
    runtime.SetCueAnswer(&ScriptedSwing::Cued);
}

}  // namespace Tarsel
