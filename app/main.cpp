/*
 * Parses the command line, then hands the options and a stop flag to RunGame, whose result becomes
 * the exit code; bad arguments exit with 2.
 */
#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

namespace {
std::atomic<bool> interrupted{false};
// Only sets the flag: the frame loop tests it before each frame, so an interrupted run still
// writes its closing logs.
void OnSignal(int) {
    interrupted.store(true);
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Tarsel::App::ParseResult parsed = Tarsel::App::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "golf: " << parsed.error << "\n" << Tarsel::App::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Tarsel::App::UsageText();
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return Tarsel::App::RunGame(parsed.options, interrupted);
}
