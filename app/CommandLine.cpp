#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace Tarsel::App {

namespace {

std::optional<long long> ParseCount(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseRate(const std::string& text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 1.0f || value > 1000.0f) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string UsageText() {
    return "Usage: golf [options]\n"
           "  --headless        run without a headset or window\n"
           "  --frames N        run N frames, then exit (default: until interrupted)\n"
           "  --rate HZ         frames per second of the game clock (default 72)\n"
           "  --help            show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                result.error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            auto text = value("--frames");
            if (!text) {
                return result;
            }
            o.frames = ParseCount(*text);
            if (!o.frames) {
                result.error = "--frames needs a whole number of frames, not '" + *text + "'";
                return result;
            }
        } else if (arg == "--rate") {
            auto text = value("--rate");
            if (!text) {
                return result;
            }
            auto rate = ParseRate(*text);
            if (!rate) {
                result.error =
                    "--rate needs frames per second between 1 and 1000, not '" + *text + "'";
                return result;
            }
            o.frameSeconds = 1.0f / *rate;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    return result;
}

}  // namespace Tarsel::App
