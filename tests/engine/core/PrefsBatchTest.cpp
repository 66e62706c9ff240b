/*
 * Checks that settings written during a batch are visible at once in the running store but reach
 * the disk together when the outermost batch ends. Each test gets its own temporary folder, and
 * opening a second store on it shows what has been saved so far.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

class PrefsBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so afterwards this string holds the name of
        // the folder it created.
        std::string pattern = (fs::temp_directory_path() / "prefs-batch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw on a file error, so a failed cleanup does
        // not fail the test.
        fs::remove_all(folder, ec);
    }

    fs::path folder;
};

// What another look at the disk finds (the store a crash would leave): the last commit.
TEST_F(PrefsBatchTest, TheWritesOfABatchReachTheDiskTogetherWhenItEnds) {
    Prefs running(folder);
    running.SetString("slotA", "old A");
    running.SetString("slotB", "old B");
    {
        Prefs::Batch batch(running);
        running.DeleteKey("slotA");
        running.SetString("slotB", "new B");
        running.SetInt("count", 3);
        EXPECT_FALSE(running.HasKey("slotA")) << "the running store reads its writes at once";
        EXPECT_EQ(running.GetString("slotB"), "new B");
        {
            // Ends before the outer batch does; its write must wait for the outer one.
            Prefs::Batch inner(running);
            running.SetString("slotC", "new C");
        }
        Prefs midway(folder);
        EXPECT_EQ(midway.GetString("slotA"), "old A") << "an inner batch commits nothing";
        EXPECT_EQ(midway.GetString("slotB"), "old B");
        EXPECT_FALSE(midway.HasKey("slotC"));
        EXPECT_FALSE(midway.HasKey("count"));
    }
    Prefs after(folder);
    EXPECT_FALSE(after.HasKey("slotA"));
    EXPECT_EQ(after.GetString("slotB"), "new B");
    EXPECT_EQ(after.GetString("slotC"), "new C");
    EXPECT_EQ(after.GetInt("count"), 3);
    // Writes after the batch are again saved one by one.
    running.SetString("slotA", "again");
    // Read through a fresh store, so the value must already be on disk.
    EXPECT_EQ(Prefs(folder).GetString("slotA"), "again");
}

TEST_F(PrefsBatchTest, ABatchOnAStoreInMemoryKeepsItsWrites) {
    // With no folder behind the store, ending the batch must still leave the write readable.
    Prefs memory = Prefs::InMemory();
    {
        Prefs::Batch batch(memory);
        memory.SetString("slot", "kept");
    }
    EXPECT_EQ(memory.GetString("slot"), "kept");
}

}  // namespace
