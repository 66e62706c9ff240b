/*
 * Runs the program headless once with a language already chosen, then checks its log and the files
 * it leaves behind. The preference, a packed voice bundle and a text file all go into the run's
 * data folder before the run, because the program looks for them at start-up. Afterwards the
 * bundle and the texts it kept are compared with the ones that were served.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Prefs.h"
#include "tests/app/HeadlessPlay.h"
#include "tests/support/WavFile.h"

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

bool Logged(const apptest::HeadlessPlay& run, const std::string& text) {
    return std::any_of(run.lines.begin(), run.lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// `golf --headless` of a player whose language is Spanish, with the Spanish voices' pack on the
// embedded services: the pack is downloaded into the data folder at start-up and its clips are
// loaded; the Spanish texts are fetched and kept beside it.
TEST(LanguagePackRun, TheStoredLanguagesPackIsDownloadedAtStartUpAndItsClipsLoaded) {
    apptest::HeadlessPlay run("language-pack", "", "[]");
    const std::filesystem::path data = run.folder() / "data";
    {
        // The inner scope destroys this Prefs before the run starts, so the test holds none of its
        // own while the program plays.
        engine::Prefs prefs(data);
        prefs.SetInt(Tarsel::LocalizationManager::kLanguagePref, 1);  // es
    }
    const std::filesystem::path source = run.folder() / "pack";
    for (const char* voice : {"Narrator", "Commentator", "Audience"}) {
        // Each voice gets a clip of the same name, so only the folder tells the three apart inside
        // the pack.
        WriteFile(source / voice / "X-Pack_Hola-1.wav",
                  testing_support::WavFile::MonoBytes(400, 1000));
    }
    std::string error;
    const std::vector<std::uint8_t> packed = engine::AssetBundle::PackFolder(source, error);
    const std::string bytes(packed.begin(), packed.end());
    ASSERT_FALSE(packed.empty()) << error;
    WriteFile(data / "server" / "assets" / "bundles" / "es.bundle", bytes);
    WriteFile(data / "server" / "translations" / "es.txt", "1;Play;Jugar\n");

    EXPECT_EQ(run.Run(400), 0);
    EXPECT_TRUE(Logged(run, "Load language es"));
    EXPECT_TRUE(Logged(run, "OculusAssetBundleProvider: Download completed"));
    EXPECT_TRUE(Logged(run, "Locutions loaded. Now configuring"));
    EXPECT_FALSE(Logged(run, "Error loading locution clips"));
    EXPECT_FALSE(Logged(run, "from the game's own content"));
    std::ifstream kept(data / "bundles" / "es.bundle", std::ios::binary);
    ASSERT_TRUE(kept.good());
    // Compared byte for byte, so a cut or re-encoded download fails here even if the log reported
    // it completed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
              bytes);
    std::ifstream texts(data / "es.txt");
    std::string line;
    std::getline(texts, line);
    // getline drops the line end, so the expected text has none although the served file does.
    EXPECT_EQ(line, "1;Play;Jugar");
}

}  // namespace
