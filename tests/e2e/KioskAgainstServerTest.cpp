#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "account/VersionCheck.h"
#include "competition/TournamentEventShowPanel.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "social/EventShowDB.h"
#include "social/EventShowManager.h"
#include "social/EventShowMenus.h"
#include "tests/e2e/ServerGameFixture.h"

namespace e2e {
namespace {

using namespace Tarsel;

constexpr const char* kSearchLine = "Search for players on device ";

// A trade-show headset: the game's kiosk screens over the stand-in services, whose desk assigns
// the fixture's registered player to the headset's device.
class KioskAgainstServer : public ServerGameFixture {
protected:
    void SetUp() override {
        ServerGameFixture::SetUp();
        // The registered player the stand assigns, and the headset's platform user once he
        // stands at it.
        Login();
        // The game's own kiosk and its screens, switched to a trade-show headset.
        kiosk_ = gm().GetComponent<EventShowManager>();
        ASSERT_NE(kiosk_, nullptr);
        kiosk_->isEventShow = true;
    }

    // Another headset takes `device`; the kiosk's releases are sent without waiting, so a
    // refused number is asked for again a few times.
    void HeldElsewhere(int device) {
        std::optional<int> answer;
        for (int attempt = 0; attempt < 20 && answer != device; ++attempt) {
            answer.reset();
            EventShowDB::LinkDevice(device, [&](const Response&, int a) { answer = a; });
            ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }, 2000));
        }
        ASSERT_EQ(answer, device);
    }

    bool Linked(int device) {
        return RunUntil([&] { return kiosk_->CurrentDevice() == device && kiosk_->Searching(); },
                        2000);
    }

    int Searches(int device) { return log().Count(kSearchLine + std::to_string(device)); }

    // Frames of the injected clock for `seconds`.
    void Wait(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    EventShowManager* kiosk_ = nullptr;
};

TEST_F(KioskAgainstServer, StoredDeviceIsLinkedAtStartAndSearchedEveryFiveSeconds) {
    world().prefs().SetInt(EventShowManager::kDeviceKey, 7);
    kiosk_->currentEvent = CurrentEvent::SouthAfrica;
    kiosk_->Configure();
    EXPECT_EQ(kiosk_->txtEvent->text(), "South Africa 2022");
    ASSERT_TRUE(Linked(7));
    EXPECT_TRUE(log().Contains("Searching for players on device 7"));
    EXPECT_EQ(kiosk_->deviceMenu->deviceSlider->value(), 7.0f);
    // The first ask goes out at once, then one every 5 s.
    EXPECT_EQ(Searches(7), 1);
    log().Clear();
    Wait(4.9f);
    EXPECT_EQ(Searches(7), 0);
    Wait(0.2f);
    EXPECT_EQ(Searches(7), 1);
    Wait(5.0f);
    EXPECT_EQ(Searches(7), 2);
}

TEST_F(KioskAgainstServer, DeviceInUseIsRefusedAndThePreviousOneKept) {
    world().prefs().SetInt(EventShowManager::kDeviceKey, 3);
    kiosk_->Configure();
    ASSERT_TRUE(Linked(3));
    HeldElsewhere(8);
    DeviceMenu& menu = *kiosk_->deviceMenu;
    menu.deviceSlider->SetValue(8.0f);
    menu.LinkDevice();
    ASSERT_TRUE(RunUntil([&] { return !menu.txtMessage->text().empty(); }, 2000));
    EXPECT_EQ(menu.txtMessage->text(), "Device 8 is already in use. Select another ID");
    EXPECT_EQ(menu.deviceSlider->value(), 3.0f);
    EXPECT_EQ(menu.txtSliderValue->text(), "3");
    EXPECT_EQ(kiosk_->CurrentDevice(), 3);
    EXPECT_EQ(world().prefs().GetInt(EventShowManager::kDeviceKey), 3);

    // A free number is taken and the previous one released for other headsets.
    menu.deviceSlider->SetValue(4.0f);
    menu.LinkDevice();
    ASSERT_TRUE(Linked(4));
    EXPECT_EQ(world().prefs().GetInt(EventShowManager::kDeviceKey), 4);
    HeldElsewhere(3);
}

TEST_F(KioskAgainstServer, StoredDeviceTheServiceStillHoldsIsKept) {
    // The headset went away without releasing its number; on its return the service calls the
    // number in use, and the headset keeps it.
    HeldElsewhere(9);
    world().prefs().SetInt(EventShowManager::kDeviceKey, 9);
    kiosk_->Configure();
    ASSERT_TRUE(Linked(9));
    EXPECT_TRUE(kiosk_->deviceMenu->txtMessage->text().empty());
}

TEST_F(KioskAgainstServer, AssignedPlayerIsLoggedInAndOfferedTheEventTournament) {
    world().prefs().SetInt(EventShowManager::kDeviceKey, 5);
    kiosk_->Configure();
    ASSERT_TRUE(Linked(5));
    server_->AssignEventPlayer(5, player().Userid);
    MenuBase& eventMenu = *kiosk_->eventShowMenu;
    ASSERT_TRUE(RunUntil([&] { return eventMenu.gameObject().activeSelf(); }, 1000));
    EXPECT_TRUE(log().Contains("Player found: " + player().Userid));
    EXPECT_EQ(kiosk_->txtWelcome->text(),
              "Welcome, <color=#2A7CA1>" + player().Userid + "</color>");
    EXPECT_EQ(world().prefs().GetString("Userid"), player().Userid);
    EXPECT_FALSE(kiosk_->Searching());
    // The driving-range event's tournament is the seeded long-drive one.
    TournamentEventShowPanel& panel = *kiosk_->eventShowMenu->panel;
    ASSERT_TRUE(RunUntil([&] { return panel.row.id != 0; }, 2000));
    EXPECT_EQ(panel.row.scoreType, "Distance");
    EXPECT_EQ(panel.row.course, "ForestDR");
    EXPECT_TRUE(panel.PlayEnabled());
}

