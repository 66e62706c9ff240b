#pragma once

#include <cstdint>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "round/GameCodes.h"

namespace Tarsel::App {

struct Options {
    bool help = false;
    bool headless = false;
    // Frames to run; none means until the program is interrupted.
    std::optional<long long> frames;
    // Length of one frame in seconds (the headset's refresh rate by default).
    float frameSeconds = 1.0f / 72.0f;

    // The game's configuration; each given option replaces the settings file's value.
    std::optional<std::string> servicesRoot;
    std::optional<std::string> auxServicesRoot;
    std::optional<std::string> translationsRoot;
    std::optional<std::string> provingText;
    // The persistent data folder (preferences, caches, the settings file).
    std::optional<std::filesystem::path> dataDir;
    // The scene loaded beside "GameLogic" at start-up in place of the menu scene.
    std::optional<GolfScene> scene;
    // A WAV file that receives the game's mixed sound.
    std::optional<std::filesystem::path> audioOut;
    // A timeline played by the scripted headset runtime in place of the desktop one.
    std::optional<std::filesystem::path> input;
    // The room service of online play in another process ("host:port"); none runs it here.
    std::optional<std::string> realtimeHost;
    std::uint16_t realtimePort = 0;
    // With --play: the record's online game is played in this room of the room service, started
    // once the room holds every player of the record.
    std::optional<std::string> room;
    // Headless: the user signed in on the scripted headset platform (id and name).
    std::optional<std::uint64_t> userId;
    std::optional<std::string> userName;
    // A game record started once the menu is up, as the set-up menus start one.
    std::optional<std::filesystem::path> play;
    // A lesson of the lesson services, fetched and started once the menu is up.
    std::optional<std::string> lesson;
    // Headless: the link the scripted headset platform says the app was launched through.
    std::optional<std::string> deepLink;
    // Opens in the splash scene, as the headset app does, rather than in "GameLogic".
    bool splash = false;
    // Runs as a trade-show kiosk: linked to a device slot, playing the event's tournament.
    bool eventShow = false;
    // Developer runs: releasing button One uploads the captured log to the services.
    bool sendLogs = false;
    // A file that receives, per frame, the active broadcast camera's name, position and rotation.
    std::optional<std::filesystem::path> cameraLog;
    // Ends the run by itself two seconds after a game has finished.
    bool untilFinished = false;
    // A PNG that receives the course map of the hole being played after each stop of the ball
    // and at the end of the run.
    std::optional<std::filesystem::path> courseMap;
    // A scene of the developer tuning tools loaded in place of the game (tuning builds).
    std::optional<std::string> tuningScene;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace Tarsel::App
