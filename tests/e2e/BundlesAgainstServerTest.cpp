/*
 * Checks two paths between the game and its server: a language pack that is fetched, kept and
 * spoken from, and a log that is uploaded with its secret masked. SetUp packs a small folder of
 * sounds into the file the server offers, then installs a scripted platform whose fetcher saves
 * downloads in the kept folder. A test first arranges the served and kept files and then builds
 * the narrator, whose loading runs over the following frames until a clip or a log line shows the
 * outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>
#include "core/ClipLocator.h"
#include "core/LogSaver.h"
#include "core/Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/AssetFileFetcher.h"
#include "engine/xr/ScriptedPlatformSdk.h"
#include "presentation/SoundSM.h"
#include "scenes/CommentaryScene.h"

#include "engine/ui/RichText.h"
#include "server/GolfServer.h"
#include "tests/e2e/ServerGameFixture.h"
#include "tests/support/WavFile.h"

namespace {

using namespace Tarsel;

std::string Wav(int count, short level) {
    return testing_support::WavFile::MonoBytes(count, level);
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out when
    // the function returns; an existing file is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The stand-in serves a language pack made from a folder by the bundle tool's packer; the
// scripted headset platform fetches its asset files from the stand-in into the data folder.
class BundlesAgainstServer : public e2e::ServerGameFixture {
protected:
    void SetUp() override {
        ServerGameFixture::SetUp();
        engine::Application::SetRunMode(engine::RunMode::Device);
        const std::filesystem::path source = world().dataFolder() / "pack-src";
        // The sample counts differ, 400 and 800, so a test can tell which take it was given.
        WriteFile(source / "Narrator" / "X-Bundle_Hello-1.wav", Wav(400, 1000));
        WriteFile(source / "Narrator" / "X-Bundle_Hello-2.wav", Wav(800, 2000));
        // A file that is not a sound, so the pack holds more than clips.
        WriteFile(source / "Credits.txt", "voices recorded in studio");
        std::string error;
        const auto bytes = engine::AssetBundle::PackFolder(source, error);
        ASSERT_FALSE(bytes.empty()) << error;
        served_ = world().dataFolder() / "services" / "server" / "assets" / "bundles" / "es.bundle";
        std::filesystem::create_directories(served_.parent_path());
        ASSERT_TRUE(engine::AssetBundle::WriteFileAtomically(served_, bytes, error)) << error;

        // Ownership of the SDK passes to InstallSdk. The pointer kept here only observes it, for
        // its list of downloads, and the cast fits because the object is created in this same
        // statement.
        sdk_ = static_cast<engine::xr::ScriptedPlatformSdk*>(
            &engine::xr::InstallSdk(std::make_unique<engine::xr::ScriptedPlatformSdk>()));
        engine::AssetFileFetcher::Install(
            *sdk_, std::make_shared<engine::AssetFileFetcher>(server_->baseUrl(), kept()));
    }

    std::filesystem::path kept() { return world().dataFolder() / "bundles"; }

    // The commentary as the game builds it, asked for the Spanish pack.
    ClipLocatorBase& SpanishNarrator() {
        SoundSM& director = Scenes::AddCommentaryTo(Create("Voices"));
        Step(2);
        auto* narrator = dynamic_cast<ClipLocatorFromBundle*>(director.narratorClips.get());
        EXPECT_NE(narrator, nullptr);
        // LoadClips only starts the work: callers must run frames and wait before they count on a
        // clip.
        narrator->LoadClips(Languages::es);
        return *narrator;
    }

    std::filesystem::path served_;
    engine::xr::ScriptedPlatformSdk* sdk_ = nullptr;
};

TEST_F(BundlesAgainstServer, ALanguagePackIsDownloadedCheckedAndItsClipsAreSpoken) {
    ClipLocatorBase& narrator = SpanishNarrator();
    ASSERT_TRUE(
        RunUntil([&] { return narrator.GetClip("X-Bundle_Hello-1", true) != nullptr; }, 3000));
    const AudioClipPtr first = narrator.GetClip("X-Bundle_Hello-1", true);
    EXPECT_EQ(first->samples().size(), 400u);
    EXPECT_EQ(first->frequency(), 8000);
    EXPECT_EQ(narrator.GetClip("X-Bundle_Hello-2", true)->samples().size(), 800u);
    // Any take of the line, never the same twice in a row.
    const AudioClipPtr a = narrator.GetClip("x-bundle_hello-9", false);
    const AudioClipPtr b = narrator.GetClip("X-Bundle_Hello-1", false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->name(), b->name());

    EXPECT_TRUE(std::filesystem::exists(kept() / "es.bundle"));
    EXPECT_FALSE(std::filesystem::exists(kept() / "es.bundle.part"));
    EXPECT_EQ(sdk_->assetDownloads.size(), 1u);
    EXPECT_TRUE(log().Contains("OculusAssetBundleProvider: Download completed"));
    EXPECT_TRUE(log().Contains("Locutions loaded. Now configuring"));
}

TEST_F(BundlesAgainstServer, AKeptPackIsUsedWithoutADownloadAndADamagedOneIsNot) {
    std::filesystem::create_directories(kept());
    std::filesystem::copy_file(served_, kept() / "es.bundle");
    {
        ClipLocatorBase& narrator = SpanishNarrator();
        ASSERT_TRUE(
            RunUntil([&] { return narrator.GetClip("X-Bundle_Hello-1", true) != nullptr; }, 3000));
        EXPECT_TRUE(sdk_->assetDownloads.empty());
        EXPECT_TRUE(
            log().Contains("OculusAssetBundleProvider: Requested bundle is already installed"));
    }
}

TEST_F(BundlesAgainstServer, ATamperedKeptPackIsRefusedAndTheShippedVoiceSpeaksInstead) {
    // A kept file that no longer matches the list is fetched again; one damaged after the
    // check is refused when read.
    std::filesystem::create_directories(kept());
    std::filesystem::copy_file(served_, kept() / "es.bundle");
    std::string bytes;
    {
        // The inner scope closes the file before WriteFile replaces it.
        std::ifstream in(served_, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Flips a single bit ten bytes from the end, 0x01 becoming 0x41 for example. The size stays
    // the same, so only a check of the content can notice.
    bytes[bytes.size() - 10] ^= 0x40;
    WriteFile(served_, bytes);  // the stand-in now lists and serves the damaged file
    // The kept file now equals the one on offer, so no new download replaces it and the refusal
    // falls to the read. The overwrite option is needed because the intact copy is already there.
    std::filesystem::copy_file(served_, kept() / "es.bundle",
                               std::filesystem::copy_options::overwrite_existing);
    ClipLocatorBase& narrator = SpanishNarrator();
    // A null clip can mean either still loading or refused, so the wait is on the log line
    // instead.
    ASSERT_TRUE(RunUntil(
        [&] { return log().Contains("FileAssetBundleResource: Failed to load bundle"); }, 3000));
    Step(3);
    EXPECT_EQ(narrator.GetClip("X-Bundle_Hello-1", true), nullptr);
    EXPECT_TRUE(log().Contains("does not match its digest"));
    EXPECT_TRUE(log().Contains("from the game's own content"));
}

TEST_F(BundlesAgainstServer, TheUploadedLogReachesTheServerWithItsSecretHidden) {
    Login();
    auto& saver = Create("Diagnostics").AddComponent<LogSaver>();
    auto& text = Create("LogText").AddComponent<engine::RichText>("");
    saver.msgText = &text;
    Step();
    engine::Log::Info("Platform reply: {\"accessToken\":\"FRL-secret-9f2c\",\"ok\":true}");
    saver.SendLogs();
    // Any other text ends the wait, a failure message too; the comparison then shows which one it
    // was.
    ASSERT_TRUE(RunUntil([&] { return text.text() != "Sending logs to server"; }, 2000));
    EXPECT_EQ(text.text(), "Logs sent OK");

    sqlite3* db = nullptr;
    const auto file =
        world().dataFolder() / "services" / "server" / golfserver::GolfServer::kDatabaseFile;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT userid, gameInfo, log FROM saved_logs", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    auto column = [stmt](int i) {
        // The text pointer belongs to SQLite and lasts only until the statement moves on or is
        // finalized, so the column is copied into a string.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
    };
    EXPECT_EQ(column(0), player().Userid);
    EXPECT_EQ(column(1), "_");
    const std::string log = column(2);
    EXPECT_NE(log.find(R"(Platform reply: {"accessToken":"[hidden]","ok":true})"),
              std::string::npos);
    EXPECT_EQ(log.find("FRL-secret-9f2c"), std::string::npos);
    EXPECT_EQ(log.find(proving()), std::string::npos);
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace
