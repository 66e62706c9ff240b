/*
 * Checks how the content pack manager remembers installed packs and reports on downloads. The
 * installed list is kept as JSON in the preferences, so the tests read it back through the manager
 * and also inspect or damage the stored string directly. Downloads run against a catalogue that
 * delivers a set number of bytes per frame, which makes progress predictable; the result arrives
 * through a callback on a later frame, and a progress bar follows along by its horizontal scale.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentCatalogue.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/DLCManager.h"
#include "platform/ProgressBar.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::Platform::DLCManager;
using Tarsel::Platform::DLCStatus;

class DLCManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::SceneObject& object = Create("DLC");
        packs_ = &object.AddComponent<DLCManager>();
        packs_->downloadableAssets = {"forest", "quenby"};
        engine::SceneObject& progress = Create("Progress");
        bar_ = &progress.AddComponent<Tarsel::ProgressBar>();
        bar_->bar = &Create("Bar").transform();
        // The bar's object starts hidden, so finding it active later proves that the download
        // showed it.
        progress.SetActive(false);
        packs_->progressBar = bar_;
    }
    DLCManager& packs() { return *packs_; }
    float BarScale() const { return bar_->bar->localScale().x; }

    DLCManager* packs_ = nullptr;
    Tarsel::ProgressBar* bar_ = nullptr;
};

TEST_F(DLCManagerTest, TheInstalledListRoundTripsOnceEachInOrder) {
    EXPECT_TRUE(packs().GetDLCData().installedDLCs.empty());
    EXPECT_FALSE(packs().IsInstalled("forest"));
    packs().MarkAsInstalled("forest");
    packs().MarkAsInstalled("quenby");
    // Marking a pack a second time neither adds a duplicate nor moves it to the end.
    packs().MarkAsInstalled("forest");
    EXPECT_EQ(packs().GetDLCData().installedDLCs, (std::vector<std::string>{"forest", "quenby"}));
    EXPECT_EQ(world().prefs().GetString("InstalledDLCs"),
              R"({"installedDLCs":["forest","quenby"]})");
    EXPECT_TRUE(packs().IsInstalled("forest"));
}

TEST_F(DLCManagerTest, ADamagedStoredListCountsAsNoneInstalled) {
    // The samples are cut-off JSON, plain text, a list with one entry of the wrong type, a string
    // in place of the list, and a list without its enclosing object. The third contains a valid
    // name, yet the whole list is refused instead of keeping the readable part.
    const std::vector<std::string> damaged = {"{", "not json", R"({"installedDLCs":["forest",3]})",
                                              R"({"installedDLCs":"forest"})", R"(["forest"])"};
    for (const std::string& stored : damaged) {
        SCOPED_TRACE(stored);
        world().prefs().SetString("InstalledDLCs", stored);
        EXPECT_TRUE(packs().GetDLCData().installedDLCs.empty());
        EXPECT_FALSE(packs().IsInstalled("forest")) << "never half-applied";
        EXPECT_TRUE(log().Contains("cannot be read"));
    }
    // Marking over a damaged value starts a sound list.
    packs().MarkAsInstalled("quenby");
    // The last damaged value was a bare list naming forest; nothing of it may be carried into the
    // new list.
    EXPECT_EQ(packs().GetDLCData().installedDLCs, (std::vector<std::string>{"quenby"}));
}

TEST_F(DLCManagerTest, DownloadableNamesAreExact) {
    EXPECT_TRUE(packs().AssetIsDownloadable("forest"));
    EXPECT_FALSE(packs().AssetIsDownloadable("Forest"));
    EXPECT_FALSE(packs().AssetIsDownloadable("dubai"));
    EXPECT_EQ(DLCManager::StringToDLCStatus("installed"), DLCStatus::Installed);
    EXPECT_EQ(DLCManager::StringToDLCStatus("in-progress"), DLCStatus::InProgress);
    EXPECT_EQ(DLCManager::StringToDLCStatus("available"), DLCStatus::Available);
    // Matching is case-sensitive, and text that matches no status gives Unknown instead of
    // failing.
    EXPECT_EQ(DLCManager::StringToDLCStatus("Installed"), DLCStatus::Unknown);
}

TEST_F(DLCManagerTest, TheBarFollowsTheDownloadAndStaysShown) {
    engine::ContentCatalogue& catalogue = engine::ContentCatalogue::Get();
    catalogue.downloadBytesPerFrame = 1000;
    catalogue.RegisterRemote("Packs/Forest", 4000);
    // The optional separates three outcomes: empty while the callback has not run, then true or
    // false as reported.
    std::optional<bool> finished;
    packs().DownloadAsync("Packs/Forest", [&](bool ok) { finished = ok; });
    EXPECT_TRUE(bar_->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(BarScale(), 0.0f);
    std::vector<float> seen;
    // At 1000 of 4000 bytes a frame the bar should grow by a quarter each frame and finish in
    // about four. The limit of six ends the loop if the callback never comes, and the assertion
    // below then fails.
    for (int i = 0; i < 6 && !finished; ++i) {
        Step();
        seen.push_back(BarScale());
    }
    ASSERT_EQ(finished, std::optional<bool>(true));
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    EXPECT_FLOAT_EQ(seen[1], 0.5f);
    EXPECT_FLOAT_EQ(seen[2], 0.75f);
    EXPECT_TRUE(bar_->gameObject().activeSelf()) << "the caller hides it";
    EXPECT_TRUE(catalogue.IsCached("Packs/Forest"));

    // Now in the cache: complete at once, the bar left where the routine found it.
    finished.reset();
    // Nothing is left to fetch, but the callback still waits for the next frame, so callers can
    // rely on it never running before DownloadAsync returns. The bar stays at 0 because no
    // progress is reported.
    packs().DownloadAsync("Packs/Forest", [&](bool ok) { finished = ok; });
    EXPECT_FALSE(finished.has_value()) << "never within the call";
    Step();
    EXPECT_EQ(finished, std::optional<bool>(true));
    EXPECT_FLOAT_EQ(BarScale(), 0.0f);
}

TEST_F(DLCManagerTest, AFailedDownloadReportsFalse) {
    engine::ContentCatalogue& catalogue = engine::ContentCatalogue::Get();
    catalogue.RegisterRemote("Packs/Gone", 4000, false);
    // The first key is registered with false as its last argument, which makes its download fail;
    // the second was never registered. Both must end in a callback with false, not in silence.
    for (const char* key : {"Packs/Gone", "Packs/Unknown"}) {
        SCOPED_TRACE(key);
        std::optional<bool> finished;
        packs().DownloadAsync(key, [&](bool ok) { finished = ok; });
        Step(3);
        EXPECT_EQ(finished, std::optional<bool>(false));
    }
}

}  // namespace
