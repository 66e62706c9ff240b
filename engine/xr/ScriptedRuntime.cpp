/*
 * Plays a list of timed steps as if it were a headset, so the game reads tracked poses and
 * controller input from it as from a device. On a frame start `Sample` lets `RunDueSteps` work
 * through the steps until one has to wait, and then `Evaluate` turns the motion stored per node
 * into node states; a sample between frames only does the latter. `passes_` is the shared
 * position: entry 0 indexes the timeline, and further entries index the bodies of the repeats
 * under way. Segment times in `motion_` are on the same clock as `now_`, so relative times must be
 * shifted before they are stored there.
 */
#include "engine/xr/ScriptedRuntime.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine::xr {

namespace {

// A step at 0.5 s is due at the frame that lands on 0.5 s despite float frame lengths.
constexpr double kDueSlack = 1e-6;
// A pointing hand is held this far out along the line of sight, from eyes here without a head.
constexpr float kPointReach = 0.4f;
const Vector3 kEyes(0.0f, 1.6f, 0.0f);
// How far in front of its face the hand is put when the object would otherwise be seen from
// behind.
constexpr float kFaceReach = 1.0f;

// Only the pose is filled in, so velocities and accelerations keep the defaults of `NodeState`.
NodeState Still(const Pose& pose) {
    NodeState s;
    s.tracked = true;
    s.pose = pose;
    return s;
}

}  // namespace

// The pose uses the clamped time, while the velocities are set only for `t` in [0, duration). At
// the very end the node therefore rests on its last pose with default velocities, which is also
// what a later sample sees.
NodeState MotionSegment::Evaluate(double t) const {
    const double clamped = std::clamp(t, 0.0, duration);
    switch (kind) {
        case Kind::Hold:
            return Still(from);
        case Kind::Linear: {
            // Without this a segment of no length would divide by zero below; it counts as having
            // arrived.
            if (duration <= 0.0) {
                return Still(to);
            }
            const double s = clamped / duration;
            NodeState state;
            state.tracked = true;
            state.pose.position =
                from.position + (to.position - from.position) * static_cast<float>(s);
            state.pose.rotation =
                Quaternion::Slerp(from.rotation, to.rotation, static_cast<float>(s));
            // Moving 0.1 m in 0.2 s gives 0.5 m/s here, whatever the point in the segment.
            if (t >= 0.0 && t < duration) {
                state.velocity = (to.position - from.position) / static_cast<float>(duration);
                float degrees = 0.0f;
                Vector3 turnAxis;
                (to.rotation * from.rotation.inverse()).ToAngleAxis(degrees, turnAxis);
                // A turn of 270 degrees becomes -90, the same turn the short way round, so that
                // the reported speed is not that of the long way.
                if (degrees > 180.0f) {
                    degrees -= 360.0f;
                }
                state.angularVelocity =
                    turnAxis * static_cast<float>(degrees * Mathf::Deg2Rad / duration);
            }
            return state;
        }
        case Kind::Arc: {
            const Vector3 n = axis.normalized();
            // Taken from the clamped time, so the turn stops with the segment: at 2 rad/s for 0.5
            // s it goes no further than 1 rad, about 57.3 degrees.
            const double theta = rate * clamped;
            const Quaternion turn =
                Quaternion::AngleAxis(static_cast<float>(theta * Mathf::Rad2Deg), n);
            NodeState state;
            state.tracked = true;
            // The arm after the turn, not the one at the start: the velocity and acceleration
            // below have to fit the position at this instant.
            const Vector3 arm = turn * (from.position - pivot);
            state.pose.position = pivot + arm;
            state.pose.rotation = turn * from.rotation;
            if (t >= 0.0 && t < duration) {
                // A rigid turn at a steady rate: v = w x r, a = w x v, no angular acceleration.
                const Vector3 w = n * static_cast<float>(rate);
                const Vector3 v = Vector3::Cross(w, arm);
                state.velocity = v;
                state.acceleration = Vector3::Cross(w, v);
                state.angularVelocity = w;
            }
            return state;
        }
    }
    return Still(from);
}

// For a Hold this is `from`, as `to` plays no part in it.
Pose MotionSegment::End() const {
    return Evaluate(duration).pose;
}

ScriptedRuntime::ScriptedRuntime(Timeline timeline) : timeline_(std::move(timeline)) {
    // It plays a headset: the game reads it as it reads a device.
    headsetPresent_ = true;
    headsetType_ = HeadsetType::Quest2;
    // The entry for the timeline itself. It is never popped, and the rest of the class calls
    // `front()` and `back()` without checking for an empty vector.
    passes_.push_back({});
}

