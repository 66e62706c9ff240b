#pragma once

#include <functional>

#include "core/SingletonComponent.h"

namespace Tarsel {

// Runs actions after a delay, stepped with the frames.
class AsyncAction : public SingletonComponent<AsyncAction> {
public:
    // Waits `delay` seconds of game time, then invokes `action` when it is set.
    void Run(std::function<void()> action, float delay);
};

}  // namespace Tarsel
