#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/xr/HeadsetRuntime.h"

namespace engine::xr {

// A full swing as a script asks for it; the game turns it into the hands' motion.
// Degrees: path and face positive to the right of the target, attack negative descending.
struct SwingRequest {
    // Head speed at impact.
    float mph = 0.0f;
    float attack = 0.0f;
    float path = 0.0f;
    float face = 0.0f;
    Node hand = Node::RightHand;
    // Instead of `mph`: the head speed that sends the ball the distance to the hole with the
    // club in hand, as the game judges it from the strokes before.
    bool toHole = false;
};

// What a script can wait for that only the game knows: the local player's turn to strike has
// come (one wait passes once per turn), he has finished the hole in play, the game is over, his
// ball is not waiting to be set (a ball dropped after a penalty waits for a press of its own).
enum class Cue { Turn, Holed, Over, Set };
// The game's answer to whether a cue holds now.
using CueAnswer = std::function<bool(Cue cue)>;

// One step of a timeline. A step waits for its time (seconds or frames from the start of the
// timeline), then acts; steps run in the order they are written.
struct TimelineStep {
    enum class Kind {
        Pose,
        Press,
        Release,
        Axis,
        Stick,
        Swing,
        Active,
        Focus,
        Recenter,
        Boundary,
        Wait,
        Repeat,
        Point
    };
    Kind kind = Kind::Press;
    std::optional<double> at;           // seconds
    std::optional<std::int64_t> frame;  // frames
    int line = 0;                       // where the step starts in its file (0: from code)

    // Pose: the node's local pose, reached over `over` seconds (0: at once).
    Node node = Node::RightHand;
    Pose pose;
    double over = 0.0;
    // Press / Release.
    std::uint32_t buttons = 0;
    std::uint32_t rawButtons = 0;
    // Axis.
    std::uint32_t axis = 0;
    float value = 0.0f;
    // Stick: primary (left hand) or secondary.
    bool secondaryStick = false;
    Vector2 stick;
    // Swing.
    SwingRequest swing;
    // Active: the active controller; Focus: whether the app holds input focus.
    std::uint32_t controller = mask::RTouch;
    bool focus = true;
    // Boundary: the play area's outer boundary in tracking space (empty: none drawn).
    std::vector<Vector3> boundary;
    // Wait: `over` seconds after the step before, or until the game's cue holds.
    std::optional<Cue> cue;
    // Repeat: its steps, again and again: `times` passes, or until the cue `until` holds (checked
    // before each pass and while one of its steps waits for the game), or for the whole run.
    std::vector<TimelineStep> body;
    std::optional<int> times;
    std::optional<Cue> until;
    // Point: the hand's laser turned to the active object of this name or path.
    std::string target;
};

struct Timeline {
    std::vector<TimelineStep> steps;
};

struct TimelineReadResult {
    Timeline timeline;
    // Empty on success; else one line naming the place of the fault.
    std::string error;
};

// Reads a timeline from its JSON text; the whole file is refused at its first fault.
TimelineReadResult ReadTimeline(std::string_view json);
TimelineReadResult ReadTimelineFile(const std::filesystem::path& path);
// The format, for the command line's help.
std::string TimelineFormatHelp();

}  // namespace engine::xr
