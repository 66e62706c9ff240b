/*
 * Turns the shot tool's command line into checked options, or into an error text that names the
 * offending option. Arguments are read left to right; an option that takes a value consumes the
 * argument after it, and its range is checked before parsing moves on. The first error ends the
 * parsing, so the options may then be only partly filled and the error has to be looked at first.
 * Club names go through a table of everyday names and then through the enumeration's own names.
 */
#include "tools/ShotToolOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/EnumNames.h"
#include "engine/core/NumberParse.h"

namespace Tarsel::Tools {

namespace {

// The limits here are also written out as numbers in the error texts below, and this one in the
// usage text too, so a change has to reach them all.
constexpr float kMaxWindSpeed = 50.0f;
// A path or face angle past this is a miss-hit the swing model does not describe.
constexpr float kMaxAngle = 45.0f;
// Longer than any drive.
constexpr float kMaxCarryYd = 500.0f;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Parses under the invariant culture, so the user's locale doesn't change how a number is read.
// Infinity and NaN are refused here because NaN compares false with everything and would slip
// through range checks such as "<= 0 || > 200".
std::optional<float> Number(const std::string& text) {
    const auto parsed = engine::ParseFloat(text, engine::Culture::Invariant());
    if (!parsed.ok() || !std::isfinite(parsed.value())) {
        return std::nullopt;
    }
    return parsed.value();
}

}  // namespace

std::optional<ClubId> ParseClubName(const std::string& text) {
    // The keys have to be lower case, since they are compared with the lowered text: "PW" becomes
    // "pw" and gives PitchWedge.
    static const std::pair<const char*, ClubId> kUsual[] = {
        {"driver", ClubId::Drive}, {"3-wood", ClubId::Wood3},  {"5-wood", ClubId::Wood5},
        {"3-iron", ClubId::Iron3}, {"4-iron", ClubId::Iron4},  {"5-iron", ClubId::Iron5},
        {"6-iron", ClubId::Iron6}, {"7-iron", ClubId::Iron7},  {"8-iron", ClubId::Iron8},
        {"9-iron", ClubId::Iron9}, {"pw", ClubId::PitchWedge}, {"sw", ClubId::SandWedge},
        {"lw", ClubId::LobWedge},  {"putter", ClubId::Putt},
    };
    const std::string lower = Lower(text);
    for (const auto& [name, id] : kUsual) {
        if (lower == name) {
            return id;
        }
    }
    // By name only: the enumeration's parser would also take "0" or "-3" for a club.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    return engine::EnumParse<ClubId>(text, true);
}

// An empty error in the result means success. When an option is repeated, the later value
// overwrites the earlier one.
ShotToolParse ParseShotToolOptions(const std::vector<std::string>& arguments) {
    ShotToolParse result;
    ShotToolOptions& o = result.options;
    bool haveClub = false;
    bool haveSpeed = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Takes the next argument and moves the loop's index past it, so that it isn't read as an
        // option in turn. It is accepted even when it begins with a dash, which lets "--attack -3"
        // work. The reference a still names the option after the move, so error texts built from
        // it stay right.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                result.error = a + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        // Returns false with result.error already set, which is why callers simply return the
        // result. The target is written only when the text was a number; its range is left to the
        // caller.
        const auto number = [&](float& out) {
            const std::optional<std::string> text = value();
            if (!text) {
                return false;
            }
            const std::optional<float> parsed = Number(*text);
            if (!parsed) {
                result.error = a + ": not a number: " + *text;
                return false;
            }
            out = *parsed;
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            // The tool never opens a display.
        } else if (a == "--calibration") {
            o.calibration = true;
        } else if (a == "--arcade") {
            o.arcade = true;
        } else if (a == "--shot") {
            const std::optional<std::string> text = value();
            if (!text) {
                return result;
            }
            const std::optional<ClubId> club = ParseClubName(*text);
            if (!club) {
                result.error = "--shot: unknown club: " + *text;
                return result;
            }
            o.club = *club;
            haveClub = true;
        } else if (a == "--club-speed") {
            if (!number(o.clubSpeedMph)) {
                return result;
            }
            // 0 is refused and 200 accepted. The field already holds the value at this point, even
            // when it is rejected.
            if (o.clubSpeedMph <= 0.0f || o.clubSpeedMph > 200.0f) {
                result.error = "--club-speed: between 0 and 200 mph";
                return result;
            }
            haveSpeed = true;
        } else if (a == "--attack") {
            if (!number(o.attackDeg)) {
                return result;
            }
            if (std::fabs(o.attackDeg) > 20.0f) {
                result.error = "--attack: between -20 and 20 degrees";
                return result;
            }
        } else if (a == "--path" || a == "--face") {
            // Both angles share one range check; the reference picks the field that is written.
            float& angle = a == "--path" ? o.pathDeg : o.faceDeg;
            if (!number(angle)) {
                return result;
            }
            if (std::fabs(angle) > kMaxAngle) {
                result.error = a + ": between -45 and 45 degrees";
                return result;
            }
        } else if (a == "--temperature") {
            if (!number(o.temperatureC)) {
                return result;
            }
            if (o.temperatureC < -40.0f || o.temperatureC > 55.0f) {
                result.error = "--temperature: between -40 and 55 degrees C";
                return result;
            }
        } else if (a == "--humidity") {
            if (!number(o.humidity)) {
                return result;
            }
            // A fraction, not a percentage: 30 % is given as 0.3, and 30 is refused.
            if (o.humidity < 0.0f || o.humidity > 1.0f) {
                result.error = "--humidity: a fraction between 0 and 1";
                return result;
            }
        } else if (a == "--altitude") {
            if (!number(o.altitudeM)) {
                return result;
            }
            if (o.altitudeM < -500.0f || o.altitudeM > 5000.0f) {
                result.error = "--altitude: between -500 and 5000 m";
                return result;
            }
        } else if (a == "--expect-carry") {
            // Goes through a local so that the optional field stays empty until the value has
            // passed its check; a set field is what switches on the tool's carry test.
            float carry = 0.0f;
            if (!number(carry)) {
                return result;
            }
            if (carry <= 0.0f || carry > kMaxCarryYd) {
                result.error = "--expect-carry: more than 0 and at most 500 yards";
                return result;
            }
            o.expectCarryYd = carry;
        } else if (a == "--wind") {
            const std::optional<std::string> text = value();
            if (!text) {
                return result;
            }
            // Splits at the first comma: "5,-90" gives a speed of 5 and a direction of -90.
            // Without a comma both parts stay empty and the format error below reports it.
            const std::size_t comma = text->find(',');
            const std::optional<float> speed =
                comma == std::string::npos ? std::nullopt : Number(text->substr(0, comma));
            const std::optional<float> direction =
                comma == std::string::npos ? std::nullopt : Number(text->substr(comma + 1));
            // A negative speed is refused as a format error; the way the wind blows is given by
            // the angle alone.
            if (!speed || !direction || *speed < 0.0f) {
                result.error = "--wind: M/S,DEG expected, got " + *text;
                return result;
            }
            // Past a hurricane the drag of the air no longer stays a number.
            if (*speed > kMaxWindSpeed) {
                result.error = "--wind: at most 50 m/s";
                return result;
            }
            if (std::fabs(*direction) > 360.0f) {
                result.error = "--wind: the direction is between -360 and 360 degrees";
                return result;
            }
            // Both fields are set together, after every check on the pair has passed.
            o.windSpeed = *speed;
            o.windDirection = *direction;
        } else {
            result.error = "unknown option: " + a;
            return result;
        }
    }
    // Checked after the loop so that options may come in any order, and skipped for help and
    // calibration, which need neither. The flags are needed because the club field defaults to
    // Drive, so its value can't show whether one was given.
    if (!o.help && !o.calibration) {
        if (!haveClub) {
            result.error = "--shot CLUB is required";
        } else if (!haveSpeed) {
            result.error = "--club-speed MPH is required";
        }
    }
    return result;
}