TEST_F(KioskAgainstServer, TheEventPanelsPlayButtonStartsTheEventTournamentsGame) {
    world().prefs().SetInt(EventShowManager::kDeviceKey, 5);
    kiosk_->Configure();
    ASSERT_TRUE(Linked(5));
    server_->AssignEventPlayer(5, player().Userid);
    TournamentEventShowPanel& panel = *kiosk_->eventShowMenu->panel;
    ASSERT_TRUE(RunUntil([&] { return panel.row.id != 0 && panel.PlayEnabled(); }, 2000));
    log().Clear();
    panel.btnPlay->Click();
    ASSERT_TRUE(RunUntil([&] { return log().Contains("GoPlay"); }, 2000));
    const GameInfo* game = gm().GetGameInfo();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->tournamentId, panel.row.id);
    EXPECT_EQ(game->gameMode, GameMode::Tournament);
    EXPECT_EQ(game->scoreType, ScoreType::Distance);
    EXPECT_EQ(game->scene, "ForestDR");
    EXPECT_EQ(game->maxShots, panel.row.shots);
    EXPECT_EQ(game->tournamentFee, panel.row.zelkFees);
}

TEST_F(KioskAgainstServer, EventTournamentFollowsTheEvent) {
    struct Case {
        CurrentEvent event;
        std::string type;
        std::string course;
    };
    const Case cases[] = {{CurrentEvent::SouthAfrica, "Distance", "ForestDR"},
                          {CurrentEvent::Dubai, "Distance", "DubaiClassic17"}};
    for (const Case& c : cases) {
        kiosk_->currentEvent = c.event;
        const auto [type, course] = kiosk_->eventShowMenu->PrepareFilter();
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(course, c.course);
    }
    kiosk_->currentEvent = CurrentEvent::Dubai;
    kiosk_->Configure();
    EXPECT_EQ(kiosk_->txtEvent->text(), "Dubai 2022");
    // No tournament is seeded on that course: the panel stays empty.
    kiosk_->eventShowMenu->GetTournament("Distance", "DubaiClassic17");
    ASSERT_TRUE(
        RunUntil([&] { return log().Contains("There are no tournaments for this event"); }, 2000));
    EXPECT_EQ(kiosk_->eventShowMenu->panel->row.id, 0);
}

TEST_F(KioskAgainstServer, ReturnToMenuLogsOutAndSearchesAgainAfterFifteenSeconds) {
    world().prefs().SetInt(EventShowManager::kDeviceKey, 6);
    // The gate of the run's first menu start sets a trade-show headset's kiosk up (once a run:
    // the return to the menu below does not again).
    VersionCheck::instance()->Check();
    ASSERT_TRUE(Linked(6));
    server_->AssignEventPlayer(6, player().Userid);
    ASSERT_TRUE(RunUntil([&] { return !kiosk_->Searching(); }, 1000));
    // The visitor plays once his login is answered and his session has begun.
    ASSERT_TRUE(
        RunUntil([&] { return kiosk_->eventShowMenu->gameObject().activeInHierarchy(); }, 2000));
    // The game's end on the driving range frees the device for the next visitor. The services
    // write the release in their own time and answer reads of the assignment meanwhile: the
    // stand reads it, one read at a time, until it is free, within the frames of one reply.
    kiosk_->UnlinkPlayer();
    std::optional<std::string> assigned;
    bool reading = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (assigned == "") {
                return true;
            }
            if (!reading) {
                reading = true;
                assigned.reset();
                EventShowDB::WaitForPlayer(6, [&](const Response&, const std::string& u) {
                    assigned = u;
                    reading = false;
                });
            }
            return false;
        },
        2000));
    EXPECT_FALSE(reading);

    log().Clear();
    gm().GoMainMenu();
    EXPECT_EQ(kiosk_->txtWelcome->text(), "Welcome");
    EXPECT_TRUE(kiosk_->Searching());
    Wait(14.9f);
    EXPECT_EQ(Searches(6), 0);
    Wait(0.2f);
    EXPECT_EQ(Searches(6), 1);
    Wait(5.0f);
    EXPECT_EQ(Searches(6), 2);
}

TEST_F(KioskAgainstServer, SwitchDeviceReleasesTheNumberAndOpensTheDeviceChoice) {
    world().prefs().SetInt(EventShowManager::kDeviceKey, 2);
    kiosk_->Configure();
    ASSERT_TRUE(Linked(2));
    kiosk_->SwitchDevice();
    EXPECT_EQ(kiosk_->CurrentDevice(), 0);
    EXPECT_FALSE(kiosk_->Searching());
    EXPECT_EQ(world().prefs().GetInt(EventShowManager::kDeviceKey), 0);
    EXPECT_EQ(kiosk_->txtDeviceValue->text(), "");
    EXPECT_EQ(kiosk_->txtWelcome->text(), "Welcome");
    EXPECT_TRUE(kiosk_->deviceMenu->gameObject().activeSelf());
    Step(5);
    HeldElsewhere(2);
}

}  // namespace
}  // namespace e2e
