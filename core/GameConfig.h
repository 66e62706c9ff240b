#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarsel {

// Where the game finds its web services and the values it shares with them. Defaults are what
// the scene sets; a settings file in the data folder and the command line replace them. The
// proving text and the e-mail validator's key are secrets: nothing here logs them.
//
// Settings file (JSON object, every member optional):
//   "services"            the service roots, a text (the one root, in use) or a list of texts
//   "servicesIndex"       which of them the main requests use (default 1, the second); an
//                         index that names no root is an error
//   "auxServices"         root of the error reports
//   "translations"        root of the translation files
//   "provingText"         the request key's proving text, with the placeholder {0}
//   "emailValidatorUrl", "emailValidatorApiKey"
// A root is an http or https address; a missing final slash is added.
class GameConfig {
public:
    static constexpr const char* kSettingsFileName = "settings.json";

    std::vector<std::string> serviceRoots;
    int serviceRootIndex = 1;
    std::string auxServicesRoot;
    std::string translationsRoot;
    std::string provingText;
    std::string emailValidatorUrl;
    std::string emailValidatorApiKey;
    // The persistent data folder; empty: the world's own temporary folder.
    std::filesystem::path dataDir;

    // The root of the main requests, or empty when none is configured: the caller then starts
    // the embedded stand-in services.
    std::string MainServiceRoot() const;
    bool HasServiceRoot() const { return !MainServiceRoot().empty(); }
    // Makes `root` the only service root and the one in use.
    void SetServiceRoot(std::string root);

    // Applies a settings text; on an error nothing is changed.
    [[nodiscard]] std::optional<std::string> ApplySettings(std::string_view jsonText);
    // Applies the settings file; a missing file is no error.
    [[nodiscard]] std::optional<std::string> LoadSettingsFile(const std::filesystem::path& file);

    // Nothing when `root` may be used as a root (empty counts as "none"), else why not.
    static std::optional<std::string> CheckRoot(std::string_view root);
    // The root with its final slash.
    static std::string NormalizeRoot(std::string root);

    // The configuration of the current world.
    static const GameConfig& Current();
    static void Install(GameConfig config);
};

}  // namespace Tarsel
