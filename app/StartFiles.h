#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/xr/Timeline.h"

namespace Tarsel {
struct GameInfo;
}

namespace Tarsel::App {

// What --input and --play give a run, read before anything runs.
struct StartFiles {
    std::optional<engine::xr::Timeline> timeline;
    std::shared_ptr<GameInfo> game;
};

// Reads the files the options name. On a fault returns one line naming the option and file.
std::optional<std::string> LoadStartFiles(const Options& options, StartFiles& files);

}  // namespace Tarsel::App
