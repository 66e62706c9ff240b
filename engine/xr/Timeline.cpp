/*
 * Turns the JSON text of a timeline into the steps a scripted run plays. `ReadTimelineFile` loads
 * the text and passes it to `ReadTimeline`, which parses it, finds the array of steps and hands
 * its elements to `ParseStep` one by one. The helpers below report a refusal by throwing
 * `StepError` without a position; `ReadTimeline` catches it and adds the number of the step and
 * its line, which `StepLines` found by a scan of its own. Reading stops at the first refusal, and
 * the result then holds the error and an empty timeline.
 */
#include "engine/xr/Timeline.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/xr/XRMasks.h"

namespace engine::xr {

namespace {

using nlohmann::json;

// Where each element of the steps array starts (1-based lines), by a scan of the text: the JSON
// reader keeps no positions.
std::vector<int> StepLines(std::string_view text) {
    std::vector<int> lines;
    // The brackets open at this point; its size is the depth.
    std::vector<char> stack;
    int line = 1;
    bool inString = false;
    bool escape = false;
    std::string current;
    // The last string that closed directly inside the root object, which is its key when an array
    // opens right after it.
    std::string lastKey;
    std::size_t target = 0;  // stack depth inside the steps array; 0 before it is found
    // Set by the opening bracket and by a comma of the steps array, cleared by the first character
    // of the element that follows.
    bool expectElement = false;
    for (char c : text) {
        if (inString) {
            if (c == '\n') {
                ++line;
            }
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. Brackets and commas inside strings never reach the switch below.
            if (escape) {
                escape = false;
            } else if (c == '\\') {
                escape = true;
            } else if (c == '"') {
                inString = false;
                // Strings deeper down are not kept, so a "steps" inside a step cannot be taken for
                // the root's member.
                if (stack.size() == 1 && stack[0] == '{') {
                    lastKey = current;
                }
            } else {
                current += c;
            }
            continue;
        }
        if (c == '\n') {
            ++line;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            continue;
        }
        // Has to come before the switch: there the element's own bracket would be pushed and the
        // depth would no longer match. The closing bracket is excluded so that an empty array
        // yields no line.
        if (target != 0 && stack.size() == target && expectElement && c != ']') {
            lines.push_back(line);
            expectElement = false;
        }
        switch (c) {
            case '"':
                inString = true;
                current.clear();
                break;
            case '[':
                stack.push_back(c);
                // Either the root is the array (depth 1) or it is the value of "steps" in the root
                // object (depth 2). Once found, `target` is not set again, so arrays inside the
                // steps leave it alone.
                if (target == 0 && (stack.size() == 1 ||
                                    (stack.size() == 2 && stack[0] == '{' && lastKey == "steps"))) {
                    target = stack.size();
                    expectElement = true;
                }
                break;
            case '{':
                stack.push_back(c);
                break;
            case ']':
            case '}':
                if (!stack.empty()) {
                    stack.pop_back();
                }
                break;
            case ',':
                // Commas between the members of a step or the numbers of a vector are at a greater
                // depth and do not count.
                if (target != 0 && stack.size() == target) {
                    expectElement = true;
                }
                break;
            default:
                break;
        }
    }
    return lines;
}

// Not derived from `std::exception`, so it needs a catch clause of its own. `message` is written
// to follow a prefix that names the place.
struct StepError {
    std::string message;
};

// Accepts whole numbers as well as fractions. `what` names the value and opens the message, quotes
// included where the caller wants them.
double Number(const json& value, const char* what) {
    if (!value.is_number()) {
        throw StepError{std::string(what) + " must be a number"};
    }
    const double d = value.get<double>();
    if (!std::isfinite(d)) {
        throw StepError{std::string(what) + " is not a finite number"};
    }
    return d;
}

// The three numbers are checked as doubles and only then narrowed to float.
Vector3 Vector(const json& value, const char* what) {
    if (!value.is_array() || value.size() != 3) {
        throw StepError{std::string(what) + " must be an array of 3 numbers"};
    }
    return {static_cast<float>(Number(value[0], what)), static_cast<float>(Number(value[1], what)),
            static_cast<float>(Number(value[2], what))};
}

// Names are matched exactly, in lower case. Callers that have no use for the head have to refuse
// it themselves.
Node ParseNode(const json& value, const char* what) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if (s == "head") {
            return Node::Head;
        }
        if (s == "left") {
            return Node::LeftHand;
        }
        if (s == "right") {
            return Node::RightHand;
        }
    }
    throw StepError{std::string(what) + " must be \"head\", \"left\" or \"right\""};
}