// Walks down from the timeline, at each level taking the body of the step that level stands on.
// This works only because an entry's `next` stays on its repeat for as long as that repeat plays,
// and moves on when the repeat is removed from `passes_`.
const std::vector<TimelineStep>& ScriptedRuntime::StepsAt(std::size_t level) const {
    const std::vector<TimelineStep>* steps = &timeline_.steps;
    for (std::size_t i = 0; i < level; ++i) {
        steps = &(*steps)[passes_[i].next].body;
    }
    return *steps;
}

const TimelineStep* ScriptedRuntime::RepeatAt(std::size_t level) const {
    return level == 0 ? nullptr : &StepsAt(level - 1)[passes_[level - 1].next];
}

// Steps may be added after the timeline has run out: `next` of the first pass then stands at the
// old end, so the next frame start picks up the new step and `finished` turns false again.
void ScriptedRuntime::Add(TimelineStep step) {
    timeline_.steps.push_back(std::move(step));
}

// Replaces whatever the node was doing. With `now_` at 12.5 and a delay of 0.5, a segment given
// with start 0.25 is stored with start 13.25.
void ScriptedRuntime::Move(Node node, std::vector<MotionSegment> segments, double delay) {
    for (MotionSegment& s : segments) {
        s.start += now_ + delay;
    }
    motion_[static_cast<int>(node)] = std::move(segments);
}

// More than one pass means a repeat is still under way. For the motion only the last segment of a
// node is looked at, so segments have to be stored in order of their start.
bool ScriptedRuntime::finished() const {
    if (passes_.size() > 1 || passes_.front().next < timeline_.steps.size()) {
        return false;
    }
    for (const auto& segments : motion_) {
        if (!segments.empty()) {
            const MotionSegment& last = segments.back();
            if (now_ < last.start + last.duration) {
                return false;
            }
        }
    }
    return true;
}

// Frames count from 0 at the first one sampled, and `at` counts from that frame's time. A step
// that gives neither is due at once. A wait in seconds also counts from the step before: with
// `lastRun_` at 10.0 and `over` at 0.1 it is due at 10.1, and a frame at 10.0999995 still passes
// thanks to the slack.
bool ScriptedRuntime::Due(const TimelineStep& step, double time) const {
    if (step.frame) {
        return frames_ >= *step.frame;
    }
    const double at = step.at.value_or(0.0);
    const bool due = time - startTime_ >= at - kDueSlack;
    if (step.kind == TimelineStep::Kind::Wait && !step.cue) {
        return due && time - lastRun_ >= step.over - kDueSlack;
    }
    return due;
}

bool ScriptedRuntime::Cued(Cue cue, bool consume) {
    if (!cues_) {
        // Waits ask again frame after frame, so the message is logged only while no error is
        // recorded. Without an answer the cue does not hold and the step goes on waiting.
        if (lastError_.empty()) {
            lastError_ = "a timeline step waits for the game, but no cue answer is installed";
            Log::Error(lastError_);
        }
        return false;
    }
    return cues_(cue, consume);
}

bool ScriptedRuntime::CutByUntil() {
    // Level 1 is the outermost repeat. With three entries and the cue of level 1 holding,
    // `resize(1)` drops the inner repeat along with it, and the timeline moves past the whole
    // repeat. The cue is asked without consuming it, so that checking does not use up an answer a
    // wait needs.
    for (std::size_t level = 1; level < passes_.size(); ++level) {
        const TimelineStep* repeat = RepeatAt(level);
        if (repeat->until && Cued(*repeat->until, false)) {
            passes_.resize(level);
            ++passes_.back().next;
            return true;
        }
    }
    return false;
}

// Runs as many steps as are due within one frame. `pass`, `steps` and `repeat` are looked up
// afresh in each round because entering or leaving a repeat changes `passes_` and would leave them
// pointing at the wrong level or at freed memory.
void ScriptedRuntime::RunDueSteps(double time) {
    while (true) {
        const std::size_t level = passes_.size() - 1;
        Pass& pass = passes_.back();
        const std::vector<TimelineStep>& steps = StepsAt(level);
        const TimelineStep* repeat = RepeatAt(level);
        if (pass.next >= steps.size()) {
            if (repeat == nullptr) {
                return;  // the timeline has run
            }
            ++pass.passes;
            if (repeat->times && pass.passes >= *repeat->times) {
                passes_.pop_back();
                ++passes_.back().next;
                continue;
            }
            // Each pass at a frame of its own: a pass that never waits cannot hold a frame.
            if (pass.passFrame == frames_) {
                return;
            }
            // A pass that ended on a later frame than it began on gets here at once, so its
            // successor starts within the same frame.
            pass.next = 0;
            pass.passFrame = frames_;
            ++passesBegun_;
        }
        // Holds for the first step of a pass, and again on later frames while that first step is
        // not yet due, so a repeat can also end during a wait at its head.
        if (pass.next == 0 && repeat != nullptr && repeat->until && Cued(*repeat->until, false)) {
            passes_.pop_back();
            ++passes_.back().next;
            continue;
        }
        const TimelineStep& step = steps[pass.next];
        // Steps run strictly in order: one that is not due holds back those behind it, even if
        // their own time has come.
        if (!Due(step, time)) {
            return;
        }
        if (step.kind == TimelineStep::Kind::Repeat) {
            // A wait that opens the body counts from the moment the repeat was entered. `next` of
            // the outer level stays on the repeat, which `StepsAt` and `RepeatAt` rely on.
            lastRun_ = time;
            passes_.push_back({0, 0, frames_});
            ++passesBegun_;
            continue;
        }
        // The step may add motion that starts now: evaluate first so it starts from here.
        Evaluate(time);
        if (!Run(step, time)) {
            // The step waits (and so do those after it), unless a repeat around it is over.
            if (CutByUntil()) {
                continue;
            }
            return;
        }
        // The time the step really ran, not the time it was due, so a wait after a step that was
        // held up is counted in full.
        lastRun_ = time;
        ++passes_.back().next;
    }
}

