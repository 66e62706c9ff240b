/*
 * Downloads a listed bundle from a loopback server and checks what ends up in the local folder.
 * The listing gives id, name, size and SHA-256 digest; Download then refers to the file by id, and
 * bytes that do not match the listing are not kept. Both fixture helpers start an asynchronous
 * call and step the world until its callback has run, and the download tests list first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/net/AssetFileFetcher.h"
#include "tests/support/ServicesFixture.h"

namespace {

using engine::AssetBundle;
using engine::AssetFileFetcher;
using golftest::LoopbackReply;

std::vector<std::uint8_t> Pack() {
    std::string error;
    return AssetBundle::Write({{"notes.txt", engine::BundleAssetType::Data, {'o', 'k'}}}, error);
}

// Size and digest come from the bytes passed in, so a test can list one content and serve another.
std::string Listing(const std::vector<std::uint8_t>& bytes, const std::string& file = "es.bundle") {
    return R"({"files":[{"id":5,"type":"bundle","file":")" + file + R"(","size":)" +
           std::to_string(bytes.size()) + R"(,"sha256":")" + AssetBundle::Sha256Hex(bytes) +
           R"("}]})";
}

class AssetFileFetcherTest : public golftest::ServicesFixture {
protected:
    std::filesystem::path folder() { return world().dataFolder() / "bundles"; }

    std::vector<engine::xr::AssetFileDetails> List() {
        std::optional<std::vector<engine::xr::AssetFileDetails>> files;
        fetcher_->List([&](std::optional<std::string> error, auto listed) {
            // The streamed message is evaluated only when the expectation fails, so error is
            // dereferenced only when it holds a value.
            EXPECT_FALSE(error.has_value()) << *error;
            files = std::move(listed);
        });
        StepUntil([&] { return files.has_value(); });
        return files.value_or(std::vector<engine::xr::AssetFileDetails>{});
    }
    // The download's error, none on success.
    std::optional<std::string> Download() {
        // A separate flag is needed because an empty result means success and looks the same as no
        // answer yet.
        bool done = false;
        std::optional<std::string> result;
        // The target path is returned directly while the outcome comes through the callback; 5 is
        // the id that Listing writes.
        const std::string path = fetcher_->Download(5, nullptr, [&](std::optional<std::string> e) {
            result = std::move(e);
            done = true;
        });
        EXPECT_EQ(std::filesystem::path(path), folder() / "es.bundle");
        StepUntil([&] { return done; });
        return result;
    }

    std::shared_ptr<AssetFileFetcher> fetcher_ =
        std::make_shared<AssetFileFetcher>(server().Url("/"), folder());
};

TEST_F(AssetFileFetcherTest, ADamagedOrCutDownloadNeverStandsInTheFolder) {
    const std::vector<std::uint8_t> good = Pack();
    std::vector<std::uint8_t> tampered = good;
    // Flipping one bit keeps the length, so only the digest can tell the difference; the cut copy
    // is one byte short and gets another error.
    tampered.back() ^= 1;
    const std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> served;
        const char* error;
    };
    const Case cases[] = {
        {"tampered", tampered, "es.bundle arrived damaged: its digest is not the listed one"},
        {"cut", cut, "arrived with"},
    };
    server().Script("/assetfiles", LoopbackReply::Json(Listing(good)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().Script("/assets/bundles/es.bundle", LoopbackReply::Binary(c.served));
        // In the second round this also shows that the failed first download did not make the file
        // count as installed.
        ASSERT_EQ(List().at(0).downloadStatus, "available");
        const auto error = Download();
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        EXPECT_FALSE(std::filesystem::exists(folder() / "es.bundle"));
        EXPECT_FALSE(std::filesystem::exists(folder() / "es.bundle.part"));
    }
}

TEST_F(AssetFileFetcherTest, AWholeDownloadIsKeptAndListedAsInstalledAfterwards) {
    const std::vector<std::uint8_t> good = Pack();
    server().Script("/assetfiles", LoopbackReply::Json(Listing(good)));
    server().Script("/assets/bundles/es.bundle", LoopbackReply::Binary(good));
    ASSERT_EQ(List().at(0).downloadStatus, "available");
    EXPECT_EQ(Download(), std::nullopt);
    std::string error;
    EXPECT_NE(AssetBundle::Open(folder() / "es.bundle", error), nullptr) << error;
    const auto again = List();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].downloadStatus, "installed");
    EXPECT_EQ(std::filesystem::path(again[0].filepath), folder() / "es.bundle");
}

TEST_F(AssetFileFetcherTest, ListedNamesThatWouldLeaveTheFolderAreLeftOut) {
    const std::vector<std::uint8_t> good = Pack();
    // Parent, absolute and nested paths and a name starting with a dot are dropped from the
    // result, and each leaves one problem for the caller to report.
    for (const char* name : {"../es.bundle", "/tmp/es.bundle", "sub/es.bundle", ".hidden"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> problems;
        EXPECT_TRUE(AssetFileFetcher::ParseListing(Listing(good, name), problems).empty());
        EXPECT_EQ(problems.size(), 1u);
    }
    std::vector<std::string> problems;
    EXPECT_TRUE(AssetFileFetcher::ParseListing("not json", problems).empty());
    EXPECT_EQ(problems, std::vector<std::string>{"the list of asset files does not parse"});
}

}  // namespace
