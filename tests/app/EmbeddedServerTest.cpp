#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "app/EmbeddedServer.h"
#include "engine/core/World.h"

namespace {

TEST(EmbeddedServer, ServesOnALoopbackPortFromTheDataFolder) {
    engine::World world;
    const std::string proving = Tarsel::App::EmbeddedServer::NewProvingText();
    EXPECT_NE(proving, Tarsel::App::EmbeddedServer::NewProvingText());
    EXPECT_NE(proving.find("{0}"), std::string::npos);
    auto server = Tarsel::App::EmbeddedServer::Start(world.dataFolder(), proving);
    ASSERT_TRUE(server);
    EXPECT_GT(server->port(), 0);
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

}  // namespace