void ScriptedRuntime::Sample(double time, bool frameStart) {
    if (!started_) {
        // The clock starts on a frame, so samples between frames that come earlier are ignored and
        // the nodes stay as they are.
        if (!frameStart) {
            return;
        }
        started_ = true;
        startTime_ = time;
        frames_ = 0;
    } else if (frameStart) {
        ++frames_;
    }
    now_ = time;
    if (frameStart) {
        if (frames_ == 0) {
            // Gives a wait at the very start of the timeline something to count from.
            lastRun_ = time;
        }
        RunDueSteps(time);
    }
    // Needed even after `RunDueSteps`, since the last step it ran may have changed the motion
    // after the evaluation there.
    Evaluate(time);
}

void ScriptedRuntime::Evaluate(double time) {
    for (int i = 0; i < kNodeCount; ++i) {
        const auto& segments = motion_[static_cast<std::size_t>(i)];
        if (segments.empty()) {
            continue;
        }
        const MotionSegment* current = &segments.front();
        for (const MotionSegment& s : segments) {
            if (s.start <= time) {
                current = &s;
            }
        }
        if (time < current->start) {
            nodes_[static_cast<std::size_t>(i)] = Still(current->from);
        } else {
            nodes_[static_cast<std::size_t>(i)] = current->Evaluate(time - current->start);
        }
    }
}

// Returning false makes the caller try the same step again on the next frame, so a case that waits
// must do so before it changes any state.
bool ScriptedRuntime::Run(const TimelineStep& step, double time) {
    switch (step.kind) {
        case TimelineStep::Kind::Pose: {
            MotionSegment s;
            s.start = time;
            // A node that was never tracked has no place to come from and appears at the target
            // straight away.
            s.from = nodes_[static_cast<std::size_t>(step.node)].tracked
                         ? nodes_[static_cast<std::size_t>(step.node)].pose
                         : step.pose;
            s.to = step.pose;
            if (step.over > 0.0) {
                s.kind = MotionSegment::Kind::Linear;
                s.duration = step.over;
            } else {
                // The kind stays Hold, which looks only at `from`.
                s.from = step.pose;
            }
            motion_[static_cast<std::size_t>(step.node)] = {s};
            break;
        }
        case TimelineStep::Kind::Press: {
            // A button named in one scheme also sets its counterpart in the other, so both masks
            // agree however the game reads them. Both are worked out from the step alone, not from
            // what is already pressed.
            const std::uint32_t v = step.buttons | VirtualFromRaw(step.rawButtons);
            const std::uint32_t r = step.rawButtons | RawFromVirtual(step.buttons);
            input_.buttons |= v;
            input_.rawButtons |= r;
            break;
        }
        case TimelineStep::Kind::Release: {
            const std::uint32_t v = step.buttons | VirtualFromRaw(step.rawButtons);
            const std::uint32_t r = step.rawButtons | RawFromVirtual(step.buttons);
            input_.buttons &= ~v;
            input_.rawButtons &= ~r;
            break;
        }
        case TimelineStep::Kind::Axis:
            for (std::size_t bit = 0; bit < input_.axes.size(); ++bit) {
                // The position of the bit is the index in `axes`: a mask of 4 writes `axes[2]`.
                // The value stays until another step changes it.
                if ((step.axis & (1u << bit)) != 0) {
                    input_.axes[bit] = step.value;
                }
            }
            break;
        case TimelineStep::Kind::Stick:
            (step.secondaryStick ? input_.secondaryStick : input_.primaryStick) = step.stick;
            break;
        case TimelineStep::Kind::Swing: {
            if (!planner_) {
                lastError_ = "timeline step at line " + std::to_string(step.line) +
                             ": no swing planner is installed";
                Log::Error(lastError_);
                // The step counts as run, as does one the planner refuses, so an error does not
                // hold up the rest of the timeline.
                break;
            }
            // One swing at a time: the hand finishes the last one first.
            const auto& hand = motion_[static_cast<std::size_t>(step.swing.hand)];
            if (!hand.empty() && time < hand.back().start + hand.back().duration) {
                return false;
            }
            std::string error;
            auto planned = planner_(step.swing, *this, error);
            if (!error.empty()) {
                lastError_ = "timeline step at line " + std::to_string(step.line) + ": " + error;
                Log::Error(lastError_);
                break;
            }
            if (planned.empty()) {
                return false;  // the game is not ready for the swing yet
            }
            // The planner may move nodes besides the hand. Their present motion is replaced at
            // once, since only the hand was checked for being at rest.
            for (auto& [node, segments] : planned) {
                for (MotionSegment& s : segments) {
                    s.start += time;
                }
                motion_[static_cast<std::size_t>(node)] = std::move(segments);
            }
            break;
        }
        case TimelineStep::Kind::Active:
            SetActiveController(step.controller);
            break;
        case TimelineStep::Kind::Focus:
            SetInputFocus(step.focus);
            break;
        case TimelineStep::Kind::Recenter:
            Recenter();
            break;
        case TimelineStep::Kind::Boundary:
            SetBoundary(step.boundary);
            break;
        case TimelineStep::Kind::Wait:
            // A wait for the game also lets the motion under way (a swing) end first.
            if (step.cue) {
                // All nodes are checked before the cue is asked for: asking consumes it, and an
                // answer used up while something still moved would be lost.
                for (const auto& segments : motion_) {
                    if (!segments.empty() &&
                        time < segments.back().start + segments.back().duration) {
                        return false;
                    }
                }
                return Cued(*step.cue, true);
            }
            // The seconds have already passed by now, as `Due` counted them.
            break;
        case TimelineStep::Kind::Repeat:
            break;  // entered by RunDueSteps
        case TimelineStep::Kind::Point:
            return PointAt(step.target);
    }
    return true;
}