// The defaults quoted for the air (25 C, 0.3, 500 m) repeat the initial values in ShotToolOptions
// and have to be kept in step with them. The text contains percent signs, so it must be printed
// through "%s" and not used as a format itself.
std::string ShotToolUsage() {
    return "usage: shot --shot CLUB --club-speed MPH [--attack DEG] [--path DEG] [--face DEG]\n"
           "            [--wind M/S,DEG] [--temperature C] [--humidity FRACTION]\n"
           "            [--altitude M] [--expect-carry YD] [--arcade]\n"
           "       shot --calibration\n"
           "Swings CLUB through a ball resting on a flat fairway, in still air unless --wind,\n"
           "and prints the launch, the flight and where the ball comes to rest.\n"
           "  CLUB           driver, 3-wood, 5-wood, 3-iron .. 9-iron, PW, SW, LW, putter\n"
           "                 (or Drive, Wood3, Iron7, PitchWedge, ...)\n"
           "  --attack       the head's vertical path at impact, positive rising\n"
           "  --path, --face degrees right of the target line\n"
           "  --wind         speed (at most 50 m/s) and the game's wind direction: 0 blows\n"
           "                 from left to right, 90 into the player's face, -90 from behind\n"
           "  --temperature, --humidity, --altitude\n"
           "                 the course's air (25 C, 0.3, 500 m unless given); the density\n"
           "                 it makes is printed\n"
           "  --expect-carry fail unless the carry is within 5 % of YD yards\n"
           "  --arcade       fly the shot with the arcade model (the aerodynamic one otherwise)\n"
           "  --calibration  every calibrated club's tour-average delivery against the tour\n";
}

}  // namespace Tarsel::Tools
