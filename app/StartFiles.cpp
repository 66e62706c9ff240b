/*
 * Reads the files named by --input and --play, timeline first, and stops at the first fault. A
 * fault comes back as text that begins with the option's name; no value means success.
 */
#include "app/StartFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/net/Record.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"

namespace Tarsel::App {

namespace {

std::optional<std::string> ReadGame(const std::filesystem::path& path, GameInfo& game) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // A directory can open as a stream on some platforms, so it is tested for separately; passing
    // ec keeps that test from throwing.
    if (!in || std::filesystem::is_directory(path, ec)) {
        return "--play cannot read the game record " + path.string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (auto error = engine::FromJsonText(text.str(), game)) {
        return "--play " + path.string() + ": " + *error;
    }
    // A record can parse and still carry a score type that has no game logic.
    if (!GameLogicFactory::HasGameLogic(game.scoreType)) {
        return "--play " + path.string() + ": score type " +
               std::to_string(static_cast<int>(game.scoreType)) + " is no mode of play";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LoadStartFiles(const Options& options, StartFiles& files) {
    if (options.input) {
        auto read = engine::xr::ReadTimelineFile(*options.input);
        if (!read.error.empty()) {
            return "--input " + read.error;
        }
        files.timeline = std::move(read.timeline);
    }
    if (options.play) {
        auto game = std::make_shared<GameInfo>();
        if (auto error = ReadGame(*options.play, *game)) {
            return error;
        }
        // Stored only after the record has passed, so a fault leaves files.game untouched.
        files.game = std::move(game);
    }
    return std::nullopt;
}

}  // namespace Tarsel::App
