/*
 * Serves lessons and their media list from files under the data folder, without a database.
 * InstallShippedLessons puts the built-in files in place where they are missing. The handlers that
 * Register adds keep only the folder's path and look the files up on each request, so the folder
 * itself is the list of lessons.
 */
#include "server/services/LearningServices.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Form.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/StaticFiles.h"

namespace golfserver {

namespace {

#include "server/lessons/ShippedLessons.inc"
#include "server/lessons/ShippedResources.inc"

constexpr std::size_t kMaxName = 64;

// An existing file is kept whatever it holds, so edited lessons survive another install, while a
// deleted one comes back. The folders are made first because ofstream does not create them, and
// binary mode keeps the image and sound bytes unchanged on Windows.
void WriteIfMissing(const std::filesystem::path& file, const void* data, std::size_t size) {
    if (std::filesystem::exists(file)) {
        return;
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A missing file, invalid JSON and a missing "rows" array all give an empty list, not an error.
nlohmann::ordered_json ResourceRows(const std::filesystem::path& lessons) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    const auto text = StaticFiles::Read(lessons / "resources.json");
    if (!text) {
        return rows;
    }
    const auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("rows") || !parsed["rows"].is_array()) {
        return rows;
    }
    for (const auto& row : parsed["rows"]) {
        // A missing key reads as "", so rows lacking either value are dropped together with those
        // where it is empty. Only the two known fields are copied; anything else in the file stays
        // out of the reply.
        if (row.is_object() && row.value("reference", "") != "" && row.value("url", "") != "") {
            rows.push_back({{"reference", row["reference"]}, {"url", row["url"]}});
        }
    }
    return rows;
}

}  // namespace

void LearningServices::InstallShippedLessons(const std::filesystem::path& dataDir) {
    const std::string firstSwing(kFirstSwing);
    WriteIfMissing(dataDir / "lessons" / "FirstSwing.txt", firstSwing.data(), firstSwing.size());
    // sizeof gives the number of bytes only because the data is an array; with a pointer it would
    // be the pointer's size.
    WriteIfMissing(dataDir / "assets" / "lessons" / "tip_image.png", kTipImage, sizeof kTipImage);
    WriteIfMissing(dataDir / "assets" / "lessons" / "welcome_voice.aiff", kWelcomeVoice,
                   sizeof kWelcomeVoice);
    // The urls repeat the paths under dataDir that the two media files were just written to; move
    // one and the other has to follow.
    const std::string resources =
        nlohmann::ordered_json{
            {"rows",
             {{{"reference", "welcome_voice"}, {"url", "assets/lessons/welcome_voice.aiff"}},
              {{"reference", "tip_image"}, {"url", "assets/lessons/tip_image.png"}}}}}
            .dump(2);
    WriteIfMissing(dataDir / "lessons" / "resources.json", resources.data(), resources.size());
}

void LearningServices::Register(ServiceRegistry& registry, const std::filesystem::path& dataDir) {
    // The handlers run after Register has returned, so each lambda captures its own copy of this
    // path.
    const std::filesystem::path lessons = dataDir / "lessons";
    registry.Add(ServiceRoot::Main, "learningGetClasses", [lessons](ServiceContext&) {
        std::vector<std::string> names;
        std::error_code error;
        // With the error code, a missing folder gives an empty range and so an empty list, where
        // the plain form would throw.
        for (const auto& entry : std::filesystem::directory_iterator(lessons, error)) {
            // Keeps resources.json out of the list. The class name is the file name without its
            // ending: FirstSwing.txt becomes "FirstSwing", the form learningGetData expects back.
            if (entry.is_regular_file() && entry.path().extension() == ".txt") {
                names.push_back(entry.path().stem().string());
            }
        }
        // Directories are read in no particular order, so the names are sorted to give a steady
        // list.
        std::sort(names.begin(), names.end());
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const std::string& name : names) {
            rows.push_back({{"classname", name}});
        }
        return ServiceReply::Record({{"rows", rows}});
    });
    registry.Add(ServiceRoot::Main, "learningGetData", [lessons](ServiceContext& c) {
        const std::string name = c.form.RequireNonEmpty("classname", kMaxName);
        // A plain name only: the lesson file is looked up inside the lessons folder.
        const auto file = StaticFiles::Resolve(lessons, name + ".txt", 1);
        // A name that does not resolve and a file that cannot be read both end as an empty
        // optional, and so get the same refusal.
        const auto text = file ? StaticFiles::Read(*file) : std::nullopt;
        if (!text) {
            throw ServiceRefusal("no such lesson");
        }
        return ServiceReply::Record({{"classname", name}, {"learning", *text}});
    });
    registry.Add(ServiceRoot::Main, "learningGetAllResources", [lessons](ServiceContext&) {
        return ServiceReply::Record({{"rows", ResourceRows(lessons)}});
    });
    registry.Add(ServiceRoot::Main, "learningGetResource", [lessons](ServiceContext& c) {
        const std::string reference = c.form.RequireNonEmpty("reference", kMaxName);
        // If a reference occurs twice in the file, the first row wins.
        for (const auto& row : ResourceRows(lessons)) {
            if (row["reference"] == reference) {
                return ServiceReply::Text(row["url"].get<std::string>());
            }
        }
        throw ServiceRefusal("no such resource");
    });
}

}  // namespace golfserver
