/*
 * Starts the embedded game services on a fresh data folder, once with no database and once with a
 * ruined one. The world supplies the folder, Start puts the database in its "server" subfolder,
 * and a plain HTTP client shows that the port answers.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/EmbeddedServer.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(EmbeddedServer, ServesOnALoopbackPortFromTheDataFolder) {
    engine::World world;
    const std::string proving = Tarsel::App::EmbeddedServer::NewProvingText();
    // Two calls must give different texts, and the text passed to Start has to contain the
    // placeholder {0}.
    EXPECT_NE(proving, Tarsel::App::EmbeddedServer::NewProvingText());
    EXPECT_NE(proving.find("{0}"), std::string::npos);
    auto server = Tarsel::App::EmbeddedServer::Start(world.dataFolder(), proving);
    ASSERT_TRUE(server);
    EXPECT_GT(server->port(), 0);
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(server->baseUrl().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(world.dataFolder() / "server" /
                                        golfserver::GolfServer::kDatabaseFile));
    httplib::Client client("127.0.0.1", server->port());
    auto reply = client.Post("/services/appMaintenance.php?cvk=bad", "version=1",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->body.find("\"status\""), std::string::npos);  // refused, but answered
    server->Stop();
}

// A damaged database costs the stored records, not the game: it is kept aside and named in the
// log, and the services start on a new one.
TEST(EmbeddedServer, StartsOnANewDatabaseWhenItsOwnIsDamaged) {
    engine::World world;
    const auto folder = world.dataFolder() / "server";
    std::filesystem::create_directories(folder);
    const auto file = folder / golfserver::GolfServer::kDatabaseFile;
    // These 8192 equal bytes lack the header that opens an SQLite file. The unnamed stream closes
    // at the end of the statement, so they are on disk before Start looks.
    std::ofstream(file, std::ios::binary) << std::string(8192, '\x42');
    // The capture has to exist before Start, which logs the damage while it opens the database.
    testing_support::LogCapture log;
    auto server = Tarsel::App::EmbeddedServer::Start(world.dataFolder(),
                                                     Tarsel::App::EmbeddedServer::NewProvingText());
    ASSERT_TRUE(server);
    EXPECT_TRUE(std::filesystem::exists(folder / "golf-server.sqlite.damaged"));
    EXPECT_TRUE(log.Contains("Embedded services: golf-server: the database " + file.string() +
                             " is damaged"));
    EXPECT_TRUE(log.Contains("it is kept as golf-server.sqlite.damaged"));
    server->Stop();
}

}  // namespace
