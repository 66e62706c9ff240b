#include "engine/xr/ScriptedRuntime.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine::xr {

namespace {

// A step at 0.5 s is due at the frame that lands on 0.5 s despite float frame lengths.
constexpr double kDueSlack = 1e-6;

NodeState Still(const Pose& pose) {
    NodeState s;
    s.tracked = true;
    s.pose = pose;
    return s;
}

}  // namespace

NodeState MotionSegment::Evaluate(double t) const {
    const double clamped = std::clamp(t, 0.0, duration);
    switch (kind) {
        case Kind::Hold:
            return Still(from);
        case Kind::Linear: {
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
            if (t >= 0.0 && t < duration) {
                state.velocity = (to.position - from.position) / static_cast<float>(duration);
                float degrees = 0.0f;
                Vector3 turnAxis;
                (to.rotation * from.rotation.inverse()).ToAngleAxis(degrees, turnAxis);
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
            const double theta = rate * clamped;
            const Quaternion turn =
                Quaternion::AngleAxis(static_cast<float>(theta * Mathf::Rad2Deg), n);
            NodeState state;
            state.tracked = true;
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

Pose MotionSegment::End() const {
    return Evaluate(duration).pose;
}

ScriptedRuntime::ScriptedRuntime(Timeline timeline) : timeline_(std::move(timeline)) {
    // It plays a headset: the game reads it as it reads a device.
    headsetPresent_ = true;
    headsetType_ = HeadsetType::Quest2;
}

void ScriptedRuntime::Add(TimelineStep step) {
    timeline_.steps.push_back(std::move(step));
}

void ScriptedRuntime::Move(Node node, std::vector<MotionSegment> segments, double delay) {
    for (MotionSegment& s : segments) {
        s.start += now_ + delay;
    }
    motion_[static_cast<int>(node)] = std::move(segments);
}

bool ScriptedRuntime::finished() const {
    if (next_ < timeline_.steps.size()) {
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

bool ScriptedRuntime::Due(const TimelineStep& step, double time) const {
    if (step.frame) {
        return frames_ >= *step.frame;
    }
    const double at = step.at.value_or(0.0);
    return time - startTime_ >= at - kDueSlack;
}

void ScriptedRuntime::Sample(double time, bool frameStart) {
    if (!started_) {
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
        while (next_ < timeline_.steps.size() && Due(timeline_.steps[next_], time)) {
            // The step may add motion that starts now: evaluate first so it starts from here.
            Evaluate(time);
            if (!Run(timeline_.steps[next_], time)) {
                break;  // the step waits; so do those after it
            }
            ++next_;
        }
    }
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

bool ScriptedRuntime::Run(const TimelineStep& step, double time) {
    switch (step.kind) {
        case TimelineStep::Kind::Pose: {
            MotionSegment s;
            s.start = time;
            s.from = nodes_[static_cast<std::size_t>(step.node)].tracked
                         ? nodes_[static_cast<std::size_t>(step.node)].pose
                         : step.pose;
            s.to = step.pose;
            if (step.over > 0.0) {
                s.kind = MotionSegment::Kind::Linear;
                s.duration = step.over;
            } else {
                s.from = step.pose;
            }
            motion_[static_cast<std::size_t>(step.node)] = {s};
            break;
        }
        case TimelineStep::Kind::Press: {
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
    }
    return true;
}

}  // namespace engine::xr