// Optional members fall back to defaults without a word, so a misspelt one would go unnoticed if
// unknown names were not refused here.
void CheckMembers(const json& object, std::initializer_list<const char*> allowed,
                  const char* what) {
    for (const auto& [key, unused] : object.items()) {
        bool known = false;
        for (const char* a : allowed) {
            known = known || key == a;
        }
        if (!known) {
            throw StepError{std::string(what) + " has an unknown member \"" + key + "\""};
        }
    }
}

// Collects the bits of the named buttons in two masks: ["One", "A"] puts one bit into `buttons`
// and one into `rawButtons`. Counterparts in the other scheme are not added here but when the step
// is played.
void ParseButtons(const json& value, TimelineStep& step) {
    const auto add = [&step](const json& name) {
        if (!name.is_string()) {
            throw StepError{"a button must be named by a string"};
        }
        const auto button = ParseButtonName(name.get<std::string>());
        if (!button) {
            throw StepError{"unknown button \"" + name.get<std::string>() + "\""};
        }
        (button->raw ? step.rawButtons : step.buttons) |= button->bit;
    };
    if (value.is_array()) {
        // An empty list would make a step that does nothing.
        if (value.empty()) {
            throw StepError{"names no button"};
        }
        for (const json& name : value) {
            add(name);
        }
    } else {
        add(value);
    }
}

// Shared by "wait" and "until"; `what` tells them apart in the message.
Cue ParseCue(const json& value, const char* what) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if (s == "turn") {
            return Cue::Turn;
        }
        if (s == "holed") {
            return Cue::Holed;
        }
        if (s == "over") {
            return Cue::Over;
        }
        if (s == "set") {
            return Cue::Set;
        }
    }
    throw StepError{std::string(what) + " must be \"turn\", \"holed\", \"over\" or \"set\""};
}

// The longest plain wait and the most passes a repeat may ask for.
constexpr double kMaxWait = 3600.0;
// A double, so that the number from the file is compared before it is cast to int, where a larger
// one might not fit.
constexpr double kMaxPasses = 1000000.0;

// Repeats inside repeats, at most this deep.
constexpr int kMaxRepeatDepth = 8;

// Declared ahead because `ParseBody` and `ParseStep` call each other.
void ParseStep(const json& object, TimelineStep base, std::vector<TimelineStep>& out, int depth);

// The steps of a repeat, each refused with its place in the repeat.
void ParseBody(const json& steps, TimelineStep& repeat, int depth) {
    // The body of an outermost repeat has depth 1, so the ninth repeat inside one another is
    // refused. This also bounds the recursion. The message spells the limit out and has to change
    // along with the constant.
    if (depth > kMaxRepeatDepth) {
        throw StepError{"repeats nest deeper than 8"};
    }
    if (!steps.is_array() || steps.empty()) {
        throw StepError{"\"repeat\" must be a non-empty array of steps"};
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        TimelineStep inner;
        // Only the top-level steps have lines of their own, so steps inside a repeat carry the
        // line of the outermost one.
        inner.line = repeat.line;
        try {
            ParseStep(steps[i], inner, repeat.body, depth);
        } catch (const StepError& e) {
            // Rethrown once per level, so the message grows outwards and reads as a path: in
            // "repeat", step 2: in "repeat", step 1, and then the cause.
            throw StepError{"in \"repeat\", step " + std::to_string(i + 1) + ": " + e.message};
        }
    }
}

