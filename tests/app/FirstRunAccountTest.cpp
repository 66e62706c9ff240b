/*
 * Runs the game headless for 600 frames on an empty folder, then compares two records of the same
 * player: the preferences saved on the device and the row in the services' database. The user id
 * from the preferences selects the row. Both are read after RunGame has returned.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Prefs.h"
#include "server/GolfServer.h"

namespace {

// A new user's first run of the program: what the game saved of the player on the device is
// what the embedded services hold.
TEST(FirstRunAccount, TheServicesHoldThePlayersRecordAsTheGameSavedIt) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("golf-first-run-account-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto parsed = Tarsel::App::ParseCommandLine(
        {"--headless", "--frames", "600", "--data-dir", folder.string()});
    ASSERT_EQ(parsed.error, "");
    std::atomic<bool> interrupted{false};
    ASSERT_EQ(Tarsel::App::RunGame(parsed.options, interrupted), 0);

    const engine::Prefs prefs(folder);
    const std::string userid = prefs.GetString("Userid");
    ASSERT_FALSE(userid.empty()) << "the player logged in";
    // The default of -1 tells a missing key from a stored 0, so the key must really have been
    // written.
    EXPECT_EQ(prefs.GetInt("UpdatePending", -1), 0);

    sqlite3* db = nullptr;
    const auto file = folder / "server" / golfserver::GolfServer::kDatabaseFile;
    // Opened read-only, a missing database is an error; the default mode would create an empty
    // one.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT LeftHanded, Ruvazo, Bucks, ZelkFees, Handicap, Inventory"
                                 " FROM players WHERE Userid = ?",
                                 -1, &select, nullptr),
              SQLITE_OK);
    // Parameters count from 1 while the result columns below count from 0. SQLITE_TRANSIENT makes
    // SQLite keep its own copy of the id.
    sqlite3_bind_text(select, 1, userid.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), prefs.GetInt("LeftHanded"));
    EXPECT_EQ(sqlite3_column_int(select, 1), prefs.GetInt("Ruvazo"));
    EXPECT_EQ(sqlite3_column_int(select, 2), prefs.GetInt("Bucks"));
    EXPECT_EQ(sqlite3_column_int(select, 3), prefs.GetInt("ZelkFees"));
    // The column comes back as a double and is narrowed to the float that the preferences hold.
    EXPECT_FLOAT_EQ(static_cast<float>(sqlite3_column_double(select, 4)),
                    prefs.GetFloat("Handicap"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 5))),
              prefs.GetString("Inventory"));
    // The statement goes first, because sqlite3_close refuses a connection that still has one
    // open.
    sqlite3_finalize(select);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}

}  // namespace
