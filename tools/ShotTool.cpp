// The shot tool: one swing of a club model through a resting ball on a flat fairway, headless.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "shot/ClubTourAverages.h"
#include "tools/ShotRange.h"
#include "tools/ShotToolOptions.h"

namespace {

using namespace Tarsel;
using namespace Tarsel::Tools;

float Yards(float metres) {
    return metres / kMetresPerYard;
}

void PrintShot(const ShotResult& r) {
    std::printf("model: %s\n", r.model);
    std::printf("air density: %.4f kg/m^3\n", r.airDensity);
    std::printf("ball speed: %.1f mph\n", r.ballMph);
    std::printf("launch angle: %.1f deg\n", r.launchDeg);
    std::printf("spin: %.0f rpm\n", r.spinRpm);
    std::printf("apex: %.1f yd (%.1f m)\n", Yards(r.apex), r.apex);
    std::printf("carry: %.1f yd (%.1f m)\n", Yards(r.carry), r.carry);
    std::printf("predicted carry: %.1f yd (%.1f m)\n", Yards(r.predictedCarry), r.predictedCarry);
    std::printf("total: %.1f yd (%.1f m)\n", Yards(r.total), r.total);
    std::printf("rest lie: %s\n", engine::EnumName(r.restLie).c_str());
}

// Each tour row swung with its delivery: what the calibration reaches.
int PrintCalibration() {
    std::printf("%-7s %9s %8s | %9s %9s | %7s %7s | %8s %8s | %8s %8s | %7s %7s\n", "club",
                "club mph", "attack", "ball mph", "tour", "launch", "tour", "spin", "tour",
                "carry yd", "tour", "total", "side");
    int failures = 0;
    // Each row sets just club, speed and attack; path, face, wind and air keep the defaults of
    // ShotToolOptions, so all rows are flown under the same conditions.
    for (const ClubTourAverage& row : kClubTourAverages) {
        ShotToolOptions o;
        o.club = row.club;
        o.clubSpeedMph = row.clubMph;
        o.attackDeg = row.attackDeg;
        const ShotResult r = ShotRange::Play(o);
        // A miss is counted and the table goes on, so one bad row doesn't hide the rest.
        if (!r.struck) {
            std::printf("%-7s no strike\n", row.name);
            ++failures;
            continue;
        }
        // The column widths repeat those of the heading above; change both together.
        std::printf(
            "%-7s %9.1f %8.1f | %9.1f %9.0f | %7.1f %7.1f | %8.0f %8.0f | %8.1f %8.0f | "
            "%7.1f %7.1f\n",
            row.name, r.clubMph, r.attackDeg, r.ballMph, row.ballMph, r.launchDeg, row.launchDeg,
            r.spinRpm, row.spinRpm, Yards(r.carry), row.carryYd, Yards(r.total), Yards(r.side));
    }
    // Only missed strikes make the run fail. A carry far from the tour's figure is shown but
    // doesn't affect the exit code.
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 when a shot fails (no strike, still moving, or a carry
// outside the tolerance), 0 otherwise. Results go to standard output and failures to standard
// error.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ShotToolParse parsed = ParseShotToolOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "shot: %s\n%s", parsed.error.c_str(), ShotToolUsage().c_str());
        return 2;
    }
    const ShotToolOptions& options = parsed.options;
    // Parse errors are handled first, so --help next to an unknown option still ends with 2.
    if (options.help) {
        std::printf("%s", ShotToolUsage().c_str());
        return 0;
    }
    // The range reports its own faults; the engine's echo would repeat them.
    engine::Log::SetEcho(false);
    // Takes precedence over a single shot: the table builds its own options, so the others on the
    // command line have no effect on it.
    if (options.calibration) {
        return PrintCalibration();
    }
    const ShotResult result = ShotRange::Play(options);
    if (!result.struck) {
        std::fprintf(stderr, "shot: the club did not strike the ball\n");
        return 1;
    }
    // Printed before the checks below, so the numbers are there even when one of them fails the
    // run.
    PrintShot(result);
    if (!result.rested) {
        std::fprintf(stderr, "shot: the ball was still moving after two minutes\n");
        return 1;
    }
    if (options.expectCarryYd) {
        const float expected = *options.expectCarryYd;
        // The tolerance scales with the expected carry: for 250 yd it is 12.5 yd, so 237.5 to
        // 262.5 passes. The parser admits only values above 0, which keeps it positive.
        if (std::fabs(Yards(result.carry) - expected) > expected * 0.05f) {
            std::fprintf(stderr, "shot: carry %.1f yd is not within 5 %% of %.1f yd\n",
                         Yards(result.carry), expected);
            return 1;
        }
    }
    return 0;
}
