/*
 * Checks how asset bundle requests end for two providers. The platform provider turns the
 * requested name into a listed one, looks it up among the platform's asset files, and then hands
 * over the installed file, downloads it or fails the request; a scripted SDK plays the platform.
 * The file provider maps the name into the data folder. Both answer through the callback in a
 * ProvideHandle, which may run during Provide or only after the world has been stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FileAssetBundleProvider.h"
#include "core/FileAssetBundleResource.h"
#include "core/OculusAssetBundleInfo.h"
#include "core/OculusAssetBundleProvider.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/xr/ScriptedPlatformSdk.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::xr::ScriptedPlatformSdk;
using Tarsel::OculusAssetBundleInfo;
using Tarsel::OculusAssetBundleProvider;

// The language pack marker is found in any letter case, and the result is then the piece between
// the first and second underscore, even when that piece is the marker itself. A name without the
// marker or without an underscore stays as it is.
TEST(OculusAssetBundleInfoNames, ALanguagePackIsListedUnderTheNameAfterItsFirstUnderscore) {
    const std::pair<const char*, const char*> cases[] = {
        {"LanguagePack_es", "es"},          {"commentary_LANGUAGEPACK_kr", "LANGUAGEPACK"},
        {"languagepack_jp_v2", "jp"},       {"LanguagePack", "LanguagePack"},
        {"Courses_Dubai", "Courses_Dubai"},
    };
    for (const auto& [name, listed] : cases) {
        EXPECT_EQ(OculusAssetBundleInfo::BundleNameToOculusName(name), listed) << name;
    }
}

// The provider over a scripted headset platform's asset files.
class OculusProviderTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // InstallSdk takes ownership and sdk_ only borrows the object for scripting. The cast
        // relies on the returned reference being the SDK just installed.
        sdk_ = static_cast<ScriptedPlatformSdk*>(
            &engine::xr::InstallSdk(std::make_unique<ScriptedPlatformSdk>()));
        // Needed for the asset list to be filled: in Editor mode it stays empty.
        engine::Application::SetRunMode(engine::RunMode::Device);
        provider_ = std::make_shared<OculusAssetBundleProvider>();
    }

    struct Ending {
        std::shared_ptr<engine::IAssetBundleResource> resource;
        std::string error;
        bool done = false;
    };
    std::shared_ptr<Ending> Ask(const std::string& internalId) {
        // The callback shares ownership of the ending, so an answer that arrives after the caller
        // has gone still writes to a live object.
        auto ending = std::make_shared<Ending>();
        provider_->Provide(std::make_shared<engine::ProvideHandle>(
            internalId,
            [ending](std::shared_ptr<engine::IAssetBundleResource> r, const std::string& error) {
                ending->resource = std::move(r);
                ending->error = error;
                ending->done = true;
            }));
        return ending;
    }
    static std::string PathOf(const Ending& ending) {
        auto* file = dynamic_cast<Tarsel::FileAssetBundleResource*>(ending.resource.get());
        // A failed request gives an empty path too, since dynamic_cast of a null pointer yields
        // null.
        return file != nullptr ? file->filePath : "";
    }

    ScriptedPlatformSdk* sdk_ = nullptr;
    std::shared_ptr<OculusAssetBundleProvider> provider_;
};

TEST_F(OculusProviderTest, EachStateOfTheListedFileEndsTheRequestAsItShould) {
    sdk_->assetFiles = {{1, "pack", "installed", "/dlc/es.bundle"},
                        {2, "pack", "in-progress", "/dlc/kr.bundle"},
                        {3, "pack", "paused", "/dlc/jp.bundle"}};
    const std::pair<const char*, const char*> cases[] = {
        {"LanguagePack_kr.bundle", "Requested bundle is already downloading."},
        {"LanguagePack_jp.bundle", "Unknown bundle state."},
        {"LanguagePack_fr.bundle", "Can't get bundle details."},
    };
    auto installed = Ask("LanguagePack_es.bundle");
    std::vector<std::shared_ptr<Ending>> failures;
    for (const auto& [id, error] : cases) {
        failures.push_back(Ask(id));
    }
    // Only the installed request is waited for; the failures must be done by then, as the loop
    // below asserts without further steps.
    ASSERT_TRUE(RunUntil([&] { return installed->done; }, 5));
    EXPECT_EQ(PathOf(*installed), "/dlc/es.bundle");
    // An installed file is handed over without a download.
    EXPECT_TRUE(sdk_->assetDownloads.empty());
    for (std::size_t i = 0; i < failures.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        ASSERT_TRUE(failures[i]->done);
        EXPECT_EQ(failures[i]->error, cases[i].second);
        EXPECT_TRUE(log().Contains(std::string("OculusAssetBundleProvider: ") + cases[i].second));
    }
}

TEST_F(OculusProviderTest, TwoAvailableBundlesDownloadAtOnceAndEachEndsWithItsOwnFile) {
    sdk_->assetFiles = {{7, "pack", "available", "/dlc/es.bundle"},
                        {8, "pack", "available", "/dlc/kr.bundle"}};
    sdk_->assetFileBytes = 2'000'000;
    // Both are asked before the world runs, so the two downloads overlap; a provider that kept a
    // single current download would mix up their files.
    auto es = Ask("LanguagePack_es.bundle");
    auto kr = Ask("LanguagePack_kr.bundle");
    ASSERT_TRUE(RunUntil([&] { return es->done && kr->done; }, 20));
    EXPECT_EQ(PathOf(*es), "/dlc/es.bundle");
    EXPECT_EQ(PathOf(*kr), "/dlc/kr.bundle");
    EXPECT_EQ(sdk_->assetDownloads, (std::vector<std::uint64_t>{7, 8}));
    EXPECT_TRUE(
        log().Contains("OculusAssetBundleProvider: Download status: 7 : 2000000 / 2000000"));
}

TEST_F(OculusProviderTest, AFailedListOrAFailedDownloadFailsTheRequestInsteadOfWaiting) {
    sdk_->assetListSource = [](ScriptedPlatformSdk::AssetListDone done) {
        done(engine::xr::SdkError{9, "store offline"}, {});
    };
    auto unlisted = Ask("LanguagePack_es.bundle");
    ASSERT_TRUE(RunUntil([&] { return unlisted->done; }, 5));
    EXPECT_EQ(unlisted->error, "Can't update bundles info.");
    EXPECT_TRUE(log().Contains("OculusAssetBundleInfo: Error fetching DLC List: store offline"));

    // Holds the download's completion so that the test decides when it ends. The source returns
    // the path at once, which must not be taken as success.
    ScriptedPlatformSdk::AssetDownloadDone finish;
    sdk_->assetListSource = [](ScriptedPlatformSdk::AssetListDone done) {
        done(std::nullopt, {{5, "pack", "available", "/dlc/es.bundle"}});
    };
    sdk_->assetDownloadSource = [&finish](std::uint64_t, ScriptedPlatformSdk::AssetProgress,
                                          ScriptedPlatformSdk::AssetDownloadDone done) {
        finish = std::move(done);
        return std::string("/dlc/es.bundle");
    };
    auto cut = Ask("LanguagePack_es.bundle");
    ASSERT_TRUE(RunUntil([&] { return finish != nullptr; }, 5));
    // A few steps without a completion show that the request stays open.
    Step(3);
    EXPECT_FALSE(cut->done);
    finish(engine::xr::SdkError{7, "es.bundle arrived damaged"});
    ASSERT_TRUE(RunUntil([&] { return cut->done; }, 5));
    EXPECT_EQ(cut->resource, nullptr);
    EXPECT_EQ(cut->error, "Error downloading assetID: 5 es.bundle arrived damaged");
}

TEST_F(OculusProviderTest, InTheEditorTheListIsEmptySoNoBundleIsFound) {
    engine::Application::SetRunMode(engine::RunMode::Editor);
    auto ending = Ask("LanguagePack_es.bundle");
    // There is no stepping in between: the request ends within Ask.
    ASSERT_TRUE(ending->done);
    EXPECT_EQ(ending->error, "Can't get bundle details.");
    engine::Application::SetRunMode(engine::RunMode::Device);
}

class FileBundleTest : public testing_support::WorldTest {};

TEST_F(FileBundleTest, AFileInTheDataFolderIsReadOnceItIsWhole) {
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    std::filesystem::create_directories(folder);
    std::shared_ptr<engine::IAssetBundleResource> resource;
    Tarsel::FileAssetBundleProvider provider;
    // Only the file name of the requested id counts; its folders, here ../elsewhere, are dropped
    // in favour of the data folder. The resource is handed over during Provide although the file
    // does not exist yet.
    provider.Provide(std::make_shared<engine::ProvideHandle>(
        "../elsewhere/pack.bundle", [&](std::shared_ptr<engine::IAssetBundleResource> r,
                                        const std::string&) { resource = std::move(r); }));
    ASSERT_NE(resource, nullptr);
    auto* file = dynamic_cast<Tarsel::FileAssetBundleResource*>(resource.get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::filesystem::path(file->filePath), folder / "pack.bundle");

    // This failure must not be remembered, because the same resource has to load the bundle once
    // the file is there.
    EXPECT_EQ(resource->GetAssetBundle(), nullptr);
    EXPECT_TRUE(log().Contains("FileAssetBundleResource: Failed to load bundle"));
    std::string error;
    const auto bytes = engine::AssetBundle::Write(
        {{"notes.txt", engine::BundleAssetType::Data, {'o', 'k'}}}, error);
    ASSERT_TRUE(engine::AssetBundle::WriteFileAtomically(folder / "pack.bundle", bytes, error));
    ASSERT_NE(resource->GetAssetBundle(), nullptr);
    EXPECT_NE(resource->GetAssetBundle()->Find("notes.txt"), nullptr);
}

}  // namespace
