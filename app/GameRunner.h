#pragma once

#include <atomic>

#include "app/CommandLine.h"

namespace Tarsel::App {

// Boots the game in a world and runs its frames; returns the process exit code.
int RunGame(const Options& options, const std::atomic<bool>& interrupted);

}  // namespace Tarsel::App
