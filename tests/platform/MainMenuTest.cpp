/*
 * Checks what the main menu's header displays: the player's nick, the stored club set and the
 * online counts. Header() builds the menu by hand, inactive and with its references filled in,
 * together with a PlayerManager that may or may not hold a valid record. A test must activate the
 * menu itself, after any preference has been stored, because the header reads the preference and
 * record once it is running.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/PlayerManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/MainMenu.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class MainMenuTest : public testing_support::WorldTest {
protected:
    // Without a record the PlayerManager still exists but its data is left untouched, which stands
    // for a player who has not been loaded yet.
    MainMenu& Header(bool withRecord) {
        auto& players = Create("Players").AddComponent<PlayerManager>();
        if (withRecord) {
            PlayerData& record = players.GetPlayerData();
            record.Nick = "Birdie";
            record.Userid = "u42";
            record.SetValid(true);
        }
        engine::SceneObject& object = Create("MainMenu");
        // Must come before AddComponent: on an active object the menu could start while its text
        // and selector pointers are still unset.
        object.SetActive(false);
        auto& header = object.AddComponent<MainMenu>();
        header.txtPlayerNick = &engine::SceneObject::Create("Nick", object.transform())
                                    .AddComponent<engine::RichText>("");
        header.txtPlayersOnline = &engine::SceneObject::Create("Players", object.transform())
                                       .AddComponent<engine::RichText>("");
        header.txtFriendsOnline = &engine::SceneObject::Create("Friends", object.transform())
                                       .AddComponent<engine::RichText>("");
        engine::SceneObject& sets = engine::SceneObject::Create("ClubSets", object.transform());
        header.clubSetSelector = &sets.AddComponent<ObjectSelector>();
        // Six sets give the indices 0 to 5, enough for the highest one expected, 5 for "Marlock".
        for (int i = 0; i < 6; ++i) {
            header.clubSetSelector->objects.emplace_back(
                &engine::SceneObject::Create("Set" + std::to_string(i), sets.transform()));
        }
        // A starting choice that no stored name in the table leads to, so a result of 3 means the
        // header left the selector alone.
        header.clubSetSelector->Select(3);
        return header;
    }
};

// Nothing stored selects set 0, whereas a stored name that isn't recognised, even by the case of
// one letter, keeps the current set. Without a valid record the selection and the nick both stay
// as they were.
TEST_F(MainMenuTest, TheHeaderShowsTheStoredClubSetAndLeavesItForAnUnknownName) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool record;
        int shown;
    };
    const Case cases[] = {
        {nullptr, true, 0},    {"Veltro", true, 1}, {"Marlock", true, 5},
        {"Golden", true, 3},   {"veltro", true, 3},  // names are exact
        {"Quorvel", false, 3},                       // no player record yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // The preferences outlast the objects of a case, so the name stored by the one before has
        // to be removed, above all for cases that store nothing.
        world().prefs().DeleteKey("PreferredClubSet");
        if (c.stored != nullptr) {
            world().prefs().SetString("PreferredClubSet", c.stored);
        }
        MainMenu& header = Header(c.record);
        header.gameObject().SetActive(true);
        Step();
        EXPECT_EQ(header.clubSetSelector->GetSelectedIndex(), c.shown);
        EXPECT_EQ(header.txtPlayerNick->text(), c.record ? "Birdie" : "");
        engine::Destroy(header.gameObject());
        // The manager goes too; otherwise the next case would have two, and the last case, which
        // needs an absent record, could find the earlier valid one.
        engine::Destroy(*engine::SceneObject::Find("Players"));
        Step();
    }
}

TEST_F(MainMenuTest, TheOnlineCountsAreShownInTheirTexts) {
    MainMenu& header = Header(true);
    header.gameObject().SetActive(true);
    // The texts are written within the call, so they are checked without running a frame.
    header.UpdateOnline(120, 3);
    EXPECT_EQ(header.txtPlayersOnline->text(), "Players online 120");
    EXPECT_EQ(header.txtFriendsOnline->text(), "Friends online 3");
    header.SetNick("Eagle");
    EXPECT_EQ(header.txtPlayerNick->text(), "Eagle");
}

}  // namespace