bool ScriptedRuntime::PointAt(const std::string& target) {
    SceneObject* object = SceneObject::Find(target);
    Transform* space = trackingSpace();
    if (object == nullptr || !object->activeInHierarchy() || space == nullptr) {
        // Looked up again on the next frame, so the step waits for an object that appears or
        // becomes active later.
        return false;
    }
    // The hand comes onto the line from the eyes to the object, as a player points at what he
    // sees: what stands out of a panel elsewhere does not take the laser.
    const Transform* head = anchor(Node::Head);
    const Vector3 eyes = head != nullptr ? head->position() : space->TransformPoint(kEyes);
    const Vector3 sight = object->transform().position() - eyes;
    // Closer than 1 cm there is no usable direction to look along.
    if (sight.sqrMagnitude() < 1e-4f) {
        return false;
    }
    // A panel seen from behind takes no laser: the hand goes round to its face.
    const Vector3 face = object->transform().forward();
    // With the eyes at z 0 and a panel at z 2 whose forward is +z, the dot product is positive and
    // the hand goes to z 0.4. With forward -z it is negative and the hand goes to z 3, on the far
    // side and facing back.
    const Vector3 hand = Vector3::Dot(sight, face) > 0.0f
                             ? eyes + sight.normalized() * kPointReach
                             : object->transform().position() - face * kFaceReach;
    // Everything above is in world space, whereas segments are in tracking space.
    const Vector3 local = space->InverseTransformPoint(hand);
    const Vector3 to = object->transform().position() - hand;
    MotionSegment s;
    s.start = now_;
    s.from.position = local;
    s.from.rotation = space->rotation().inverse() * Quaternion::LookRotation(to);
    // A Hold of no duration: the hand keeps pointing, yet neither `finished` nor a wait for a cue
    // is held up by it.
    s.to = s.from;
    motion_[static_cast<std::size_t>(Node::RightHand)] = {s};
    // The eyes turn to it too: the laser takes no control behind the eyes' camera, where the
    // head was left looking (along the last swing's line, say).
    if (head != nullptr) {
        // The head's pose is local to its parent, which need not be the tracking space. Its
        // position is the one it already has, so the head turns without moving.
        const Transform* headSpace = head->parent() != nullptr ? head->parent() : space;
        MotionSegment look;
        look.start = now_;
        look.from.position = headSpace->InverseTransformPoint(eyes);
        look.from.rotation = headSpace->rotation().inverse() * Quaternion::LookRotation(sight);
        look.to = look.from;
        motion_[static_cast<std::size_t>(Node::Head)] = {look};
    }
    return true;
}

}  // namespace engine::xr
