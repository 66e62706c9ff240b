/*
 * Turns JSON settings into a GameConfig and holds the one in use. LoadSettingsFile reads a file
 * and passes its text to ApplySettings, which works on a copy and replaces the object only when no
 * member fails. Roots read from JSON go through CheckRoot and then NormalizeRoot, so that paths
 * can be appended to them directly. ApplySettings changes only its own object; Install is what
 * makes a config the one Current returns. The functions that can fail return the problem as text,
 * and an empty optional means success.
 */
#include "core/GameConfig.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Json.h"

namespace Tarsel {

namespace {

engine::WorldLocal<GameConfig> currentConfig;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Reads one root member; the error names the member but never its value's neighbours.
std::optional<std::string> ReadRoot(const engine::Json& value, const char* name, std::string& out) {
    if (!value.is_string()) {
        return std::string("\"") + name + "\" must be a text";
    }
    std::string root = value.get<std::string>();
    // Checked before it is normalised, and out is written only once the check has passed.
    if (auto problem = GameConfig::CheckRoot(root)) {
        return std::string("\"") + name + "\": " + *problem;
    }
    out = GameConfig::NormalizeRoot(std::move(root));
    return std::nullopt;
}

// Unlike ReadRoot, this checks only the type: the text itself is taken as it stands.
std::optional<std::string> ReadText(const engine::Json& value, const char* name, std::string& out) {
    if (!value.is_string()) {
        return std::string("\"") + name + "\" must be a text";
    }
    out = value.get<std::string>();
    return std::nullopt;
}

}  // namespace

std::string GameConfig::MainServiceRoot() const {
    // An index outside the list, which includes any index on an empty list, gives an empty string
    // instead of reading out of bounds.
    if (serviceRootIndex < 0 || static_cast<std::size_t>(serviceRootIndex) >= serviceRoots.size()) {
        return {};
    }
    return serviceRoots[static_cast<std::size_t>(serviceRootIndex)];
}

void GameConfig::SetServiceRoot(std::string root) {
    // Replaces the whole list, so the index is reset with it. The root is normalised here but not
    // passed through CheckRoot.
    serviceRoots = {NormalizeRoot(std::move(root))};
    serviceRootIndex = 0;
}

std::optional<std::string> GameConfig::CheckRoot(std::string_view root) {
    // An empty root is accepted, and NormalizeRoot leaves it empty rather than turning it into
    // "/".
    if (root.empty()) {
        return std::nullopt;
    }
    // 7 and 8 are the lengths of the two prefixes, so a bare scheme with nothing after it is
    // refused. The comparison is case-sensitive.
    const bool http = StartsWith(root, "http://") && root.size() > 7;
    const bool https = StartsWith(root, "https://") && root.size() > 8;
    if (!http && !https) {
        return "a service root must be an http:// or https:// address";
    }
    // Paths are appended to a root: after one ending in "?a=1", "assets/x.png" would become part
    // of the query.
    if (root.find_first_of(" \t\r\n?#") != std::string_view::npos) {
        return "a service root may hold no blanks, query or fragment";
    }
    return std::nullopt;
}

std::string GameConfig::NormalizeRoot(std::string root) {
    // Applying this twice changes nothing: "a/b" becomes "a/b/" and then stays.
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    return root;
}

std::optional<std::string> GameConfig::ApplySettings(std::string_view jsonText) {
    engine::ParsedJson parsed = engine::ParseJson(jsonText);
    if (!parsed) {
        // The parser quotes the text it last read, which may be a secret's value.
        std::string error = parsed.error;
        if (const std::size_t quoted = error.find("; last read:"); quoted != std::string::npos) {
            error.resize(quoted);
        }
        return "settings: " + error;
    }
    if (!parsed.value.is_object()) {
        return std::string("settings: expected a JSON object");
    }
    // Starts from the current values, so settings that the JSON leaves out keep them.
    GameConfig next = *this;
    std::optional<std::string> problem;
    // One root given as a text is the root in use, unless an index is given as well.
    const bool indexGiven = parsed.value.contains("servicesIndex");
    // The index was looked up before this loop because "services" may be visited ahead of
    // "servicesIndex".
    for (const auto& [name, value] : parsed.value.items()) {
        if (name == "services") {
            std::vector<std::string> roots;
            if (value.is_string()) {
                std::string root;
                problem = ReadRoot(value, "services", root);
                roots.push_back(std::move(root));
                if (!indexGiven) {
                    next.serviceRootIndex = 0;
                }
            } else if (value.is_array()) {
                // A list leaves serviceRootIndex alone, so an index set earlier is judged against
                // the new list after the loop.
                for (const auto& entry : value) {
                    std::string root;
                    if ((problem = ReadRoot(entry, "services", root))) {
                        // Leaves only the inner loop; the problem is picked up by the test at the
                        // end of the outer one.
                        break;
                    }
                    roots.push_back(std::move(root));
                }
            } else {
                problem = "\"services\" must be a text or a list of texts";
            }
            next.serviceRoots = std::move(roots);
        } else if (name == "servicesIndex") {
            // Read with its range: a cast would take 4294967296 for 0.
            const bool inRange =
                value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value.is_number_integer() &&
                          value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            // The type is tested first because inRange is also false for values that are no
            // integers: 1.5 is reported here, 4294967296 in the next branch.
            if (!value.is_number_integer()) {
                problem = "\"servicesIndex\" must be a whole number";
            } else if (!inRange) {
                problem = "\"servicesIndex\" is out of range";
            } else {
                // The range test makes this cast exact. A negative index passes here and is left
                // to the check after the loop.
                next.serviceRootIndex = static_cast<int>(value.get<std::int64_t>());
            }
        } else if (name == "auxServices") {
            problem = ReadRoot(value, "auxServices", next.auxServicesRoot);
        } else if (name == "translations") {
            problem = ReadRoot(value, "translations", next.translationsRoot);
        } else if (name == "provingText") {
            problem = ReadText(value, "provingText", next.provingText);
        } else if (name == "emailValidatorUrl") {
            problem = ReadText(value, "emailValidatorUrl", next.emailValidatorUrl);
        } else if (name == "emailValidatorApiKey") {
            problem = ReadText(value, "emailValidatorApiKey", next.emailValidatorApiKey);
        } else {
            // A misspelt name would otherwise pass unnoticed.
            engine::Log::Warning("settings: unknown setting \"" + name + "\" ignored");
        }
        // The first problem ends the whole call with next discarded, while an unknown name has
        // only logged a warning.
        if (problem) {
            return "settings: " + *problem;
        }
    }
    // An index past the roots would quietly put the embedded services in their place.
    if (!next.serviceRoots.empty() && !next.HasServiceRoot()) {
        return "settings: \"servicesIndex\" " + std::to_string(next.serviceRootIndex) +
               " does not name one of the " + std::to_string(next.serviceRoots.size()) +
               " service roots";
    }
    *this = std::move(next);
    return std::nullopt;
}

std::optional<std::string> GameConfig::LoadSettingsFile(const std::filesystem::path& file) {
    // The error_code form does not throw; if the query fails it gives false and the existence test
    // below decides.
    if (std::error_code ec; std::filesystem::is_directory(file, ec)) {
        engine::Log::Warning("settings: " + file.string() +
                             " is a folder, not a settings file; it is ignored");
        return std::nullopt;
    }
    if (!engine::Files::FileExists(file)) {
        // A missing file counts as success and leaves the settings as they were.
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = engine::Files::ReadAllText(file, &error);
    // A file that exists but cannot be read is an error, unlike a missing one.
    if (!text) {
        return error;
    }
    if (auto problem = ApplySettings(*text)) {
        return file.string() + ": " + *problem;
    }
    return std::nullopt;
}

const GameConfig& GameConfig::Current() {
    return currentConfig.Get();
}

void GameConfig::Install(GameConfig config) {
    // Replaces the stored config whole: nothing is merged with the previous one, and nothing is
    // checked at this point.
    currentConfig.Get() = std::move(config);
}

}  // namespace Tarsel
