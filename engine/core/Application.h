#pragma once

#include <filesystem>
#include <string>

namespace engine {

// How the program runs: on the headset or in the development editor. Code that behaves
// differently in development reads it; tests set it.
enum class RunMode { Device, Editor };

struct ApplicationState {
    std::string version = "1.0.0";
    std::string identifier = "com.tarsel.golf";
    std::string platform = "Android";
    std::string systemLanguage = "English";
    RunMode runMode = RunMode::Device;
    std::filesystem::path persistentDataPath;
    int targetFrameRate = 72;
};

// Static accessors for the current world's application info.
class Application {
public:
    static const std::string& version();
    static void SetVersion(std::string version);
    static const std::string& identifier();
    static const std::string& platform();
    static bool isEditor();
    static void SetRunMode(RunMode mode);
    static const std::string& systemLanguage();  // English name of the device language
    static void SetSystemLanguage(std::string language);
    static const std::filesystem::path& persistentDataPath();
    static ApplicationState& state();
};

}  // namespace engine