// One written step; axis and stick steps naming several values become several steps.
void ParseStep(const json& object, TimelineStep base, std::vector<TimelineStep>& out, int depth) {
    const bool inRepeat = depth > 0;
    if (!object.is_object()) {
        throw StepError{"a step must be an object"};
    }
    // The loop sorts the members into the modifiers and the one remaining name, which is the
    // action. What depends on several members is checked after the loop, so the order in which
    // they are written does not matter.
    std::string action;
    const json* times = nullptr;
    const json* until = nullptr;
    for (const auto& [key, value] : object.items()) {
        if ((key == "at" || key == "frame") && inRepeat) {
            // A pass starts whenever the one before ends: only waits time its steps.
            throw StepError{"a step in \"repeat\" takes no \"" + key + "\" (use \"wait\")"};
        }
        if (key == "times") {
            times = &value;
        } else if (key == "until") {
            until = &value;
        } else if (key == "at") {
            const double at = Number(value, "\"at\"");
            if (at < 0.0) {
                throw StepError{"negative time " + value.dump()};
            }
            base.at = at;
        } else if (key == "frame") {
            const double frame = Number(value, "\"frame\"");
            if (frame < 0.0) {
                throw StepError{"negative frame " + value.dump()};
            }
            // Looks at how the number is written, not only at its value: 40.0 is refused like
            // 40.5, because the JSON reader stores both as floating point.
            if (!value.is_number_integer() && !value.is_number_unsigned()) {
                throw StepError{"\"frame\" must be a whole number"};
            }
            // Frame 0 is the first frame the runtime samples.
            base.frame = value.get<std::int64_t>();
        } else if (!action.empty()) {
            throw StepError{"holds two actions, \"" + action + "\" and \"" + key + "\""};
        } else {
            // Any name is taken for now; whether it is a known action is settled by the chain of
            // comparisons at the end.
            action = key;
        }
    }
    // A step is due either by time or by frame, and playing looks at the frame first, so "at"
    // would be ignored.
    if (base.at && base.frame) {
        throw StepError{"gives both \"at\" and \"frame\""};
    }
    if (action.empty()) {
        throw StepError{"has no action"};
    }
    // These two only mean something to a repeat. Elsewhere they are refused rather than dropped,
    // so that a misplaced one is noticed.
    if ((times != nullptr || until != nullptr) && action != "repeat") {
        throw StepError{std::string("\"") + (times != nullptr ? "times" : "until") +
                        "\" belongs to a \"repeat\""};
    }
    const json& v = object.at(action);
    // Each step pushed below starts from this copy and so carries the line and the "at" or "frame"
    // of the written one.
    TimelineStep step = base;
    if (action == "pose") {
        step.kind = TimelineStep::Kind::Pose;
        if (!v.is_object()) {
            throw StepError{"\"pose\" must be an object"};
        }
        CheckMembers(v, {"node", "position", "rotation", "over"}, "\"pose\"");
        // A pose that names no node moves the right hand.
        step.node = v.contains("node") ? ParseNode(v.at("node"), "\"node\"") : Node::RightHand;
        if (!v.contains("position")) {
            throw StepError{"\"pose\" needs a \"position\""};
        }
        step.pose.position = Vector(v.at("position"), "\"position\"");
        // Euler angles in degrees; without the member the default rotation of the pose stays.
        if (v.contains("rotation")) {
            step.pose.rotation = Quaternion::Euler(Vector(v.at("rotation"), "\"rotation\""));
        }
        if (v.contains("over")) {
            // 0, which is also what a missing member amounts to when played, puts the node there
            // at once instead of moving it.
            step.over = Number(v.at("over"), "\"over\"");
            if (step.over < 0.0) {
                throw StepError{"negative time " + v.at("over").dump()};
            }
        }
        out.push_back(step);
    } else if (action == "press" || action == "release") {
        step.kind = action == "press" ? TimelineStep::Kind::Press : TimelineStep::Kind::Release;
        ParseButtons(v, step);
        out.push_back(step);
    } else if (action == "axis") {
        if (!v.is_object() || v.empty()) {
            throw StepError{"\"axis\" must name axes and their values"};
        }
        // Two axes in one object become two steps with the same time. Neither holds up the other,
        // so they still take effect on the same frame, but the timeline then has more steps than
        // the file has entries.
        for (const auto& [name, value] : v.items()) {
            const auto bit = ParseAxisName(name);
            if (!bit) {
                throw StepError{"unknown axis \"" + name + "\""};
            }
            const double d = Number(value, "an axis value");
            if (d < 0.0 || d > 1.0) {
                throw StepError{"axis value " + value.dump() + " is outside 0 to 1"};
            }
            // A fresh copy per axis, so nothing carries over from one to the next.
            TimelineStep axis = step;
            axis.kind = TimelineStep::Kind::Axis;
            // A bit mask, which playing turns into an index by the position of its bit.
            axis.axis = *bit;
            axis.value = static_cast<float>(d);
            out.push_back(axis);
        }
    } else if (action == "stick") {
        if (!v.is_object() || v.empty()) {
            throw StepError{"\"stick\" must name \"primary\" or \"secondary\""};
        }
        CheckMembers(v, {"primary", "secondary"}, "\"stick\"");
        for (const auto& [name, value] : v.items()) {
            if (!value.is_array() || value.size() != 2) {
                throw StepError{"a stick value must be an array of 2 numbers"};
            }
            TimelineStep stick = step;
            stick.kind = TimelineStep::Kind::Stick;
            // `CheckMembers` has let only two names through, so anything that is not "secondary"
            // is "primary".
            stick.secondaryStick = name == "secondary";
            stick.stick = {static_cast<float>(Number(value[0], "a stick value")),
                           static_cast<float>(Number(value[1], "a stick value"))};
            // Each component is limited by itself: [1, 1] is accepted although it is longer than
            // 1.
            if (std::abs(stick.stick.x) > 1.0f || std::abs(stick.stick.y) > 1.0f) {
                throw StepError{"a stick value is outside -1 to 1"};
            }
            out.push_back(stick);
        }
    } else if (action == "swing") {
        step.kind = TimelineStep::Kind::Swing;
        if (!v.is_object()) {
            throw StepError{"\"swing\" must be an object"};
        }
        CheckMembers(v, {"mph", "to", "attack", "path", "face", "hand"}, "\"swing\"");
        // Equal answers mean that both members are there or neither is, and either way the head
        // speed would not be settled.
        if (v.contains("mph") == v.contains("to")) {
            throw StepError{"\"swing\" needs \"mph\" or \"to\", one of them"};
        }
        if (v.contains("to")) {
            if (!v.at("to").is_string() || v.at("to").get<std::string>() != "hole") {
                throw StepError{"\"to\" must be \"hole\""};
            }
            // `mph` keeps its default; the speed is left to whoever plans the swing.
            step.swing.toHole = true;
        } else {
            const double mph = Number(v.at("mph"), "\"mph\"");
            // 0 is refused and 250 is allowed.
            if (mph <= 0.0 || mph > 250.0) {
                throw StepError{"\"mph\" must be above 0 and at most 250"};
            }
            step.swing.mph = static_cast<float>(mph);
        }
        // Reads one optional angle: 0 if it is missing, otherwise a number of degrees from -45 to
        // 45, both ends included.
        const auto angle = [&v](const char* name) {
            if (!v.contains(name)) {
                return 0.0f;
            }
            const double a = Number(v.at(name), name);
            if (std::abs(a) > 45.0) {
                throw StepError{std::string("\"") + name + "\" must be within -45 to 45 degrees"};
            }
            return static_cast<float>(a);
        };
        step.swing.attack = angle("attack");
        step.swing.path = angle("path");
        step.swing.face = angle("face");
        // Without the member the default hand of the swing request stays.
        if (v.contains("hand")) {
            step.swing.hand = ParseNode(v.at("hand"), "\"hand\"");
            // `ParseNode` knows the head too, which cannot swing a club.
            if (step.swing.hand == Node::Head) {
                throw StepError{"\"hand\" must be \"left\" or \"right\""};
            }
        }
        out.push_back(step);
    } else if (action == "active") {
        step.kind = TimelineStep::Kind::Active;
        const Node hand = ParseNode(v, "\"active\"");
        if (hand == Node::Head) {
            throw StepError{"\"active\" must be \"left\" or \"right\""};
        }
        step.controller = hand == Node::LeftHand ? mask::LTouch : mask::RTouch;
        out.push_back(step);
    } else if (action == "focus") {
        if (!v.is_boolean()) {
            throw StepError{"\"focus\" must be true or false"};
        }
        step.kind = TimelineStep::Kind::Focus;
        step.focus = v.get<bool>();
        out.push_back(step);
    } else if (action == "recenter") {
        // Recentering is a single event with nothing to switch off, so false is refused rather
        // than quietly ignored.
        if (!v.is_boolean() || !v.get<bool>()) {
            throw StepError{"\"recenter\" must be true"};
        }
        step.kind = TimelineStep::Kind::Recenter;
        out.push_back(step);
    } else if (action == "boundary") {
        // A play area the user draws: none, or a polygon on the floor.
        constexpr std::size_t kMaxBoundaryPoints = 1024;
        // No points at all means no boundary; one or two points enclose no area.
        if (!v.is_array() || v.size() == 1 || v.size() == 2 || v.size() > kMaxBoundaryPoints) {
            throw StepError{"\"boundary\" must be an empty array or 3 to 1024 points"};
        }
        step.kind = TimelineStep::Kind::Boundary;
        for (const json& point : v) {
            // The points keep the order of the file, which is the order of the polygon's corners.
            step.boundary.push_back(Vector(point, "a boundary point"));
        }
        out.push_back(step);
    } else if (action == "wait") {
        step.kind = TimelineStep::Kind::Wait;
        // A number fills `over` and leaves `cue` unset, a string does the reverse. The runtime
        // tells the two kinds of wait apart by whether `cue` is set.
        if (v.is_number()) {
            step.over = Number(v, "\"wait\"");
            if (step.over < 0.0 || step.over > kMaxWait) {
                throw StepError{"\"wait\" must be 0 to 3600 seconds"};
            }
        } else if (v.is_string()) {
            step.cue = ParseCue(v, "\"wait\"");
        } else {
            throw StepError{"\"wait\" must be seconds or \"turn\", \"holed\", \"over\" or \"set\""};
        }
        out.push_back(step);
    } else if (action == "repeat") {
        step.kind = TimelineStep::Kind::Repeat;
        // Only one way to end can be given. With neither, `times` and `until` both stay unset,
        // which means the repeat does not end by itself.
        if (times != nullptr && until != nullptr) {
            throw StepError{"gives both \"times\" and \"until\""};
        }
        if (times != nullptr) {
            const double n = Number(*times, "\"times\"");
            // The range is tested before the cast to int. As with "frame", a number written as 3.0
            // does not count as whole.
            if ((!times->is_number_integer() && !times->is_number_unsigned()) || n < 1.0 ||
                n > kMaxPasses) {
                throw StepError{"\"times\" must be a whole number from 1 to 1000000"};
            }
            step.times = static_cast<int>(n);
        }
        if (until != nullptr) {
            step.until = ParseCue(*until, "\"until\"");
        }
        // Fills `step.body` and reads `step.line`, so it has to run before the step is moved away
        // in the next line.
        ParseBody(v, step, depth + 1);
        out.push_back(std::move(step));
    } else if (action == "point") {
        if (!v.is_string() || v.get<std::string>().empty()) {
            throw StepError{"\"point\" must name an object"};
        }
        step.kind = TimelineStep::Kind::Point;
        // Whether such an object exists is not known at this point; it is looked up when the step
        // is played, which waits until the object is there and active.
        step.target = v.get<std::string>();
        out.push_back(step);
    } else {
        throw StepError{"unknown step \"" + action + "\""};
    }
}

