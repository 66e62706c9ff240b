/*
 * Turns the command line into options, stopping at the first mistake with a message in the result.
 * The options are meant for use only when that message is empty. Apart from help, each flag takes
 * the argument after it, and a repeated flag overwrites the earlier value.
 */
#include "tools/green/GreenOptions.h"

#include "engine/core/NumberParse.h"

namespace Tarsel::Tools {

namespace {

// Both bounds are allowed, and out keeps its old value when the text is refused.
bool ReadInt(const std::string& text, int min, int max, int& out) {
    const auto parsed = engine::ParseInt(text);
    if (!parsed || *parsed < min || *parsed > max) {
        return false;
    }
    out = *parsed;
    return true;
}

}  // namespace

std::string GreenUsage() {
    return "usage: green --seed N --preset P --holes K --obj FILE --png FILE\n"
           "  --seed N    random seed of the green (0 to 2147483647)\n"
           "  --preset P  relief: 0 easy (flat), 1 medium, 2 hard\n"
           "  --holes K   holes to place, 0 to 18\n"
           "  --obj FILE  writes the green's mesh as Wavefront OBJ\n"
           "  --png FILE  writes the green's overlay (heights, contour lines, slope arrows, "
           "holes)\n";
}

GreenParse ParseGreenOptions(const std::vector<std::string>& arguments) {
    GreenParse result;
    GreenOptions& o = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            // Reading goes on after help, so a later mistake can still set the error; the caller
            // has to look at help first.
            o.help = true;
            continue;
        }
        // This comes before the flag is recognised, so an unknown flag in last place is also
        // reported as needing a value.
        if (i + 1 >= arguments.size()) {
            result.error = flag + " needs a value";
            return result;
        }
        // The value is taken as it stands: "--obj --png" names a file called "--png".
        const std::string& value = arguments[++i];
        bool ok = true;
        if (flag == "--seed") {
            ok = ReadInt(value, 0, 2147483647, o.seed);
        } else if (flag == "--preset") {
            ok = ReadInt(value, 0, 2, o.preset);
        } else if (flag == "--holes") {
            ok = ReadInt(value, 0, 18, o.holes);
        } else if (flag == "--obj") {
            o.obj = value;
        } else if (flag == "--png") {
            o.png = value;
        } else {
            result.error = "unknown option " + flag;
            return result;
        }
        if (!ok) {
            result.error = "bad value for " + flag + ": " + value;
            return result;
        }
    }
    // A run without an output file is an error, except when only help was asked for.
    if (!o.help && o.obj.empty() && o.png.empty()) {
        result.error = "nothing to write: give --obj, --png or both";
    }
    return result;
}

}  // namespace Tarsel::Tools
