/*
 * Checks that a data folder admits one game at a time, first on the lock itself and then through a
 * whole RunGame. Taking the lock yields an object that holds the folder for as long as it lives,
 * or an empty result and an error text. The fixture gives each test its own folder.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/GameRunner.h"
#include "tests/support/LogCapture.h"

namespace {

using Tarsel::App::DataFolderLock;

class DataFolderLockTest : public ::testing::Test {
protected:
    // Clearing the folder first matters when an earlier run died before TearDown and left its
    // files behind.
    void SetUp() override {
        folder = std::filesystem::path(testing::TempDir()) /
                 ("golf-lock-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(DataFolderLockTest, OneGamePerDataFolder) {
    std::string error;
    auto first = DataFolderLock::Take(folder, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(std::filesystem::exists(folder / DataFolderLock::kFileName));

    // The first lock is still alive here, so the refusal works even within one process.
    EXPECT_FALSE(DataFolderLock::Take(folder, error));
    EXPECT_EQ(error, "another game is running on the data folder " + folder.string());
    // Another folder is another game's.
    std::string otherError;
    EXPECT_TRUE(DataFolderLock::Take(folder / "other", otherError)) << otherError;

    // Destroying the holder is what frees the folder; the same path can then be taken again.
    first.reset();
    EXPECT_TRUE(DataFolderLock::Take(folder, error)) << error;
}

TEST_F(DataFolderLockTest, ASecondGameOnTheFolderSaysSoAndExitsWithTwo) {
    std::string error;
    const auto held = DataFolderLock::Take(folder, error);
    ASSERT_TRUE(held) << error;
    testing_support::LogCapture log;
    Tarsel::App::Options options;
    options.headless = true;
    // One frame keeps the run short should the lock fail to stop it.
    options.frames = 1;
    options.dataDir = folder;
    const std::atomic<bool> interrupted{false};
    EXPECT_EQ(Tarsel::App::RunGame(options, interrupted), 2);
    EXPECT_TRUE(
        log.ContainsExactly("golf: another game is running on the data folder " + folder.string()));
    // It stopped before opening anything of the folder's.
    EXPECT_FALSE(std::filesystem::exists(folder / "server"));
}

}  // namespace