// Counts the line breaks before `offset`, with lines starting at 1: in "[\n1,\n}" offset 5 is the
// brace, two breaks come before it, and the result is 3. An offset past the end gives the last
// line.
int LineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
        }
    }
    return line;
}

}  // namespace

// Takes either a bare array of steps or an object whose only member is "steps". Failures come back
// in `error` and not as exceptions of the parser, and the timeline is then empty.
TimelineReadResult ReadTimeline(std::string_view text) {
    TimelineReadResult result;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1, and 0 stands for no position, hence the step back by one
        // to an index into the text.
        result.error = "timeline line " +
                       std::to_string(LineAt(text, e.byte == 0 ? 0 : e.byte - 1)) +
                       ": not valid JSON";
        return result;
    } catch (const json::exception& e) {
        // A number too large for a double ("1e999"): the reader names the number, not where.
        const std::string what = e.what();
        // The number is what stands between the first and the last single quote of the parser's
        // message: '1e999' yields 1e999.
        const std::size_t open = what.find('\'');
        const std::size_t close = what.rfind('\'');
        const std::string number = open != std::string::npos && close > open
                                       ? what.substr(open + 1, close - open - 1)
                                       : "";
        // The first place in the text where the number occurs is used. If it is not found, the
        // line falls back to 1.
        const std::size_t at = number.empty() ? std::string_view::npos : text.find(number);
        result.error =
            "timeline line " + std::to_string(LineAt(text, at == std::string_view::npos ? 0 : at)) +
            ": the number " + (number.empty() ? std::string("given") : number) + " is not finite";
        return result;
    }
    // Points into `root`, which has to outlive the loop below.
    const json* steps = &root;
    if (root.is_object()) {
        // Unknown members are looked for first, so a misspelt {"step": []} is answered with the
        // wrong name rather than with the news that "steps" is missing.
        for (const auto& [key, unused] : root.items()) {
            if (key != "steps") {
                result.error =
                    "timeline line 1: unknown member \"" + key + "\" (expected \"steps\")";
                return result;
            }
        }
        if (!root.contains("steps")) {
            result.error = "timeline line 1: no \"steps\"";
            return result;
        }
        steps = &root.at("steps");
    }
    if (!steps->is_array()) {
        result.error = "timeline line 1: the steps must be an array";
        return result;
    }
    const std::vector<int> lines = StepLines(text);
    for (std::size_t i = 0; i < steps->size(); ++i) {
        TimelineStep base;
        base.line = i < lines.size() ? lines[i] : 0;
        try {
            // May append several steps for one element or, for a repeat, one step with a body. The
            // index `i` is therefore the place in the file, not in `result.timeline.steps`, and it
            // is the one the messages give.
            ParseStep((*steps)[i], base, result.timeline.steps, 0);
        } catch (const StepError& e) {
            result.error = "timeline step " + std::to_string(i + 1) + " (line " +
                           std::to_string(base.line) + "): " + e.message;
            // Drops the steps read before the refused one, so that a caller does not play half a
            // timeline.
            result.timeline = {};
            return result;
        } catch (const json::exception& e) {
            result.error = "timeline step " + std::to_string(i + 1) + " (line " +
                           std::to_string(base.line) + "): " + e.what();
            result.timeline = {};
            return result;
        }
    }
    return result;
}

