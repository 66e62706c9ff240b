#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "app/EmbeddedServer.h"
#include "core/GameConfig.h"
#include "core/Response.h"
#include "core/Services.h"
#include "engine/core/SceneObject.h"
#include "platform/SettingsDummy.h"
#include "platform/User.h"
#include "platform/UserDummy.h"
#include "tests/support/GameFixture.h"

namespace e2e {

// The game's "GameLogic" talking to the embedded stand-in services, which keep their data in the
// test's own folder.
class ServerGameFixture : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const std::string proving = Tarsel::App::EmbeddedServer::NewProvingText();
        proving_ = proving;
        server_ = Tarsel::App::EmbeddedServer::Start(world().dataFolder() / "services", proving);
        Tarsel::GameConfig config;
        config.SetServiceRoot(server_->baseUrl());
        config.auxServicesRoot = server_->auxRoot();
        config.translationsRoot = server_->translationRoot();
        config.provingText = proving;
        Tarsel::Services::instance()->Configure(config);
    }
    void TearDown() override {
        GameFixture::TearDown();
        server_->Stop();
    }

    // The game's login against the services, with the platform's stand-in user.
    void Login() {
        auto& settings = Create("Platform").AddComponent<Tarsel::SettingsDummy>();
        settings.UserId = player().Userid;
        settings.DisplayName = player().Nick;
        Tarsel::Platform::User::SetImpl(std::make_unique<Tarsel::Platform::UserDummy>());
        std::optional<int> code;
        Tarsel::PlayerManager::instance()->Initialize(
            [&](int c, const Tarsel::Response*) { code = c; });
        ASSERT_TRUE(RunUntil([&] { return code.has_value(); }, 2000));
        ASSERT_EQ(*code, 0);
    }

    // The key text the stand-in was started with, for a second device's services.
    const std::string& proving() const { return proving_; }

    std::unique_ptr<golfserver::GolfServer> server_;
    std::string proving_;
};

}  // namespace e2e
