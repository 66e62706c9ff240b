/*
 * Runs a call handed in by a round step and turns an exception from it into an error line, so the
 * caller continues with its next statement. Both public functions differ only in the text they
 * log.
 */
#include "round/RoundGuard.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace Tarsel {

void RoundGuard::Camera(std::string_view step, const std::function<void()>& call) {
    Run(step, ". Camera error: ", call);
}

void RoundGuard::Comments(std::string_view step, const std::function<void()>& call) {
    Run(step, ". Comments error: ", call);
}

void RoundGuard::Run(std::string_view step, std::string_view kind,
                     const std::function<void()>& call) {
    // An empty function is logged too, as calling it throws std::bad_function_call. Exceptions not
    // derived from std::exception pass through.
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(step) + std::string(kind) + e.what());
    }
}

}  // namespace Tarsel
