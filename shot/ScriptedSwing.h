#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/xr/ScriptedRuntime.h"

namespace Tarsel {

class Club;

// Turns a scripted swing into the hands' and head's motion for the scripted runtime: the hand
// holding the club comes to the address behind the ball, aims, takes the club back along the
// swing arc, and swings through the ball at the asked head speed, attack and path with the face
// turned by the asked angle, as the club measures them. The target is the current hole (without
// one, the way the rig faces). The arc is upright along the path, with
// the head placed so that the club's swing centre is the arc's pivot. The club in hand's speed
// help is taken out beforehand, so the club reports the asked speed at the ball. The swing
// waits until the hand holds a club over a ball that waits to be struck and that ball and the
// rig have kept still for kSettle seconds.
class ScriptedSwing {
public:
    static constexpr double kSettle = 1.0;
    // Seconds of each phase.
    static constexpr double kApproach = 0.5;
    static constexpr double kAim = 0.6;
    static constexpr double kBackswing = 0.9;
    static constexpr double kTop = 0.15;
    // Degrees of arc from the impact to the top of the backswing and to the finish.
    static constexpr float kBackswingArc = 120.0f;
    static constexpr float kFollowThroughArc = 90.0f;
    // Hands from the pivot.
    static constexpr float kHandRadius = 0.7f;
    // The head rests this far behind the ball at address.
    static constexpr float kAddressGap = 0.1f;

    // The planner for a scripted runtime.
    static std::map<engine::xr::Node, std::vector<engine::xr::MotionSegment>> Plan(
        const engine::xr::SwingRequest& request, const engine::xr::HeadsetRuntime& runtime,
        std::string& error);
    // The game's answer to a timeline's cues: the local player's turn to strike (once a turn,
    // when the hand holds the club), his hole finished, the game over.
    static bool Cued(engine::xr::Cue cue, bool consume);
    // The planner and the cue answer.
    static void Install(engine::xr::ScriptedRuntime& runtime);

    // The club the attached hand holds (else the current player's club).
    static Club* ClubInHand(const engine::xr::HeadsetRuntime& runtime, engine::xr::Node hand);
};

}  // namespace Tarsel
