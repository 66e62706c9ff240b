#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/xr/HeadsetRuntime.h"
#include "engine/xr/Timeline.h"

namespace engine::xr {

// A stretch of a node's motion in tracking space, from `from`, starting `start` seconds into
// (a swing's / the timeline's) clock and lasting `duration`. Hold keeps the pose; Linear moves
// at a steady velocity to `to`; Arc turns the pose rigidly about the line through `pivot`
// along `axis` at `rate` radians per second.
struct MotionSegment {
    enum class Kind { Hold, Linear, Arc };
    Kind kind = Kind::Hold;
    double start = 0.0;
    double duration = 0.0;
    Pose from;
    Pose to;
    Vector3 pivot;
    Vector3 axis = Vector3::up();
    double rate = 0.0;

    // The node's state at `t` seconds into the segment (clamped to it).
    NodeState Evaluate(double t) const;
    Pose End() const;
};

// Turns a swing step into the motion of the nodes it moves (segment starts relative to the
// step's time). An error refuses the step; an empty result without one means the game is not
// ready for the swing (no ball to strike yet): the step waits and is planned again next frame.
using SwingPlanner = std::function<std::map<Node, std::vector<MotionSegment>>(
    const SwingRequest& request, const HeadsetRuntime& runtime, std::string& error)>;

// A runtime that plays a timeline on the game clock: the timeline starts at the first frame
// the runtime samples; each step runs at the first frame at or past its time; poses and
// swings move the nodes continuously, sampled again before every fixed step, and the motion it
// reports is the exact derivative of that path at the sampled time. A swing step also waits
// until the hand has finished the swing before and the game is ready for it. Nodes are
// untracked until a step moves them.
class ScriptedRuntime : public HeadsetRuntime {
public:
    explicit ScriptedRuntime(Timeline timeline = {});

    // Steps from code, after those already given.
    void Add(TimelineStep step);
    // Motion from code, starting `delay` seconds after the present sample.
    void Move(Node node, std::vector<MotionSegment> segments, double delay = 0.0);
    void SetSwingPlanner(SwingPlanner planner) { planner_ = std::move(planner); }
    // Answers the waits and repeats that name a cue of the game. `consume`: a wait passes on
    // the answer, and a cue that holds once per turn is used up.
    using CueAnswer = std::function<bool(Cue cue, bool consume)>;
    void SetCueAnswer(CueAnswer answer) { cues_ = std::move(answer); }

    // Every step has run and every motion has ended.
    bool finished() const;
    // Steps of the timeline's top level run (a repeat counts once it has ended).
    std::size_t stepsRun() const { return passes_.empty() ? 0 : passes_.front().next; }
    // Passes a repeat has begun, in all, since the start.
    std::size_t passesBegun() const { return passesBegun_; }
    // The last step refused while playing (a swing the planner could not plan), or empty.
    const std::string& lastError() const { return lastError_; }

protected:
    void Sample(double time, bool frameStart) override;

private:
    // Where the steps stand: the timeline, then each repeat under way inside the one before.
    // (Found again from the top each time: steps added from code may move the repeats.)
    struct Pass {
        std::size_t next = 0;
        int passes = 0;
        std::int64_t passFrame = 0;
    };
    const std::vector<TimelineStep>& StepsAt(std::size_t level) const;
    // The repeat that level `level` plays (none for the timeline itself).
    const TimelineStep* RepeatAt(std::size_t level) const;

    bool Due(const TimelineStep& step, double time) const;
    // False when the step has to wait.
    bool Run(const TimelineStep& step, double time);
    void Evaluate(double time);
    void RunDueSteps(double time);
    bool Cued(Cue cue, bool consume);
    // While a step waits for the game: the outermost repeat whose "until" now holds ends there.
    bool CutByUntil();
    bool PointAt(const std::string& target);

    Timeline timeline_;
    std::vector<Pass> passes_;
    std::size_t passesBegun_ = 0;
    double lastRun_ = 0.0;
    CueAnswer cues_;
    bool started_ = false;
    double startTime_ = 0.0;
    std::int64_t frames_ = 0;
    double now_ = 0.0;
    SwingPlanner planner_;
    std::string lastError_;
    // Absolute segment times.
    std::array<std::vector<MotionSegment>, kNodeCount> motion_{};
};

}  // namespace engine::xr
