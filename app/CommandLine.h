#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tarsel::App {

struct Options {
    bool help = false;
    bool headless = false;
    // Frames to run; none means until the program is interrupted.
    std::optional<long long> frames;
    // Length of one frame in seconds (the headset's refresh rate by default).
    float frameSeconds = 1.0f / 72.0f;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace Tarsel::App
