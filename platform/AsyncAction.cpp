/*
 * Hands each action to its own routine, which waits and then calls it.
 */
#include "platform/AsyncAction.h"

#include "engine/core/Routine.h"

namespace Tarsel {

namespace {
// By-value parameters live in the coroutine across the wait.
engine::Routine RunLater(std::function<void()> action, float delay) {
    co_await engine::Seconds{delay};
    if (action) {
        action();
    }
}
}  // namespace

void AsyncAction::Run(std::function<void()> action, float delay) {
    StartRoutine(RunLater(std::move(action), delay));
}

}  // namespace Tarsel
