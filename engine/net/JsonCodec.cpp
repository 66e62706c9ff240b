#include "engine/net/JsonCodec.h"

#include <charconv>
#include <system_error>

namespace engine::json_detail {

double JsonFloatValue(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    if (written.ec != std::errc{}) {
        return value;
    }
    double shortest = 0.0;
    const auto read = std::from_chars(text, written.ptr, shortest);
    // Keep the exact widening if the decimal does not come back to the same float.
    if (read.ec != std::errc{} || read.ptr != written.ptr ||
        static_cast<float>(shortest) != value) {
        return value;
    }
    return shortest;
}

}  // namespace engine::json_detail
