#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "core/GameConfig.h"

namespace Tarsel::App {

// Where a run keeps its data when no folder is given: $GOLF_DATA_DIR, else $XDG_DATA_HOME/golf,
// else ~/.local/share/golf, so the player record and the embedded services' database last from
// one run to the next.
std::filesystem::path DefaultDataFolder();

// The game's configuration: the scene's defaults, then the settings file of the data folder,
// then the command line. None, with the reason in `error`, when a value is unusable.
std::optional<GameConfig> BuildGameConfig(const Options& options, std::string& error);

// Boots the game in a world and runs its frames; returns the process exit code.
int RunGame(const Options& options, const std::atomic<bool>& interrupted);

}  // namespace Tarsel::App
