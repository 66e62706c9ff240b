#pragma once

#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/GolfAchievements.h"
#include "engine/core/SceneObject.h"
#include "scenes/AchievementParts.h"
#include "tests/support/WorldTest.h"

namespace competitiontest {

// A world with the player, the store and the game's achievements with their pop-up and screen
// as the GameLogic scene builds them; the local player is "OC-1".
class AchievementsWorld : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::SceneObject& managers = Create("Managers");
        players_ = &managers.AddComponent<Tarsel::PlayerManager>();
        managers.AddComponent<Tarsel::StoreManager>();
        achievements_ = &managers.AddComponent<Tarsel::GolfAchievements>();
        Tarsel::Scenes::BuildAchievements(scene(), *achievements_);
        players_->GetPlayerData().Userid = "OC-1";
        Step();
    }

    Tarsel::PlayerManager* players_ = nullptr;
    Tarsel::GolfAchievements* achievements_ = nullptr;
};

}  // namespace competitiontest