TimelineReadResult ReadTimelineFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening a directory can succeed on some platforms, so it is ruled out separately. The
    // overload with an error code does not throw.
    if (!in || std::filesystem::is_directory(path, ec)) {
        TimelineReadResult result;
        result.error = "cannot read the timeline " + path.string();
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    TimelineReadResult result = ReadTimeline(text.str());
    if (!result.error.empty()) {
        // Puts the path in front, so the message leads from the file to the step and line.
        result.error = path.string() + ": " + result.error;
    }
    return result;
}

std::string TimelineFormatHelp() {
    // A raw string, printed as it stands; a closing parenthesis directly followed by a double
    // quote would end it early. The limits and names in it are written out by hand, so a change to
    // the parsers above has to be repeated here.
    return R"(Timeline files (--input) are JSON: an array of steps, or {"steps": [...]}.
Steps run in order; each waits for its time, "at" (seconds) or "frame" (frames) from the
start of the run, or runs right after the step before when it gives neither. Each step holds one action:
  {"at": 0.5, "press": "SecondaryIndexTrigger"}      buttons: a name or a list of names,
  {"frame": 40, "release": ["One", "A"]}              virtual (One, Back, ...) or raw (A, X, ...)
  {"axis": {"SecondaryIndexTrigger": 0.8}}            trigger values, 0 to 1
  {"stick": {"secondary": [0, -1]}}                   thumbsticks, -1 to 1 per axis
  {"pose": {"node": "right", "position": [0, 1.2, 0.3], "rotation": [0, 90, 0], "over": 0.2}}
      a head ("head") or hand ("left", "right") pose in tracking space, metres and Euler
      degrees, reached in a straight line over "over" seconds (default at once)
  {"at": 2, "swing": {"mph": 113, "attack": -2, "path": 0, "face": 0, "hand": "right"}}
      a full swing from the address at the ball: head speed at impact in mph (as the club
      reports it, whatever its speed help), attack (negative descending), path and face angles
      in degrees (positive to the right of the target, the hole); it waits for the swing before it to
      end and for a club in hand over a ball at rest, and the steps after it wait with it
      {"swing": {"to": "hole", "attack": -3}} swings in place of "mph" the head speed that sends
      the ball the distance to the hole with the club in hand, learnt from the strokes before
  {"wait": 0.1}  {"wait": "turn"}
      seconds after the step before, or until the game says: "turn" the local player's turn to
      strike has come (a wait passes once per turn, once the hand holds the club), "holed" he
      has finished the hole in play, "over" the game is over, "set" his ball is not waiting to be
      set (after a penalty the press that takes him on drops a ball that waits for another)
  {"point": "BtnNextHole"}
      the right hand's laser and the eyes turned to the active object of that name or path (it
      waits for one)
  {"repeat": [...steps...], "until": "over"}   or "times": 3, or neither: for the whole run
      its steps again and again, each pass at a frame of its own; "until" is checked before each
      pass and while a step of it waits for the game; its steps take no "at" or "frame"
  {"active": "left"}  {"focus": false}  {"recenter": true}
  {"boundary": [[-2, 0, -2], [-2, 0, 2], [2, 0, 2], [2, 0, -2]]}
      the play area's outer boundary in tracking space, metres ([] for none)
)";
}

}  // namespace engine::xr
