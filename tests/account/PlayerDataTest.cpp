/*
 * Checks the player's record: its JSON form, its stored keys, its currencies, and the clubs it
 * owns and has equipped. PlayerRecordTest works on records made in each test, with the world
 * supplying prefs and log. EquipmentTest uses the fixture's player, because whether a club may be
 * equipped depends on the menu flag, the game's score type and the lie. Its helpers set that state
 * first, and the test then calls the record. The equipped list holds indexes into the items list,
 * so the order of the items in a test decides the numbers it expects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "account/StoreManager.h"
#include "engine/core/Culture.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Record.h"
#include "engine/physics/BoxCollider.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// The set ends up in the item's level2 field, and the tag is left at its default.
Item Club(const std::string& type, const std::string& level, const std::string& set,
          const std::string& model = "") {
    return Item(type, level, set, model);
}

// ---- the record and its JSON ----

class PlayerRecordTest : public testing_support::WorldTest {};

// The valid flag alone is not enough: the record also needs a user id and a nick, and the text
// "unregistered" counts as missing for both.
TEST_F(PlayerRecordTest, ANewRecordIsNotValid) {
    PlayerData record;
    record.SetValid(true);
    EXPECT_FALSE(record.IsValid()) << "no user id, nick \"unregistered\"";
    record.Userid = "OC_1";
    EXPECT_FALSE(record.IsValid());
    record.Nick = "Ana";
    EXPECT_TRUE(record.IsValid());
    record.Userid = "unregistered";
    EXPECT_FALSE(record.HasValidIds());
}

TEST_F(PlayerRecordTest, TheJsonCarriesTheServicesFieldsInOrder) {
    PlayerData record;
    // The pending state is set on purpose: the expected text has no field for it.
    record.SetPending(true);
    const std::string json = engine::ToJsonText(record);
    // Compared as one text, so renaming, adding or reordering a field fails here, as does writing
    // 48.0 as 48.
    EXPECT_EQ(json,
              R"({"Userid":"","Nick":"unregistered","Email":"unregistered","LeftHanded":false,)"
              R"("Bucks":0,"ZelkFees":0,"LastHandicap":48.0,"Handicap":48.0,"Ruvazo":0,)"
              R"("VoiceChatEnabled":true,"Inventory":{"items":[{"type":"Putt","level":"Basic",)"
              R"("level2":"","model":"","tag":""}],"equipped":[0],"cv19promo":0},)"
              R"("LastConnect":"","Rewards":{"tournamentReward":null}})");
}

TEST_F(PlayerRecordTest, AReplyKeepsTheDefaultsOfWhatItLeavesOut) {
    PlayerData record;
    // ReadRecord returns no value on success and an error otherwise; the result goes into the
    // record it is given.
    ASSERT_EQ(PlayerData::ReadRecord(R"({"Userid":"OC_7","Nick":"Bo","Bucks":12})", record),
              std::nullopt);
    EXPECT_EQ(record.Userid, "OC_7");
    EXPECT_EQ(record.Bucks, 12);
    EXPECT_EQ(record.Handicap, 48.0f);
    EXPECT_TRUE(record.VoiceChatEnabled);
    ASSERT_EQ(record.Inventory.items.size(), 1u) << "the new player's putter";
    ASSERT_TRUE(record.Rewards.has_value());
}

TEST_F(PlayerRecordTest, APresentInventoryReplacesTheDefaultWhole) {
    PlayerData record;
    // The inventory is replaced as a unit, not merged field by field. With only "equipped"
    // present, the items list becomes empty and the default putter is gone.
    ASSERT_EQ(PlayerData::ReadRecord(R"({"Inventory":{"equipped":[]}})", record), std::nullopt);
    EXPECT_TRUE(record.Inventory.items.empty()) << "nothing of the default putter survives";
    ASSERT_EQ(
        PlayerData::ReadRecord(R"({"Inventory":{"items":[{"type":"ClassicWood","level":"Drive",)"
                               R"("level2":"Veltro","tag":"x"}],"equipped":[0]}})",
                               record),
        std::nullopt);
    // The reply's tag "x" does not disturb this comparison, because item equality ignores the tag.
    EXPECT_EQ(record.Inventory.items, (std::vector<Item>{Club("ClassicWood", "Drive", "Veltro")}));
}

TEST_F(PlayerRecordTest, ABadReplyChangesNothing) {
    PlayerData record;
    record.Nick = "Kept";
    // The first two replies carry a good nick ahead of the bad value, so a reader that filled in
    // fields as it went would leave "Bo" behind.
    for (const char* bad : {R"({"Nick":"Bo","Bucks":"many"})",
                            R"({"Nick":"Bo","Inventory":{"items":[{"type":3}]}})", "not json"}) {
        EXPECT_NE(PlayerData::ReadRecord(bad, record), std::nullopt) << bad;
        EXPECT_EQ(record.Nick, "Kept") << bad;
    }
}

// There are two degrees of sameness: equality ignores the tag but compares the model, while
// SameClub ignores the model as well.
TEST_F(PlayerRecordTest, ItemsAreEqualWhateverTheirTag) {
    Item tagged = Club("ClassicIron", "Iron7", "Basic");
    tagged.tag = "promo";
    EXPECT_EQ(tagged, Club("ClassicIron", "Iron7", "Basic"));
    EXPECT_NE(Club("Putt", "Pro", ""), Club("Putt", "Pro", "", "Varrowline"));
    EXPECT_TRUE(Club("Putt", "Pro", "").SameClub(Club("Putt", "Pro", "", "Varrowline")));
}

TEST_F(PlayerRecordTest, CurrenciesByName) {
    PlayerData record;
    // The last argument says whether the new balance is stored too. Bucks changes only in the
    // record, Ruvazo also in prefs, and Pay subtracts and stores without being told to: 0 - 3
    // gives -3.
    record.AddCurrency("Bucks", 10, false);
    record.AddCurrency("Ruvazo", -5, true);
    record.Pay("ZelkFees", 3);
    EXPECT_EQ(record.GetCashByCurrency(Currency::Bucks), 10);
    EXPECT_EQ(record.GetCashByCurrency(Currency::Ruvazo), -5) << "no lower bound";
    EXPECT_EQ(record.GetCashByCurrency(Currency::ZelkFees), -3);
    EXPECT_EQ(world().prefs().GetInt("Ruvazo"), -5);
    EXPECT_FALSE(world().prefs().HasKey("Bucks"));
    EXPECT_EQ(world().prefs().GetInt("ZelkFees"), -3);
    // An unknown name is logged in Spanish and otherwise ignored, so the Bucks balance stays at 10
    // and no key called Gold appears, although saving was asked for.
    record.AddCurrency("Gold", 100, true);
    EXPECT_TRUE(log().Contains("No existe el tipo de moneda: Gold"));
    EXPECT_EQ(record.Bucks, 10);
    EXPECT_FALSE(world().prefs().HasKey("Gold"));
}

TEST_F(PlayerRecordTest, BoughtRows) {
    PlayerData record;
    // A Currency row adds its amount to the balance named in its third argument, here 100
    // ZelkFees. It puts nothing in the inventory, which still holds just the default putter.
    StoreManager::StoreItem coins("ZelkFees100", "Currency", "ZelkFees", "", "", 100, 50, 2500, -1);
    record.AddStoreItem(coins, true);
    EXPECT_EQ(record.ZelkFees, 100);
    EXPECT_EQ(record.Inventory.items.size(), 1u);
    // The row is built without a model, and AddStoreItem fills it in on the very object passed.
    // The caller's row is therefore changed by the call.
    StoreManager::StoreItem putter("PuttPro", "Putt", "Pro", "", "", 1, 10, -1, -1);
    record.AddStoreItem(putter, false);
    EXPECT_EQ(putter.model, "Varrowline") << "the row itself carries the model";
    EXPECT_TRUE(record.Inventory.IsOwned(Club("Putt", "Pro", "", "Varrowline")));
    StoreManager::StoreItem driver("VeltroDrive", "ClassicWood", "Drive", "Veltro", "", 1, 5, -1,
                                   -1);
    record.AddStoreItem(driver, false);
    // The second call adds no item but does save, and that stores the preferred set. The default
    // putter, the Pro putter and the driver make the three items.
    record.AddStoreItem(driver, true);
    EXPECT_EQ(record.Inventory.items.size(), 3u) << "the same club twice is one item";
    EXPECT_EQ(world().prefs().GetString("PreferredClubSet"), "Veltro")
        << "saving stores the set of the best driver when none is stored";
}

TEST_F(PlayerRecordTest, SavedKeysAndTheirRemoval) {
    PlayerData record;
    record.Userid = "OC_9";
    record.LeftHanded = true;
    record.Handicap = 12.5f;
    // Yes/no fields are stored as 0 or 1, and the inventory and rewards as JSON text.
    record.SaveToPrefs();
    engine::Prefs& prefs = world().prefs();
    EXPECT_EQ(prefs.GetString("Userid"), "OC_9");
    EXPECT_EQ(prefs.GetInt("LeftHanded"), 1);
    EXPECT_EQ(prefs.GetFloat("Handicap"), 12.5f);
    EXPECT_EQ(prefs.GetInt("VoiceChatEnabled"), 1);
    EXPECT_EQ(prefs.GetString("Inventory"), engine::ToJsonText(record.Inventory));
    EXPECT_EQ(prefs.GetString("Rewards"), R"({"tournamentReward":null})");
    EXPECT_EQ(prefs.GetInt("UpdatePending"), 0);
    EXPECT_FALSE(prefs.HasKey("PreferredClubSet")) << "a new player owns no course driver";

    PlayerData other;
    other.LoadFromPrefsLeftHanded();
    EXPECT_TRUE(other.LeftHanded);

    // Written by hand so that a key missing afterwards was really removed, not just never saved.
    for (const char* key : {"Nick", "Email", "Age", "Gender", "Competition", "memberNumber",
                            "avatarUrl", "PreferredClubSet"}) {
        prefs.SetString(key, "x");
    }
    prefs.SetString("language", "es");
    PlayerData::InvalidatePlayer();
    for (const char* key :
         {"Userid", "Nick", "Email", "Age", "Gender", "LeftHanded", "Ruvazo", "Bucks", "ZelkFees",
          "Handicap", "VoiceChatEnabled", "Inventory", "Competition", "UpdatePending", "Rewards",
          "PreferredClubSet", "memberNumber", "avatarUrl"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
    EXPECT_TRUE(prefs.HasKey("language")) << "only the record's keys go";
}

TEST_F(PlayerRecordTest, RewardsAlwaysExistAfterwards) {
    PlayerData record;
    record.Rewards.reset();
    // The record is passed to itself here: with no rewards to copy, the call must still leave a
    // Rewards object in place.
    record.RewardsData(record);
    ASSERT_TRUE(record.Rewards.has_value());
    PlayerData other;
    other.Rewards = Rewards{std::vector<RewardData>{{7, true}}};
    record.RewardsData(other);
    EXPECT_EQ(record.Rewards, other.Rewards);
}

TEST_F(PlayerRecordTest, TheHandicapWithItsDecimalSmallerOnCommaDevices) {
    struct Case {
        const char* culture;
        float handicap;
        const char* text;
    };
    // There is at most one decimal, and none for a whole number. 12.25 is exact as a float and
    // becomes 12.3, so this half rounds up rather than to the even digit. The decimal mark is a
    // point in both cultures; es-ES, which writes a comma, only gains the size tag after it.
    for (const Case& c :
         {Case{"es-ES", 12.34f, "12.<size=70%>3"}, Case{"en-US", 12.34f, "12.3"},
          Case{"es-ES", 12.0f, "12"}, Case{"en-US", 12.0f, "12"},
          Case{"es-ES", 12.25f, "12.<size=70%>3"}, Case{"es-ES", -2.5f, "-2.<size=70%>5"}}) {
        // The current culture is shared state, so each case sets its own before formatting.
        engine::Culture::SetCurrent(engine::Culture::FromName(c.culture));
        EXPECT_EQ(PlayerData::FormatHandicap(c.handicap), c.text) << c.culture << c.handicap;
    }
}

// ---- club grids and preferred clubs ----

TEST_F(PlayerRecordTest, ClubGridsPutEachOwnedClubInItsCell) {
    PlayerData record;
    record.Inventory.items = {Club("ClassicWood", "Drive", "Veltro"),
                              Club("ClassicWood", "Wood5", "Basic"),
                              Club("ClassicWood", "Wood9", "Basic"),  // no such wood
                              Club("ClassicWood", "Drive", "Gold"),   // no such set
                              Club("ClassicIron", "Iron7", "Basic")};
    // A grid has one row per club level and six columns, one per set, so a cell is row * 6 +
    // column. Drive is row 0 and Veltro column 1, giving 1; Wood5 is row 2 and Basic column 0,
    // giving 12.
    const auto woods = record.GetClubs(ClubType::ClassicWood);
    ASSERT_TRUE(woods.has_value());
    ASSERT_EQ(woods->size(), 18u);
    EXPECT_EQ((*woods)[1], Club("ClassicWood", "Drive", "Veltro"));
    EXPECT_EQ((*woods)[12], Club("ClassicWood", "Wood5", "Basic"));
    int placed = 0;
    for (const auto& cell : *woods) {
        placed += cell.has_value() ? 1 : 0;
    }
    // Five clubs are owned, but the unknown wood, the unknown set and the iron have no cell in
    // this grid.
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(record.GetClubs(ClubType::Wood), woods) << "target-shot woods are course woods";
    EXPECT_EQ(record.GetClubs(ClubType::ClassicPutt)->size(), 6u);
    // A type without a grid gives no value at all, which differs from a grid whose cells are
    // empty.
    EXPECT_EQ(record.GetClubs(static_cast<ClubType>(8)), std::nullopt);

    const auto all = PlayerData::GetAllClubs(ClubType::Iron);
    // Seven iron levels by six sets. GetAllClubs is static and so does not depend on what a player
    // owns. Iron7 is row 4 and Quorvel column 2, which makes cell 26.
    ASSERT_EQ(all->size(), 42u);
    EXPECT_EQ((*all)[4 * 6 + 2], Club("ClassicIron", "Iron7", "Quorvel"));
}

TEST_F(PlayerRecordTest, APreferredClubFromTheSetElseTheLastOfAnotherSet) {
    PlayerData record;
    record.Inventory.items = {Club("ClassicIron", "Iron7", "Basic"),
                              Club("ClassicIron", "Iron7", "Veltro"),
                              Club("ClassicIron", "Iron8", "Orvind")};
    // No Iron7 of the Orvind set is owned, and the Orvind Iron8 has the wrong level. Of the two
    // Iron7s left, the later one wins.
    EXPECT_EQ(record.GetPreferredClub(ClubType::ClassicIron, "Iron7", "Orvind"),
              Club("ClassicIron", "Iron7", "Veltro"));
    EXPECT_EQ(record.GetPreferredClub(ClubType::ClassicIron, "Iron7", "Basic"),
              Club("ClassicIron", "Iron7", "Basic"));
    EXPECT_EQ(record.GetPreferredClub(ClubType::ClassicIron, "Iron9", "Basic"), std::nullopt);
    EXPECT_EQ(record.GetPreferredClub(ClubType::Iron, "Iron7", "Basic"), std::nullopt)
        << "only course types have course clubs";
}

TEST_F(PlayerRecordTest, EquippedClubsAndLevels) {
    PlayerData record;
    record.Inventory.items = {Club("ClassicIron", "Iron7", "Basic"),
                              Club("ClassicIron", "Iron4", "Basic"), Club("Wood", "Pro", "")};
    record.Inventory.equipped = {42, -1, 1, 2};  // impossible indexes are ignored
    // Index 1 is the Iron4 and index 2 the Pro wood; the Iron7 at index 0 is owned but not
    // equipped.
    EXPECT_EQ(record.GetEquippedClub(ClubType::ClassicIron), Club("ClassicIron", "Iron4", "Basic"));
    EXPECT_EQ(record.GetEquippedClub(ClubType::ClassicPitch), std::nullopt);
    const Item iron = Club("ClassicIron", "Iron7", "Basic");
    // This matches the row of Iron7 in the iron grid, which also counts from 0.
    EXPECT_EQ(PlayerData::GetClubLevel(ClubType::ClassicIron, &iron), 4);
    const Item zelk = Club("Wood", "Pro", "");
    EXPECT_EQ(PlayerData::GetClubLevel(ClubType::Wood, &zelk), 3);
    EXPECT_EQ(PlayerData::ZelkToClassic(ClubType::Pitch), ClubType::ClassicPitch);
    EXPECT_EQ(PlayerData::ClubClassicToZelk(ClubType::ClassicPutt), ClubType::Putt);
    // A type that is not a course type comes back unchanged.
    EXPECT_EQ(PlayerData::ClubClassicToZelk(ClubType::Iron), ClubType::Iron);
    EXPECT_TRUE(record.Inventory.IsEquipped(Club("ClassicIron", "Iron4", "Basic")));
    EXPECT_FALSE(record.Inventory.IsEquipped(iron));
}

// ---- equipment in the menu and in a game ----

class EquipmentTest : public golftest::GameFixture {
protected:
    // Puts the fixture into a game of the given type, and can be called again within a test to
    // replace it. The game info stays reachable through game_, so a test can alter it after the
    // start, as the one on the game's club set does.
    void InGame(ScoreType type, GameMode mode = GameMode::Competition) {
        auto game = MakeGame(type, mode);
        game_ = game;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(type);
        gm().gameLogic->Initialize(game);
        gm().mainMenu = false;
        gm().gameMode = mode;
        gm().scoreType = type;
    }
    // Sets the flag and nothing else. A game set up earlier stays in place, so a test can show
    // that the flag alone makes the difference.
    void Menu() { gm().mainMenu = true; }
    // The rig stands on a green (or not).
    void RigOnGreen(bool onGreen) {
        if (onGreen && !green_) {
            engine::SceneObject& surface = Create("Green");
            surface.SetTag("green");
            // On the course surfaces' layer, which the rig looks down at.
            surface.SetLayer(Scenes::CourseLayers::kSurface);
            surface.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(10, 0.2f, 10));
            green_ = &surface;
        }
        // Off the green means 100 units away on both ground axes, well beyond the 10 by 10
        // surface, so the green itself can stay in the world.
        rig().transform().SetPosition(onGreen ? engine::Vector3(0, 1.7f, 0)
                                              : engine::Vector3(100, 1.7f, 100));
    }

    std::shared_ptr<GameInfo> game_;
    // Made on first need and then kept, so repeated calls do not stack up several greens.
    engine::SceneObject* green_ = nullptr;
};

TEST_F(EquipmentTest, WhichClubTypesMayBeEquippedNow) {
    enum class Where {
        Menu,
        TargetShots,
        CourseOffGreen,
        CourseOnGreen,
        RangeHole,
        RangeHoleGreen,
        RangeGreen,
        OpenRange
    };
    struct Case {
        Where where;
        ClubType type;
        bool allowed;
    };
    // In the menu and in target shots, the types tried here pass. On a course green the putters do
    // and the wood does not. On the range, a target hole permits a putter off the green and a
    // pitch on it. Without a hole, the green takes the course putter but no pitch, and open ground
    // takes the iron but no course putter.
    const std::vector<Case> cases{
        {Where::Menu, ClubType::Putt, true},
        {Where::Menu, ClubType::ClassicWood, true},
        {Where::TargetShots, ClubType::Pitch, true},
        {Where::CourseOffGreen, ClubType::ClassicWood, true},
        {Where::CourseOnGreen, ClubType::ClassicWood, false},
        {Where::CourseOnGreen, ClubType::ClassicPutt, true},
        {Where::CourseOnGreen, ClubType::Putt, true},
        {Where::RangeHoleGreen, ClubType::Pitch, true},
        {Where::RangeHole, ClubType::Putt, true},
        {Where::RangeGreen, ClubType::Pitch, false},
        {Where::RangeGreen, ClubType::ClassicPutt, true},
        {Where::OpenRange, ClubType::ClassicPutt, false},
        {Where::OpenRange, ClubType::ClassicIron, true},
    };
    for (const Case& c : cases) {
        switch (c.where) {
            case Where::Menu:
                Menu();
                break;
            case Where::TargetShots:
                InGame(ScoreType::Points);
                break;
            case Where::CourseOffGreen:
            case Where::CourseOnGreen:
                InGame(ScoreType::Classic);
                RigOnGreen(c.where == Where::CourseOnGreen);
                break;
            default:
                InGame(ScoreType::Distance);
                // This is declared without braces, which works because default is the last label.
                // A case added after it would jump over the initialization and not compile.
                const bool hole = c.where == Where::RangeHole || c.where == Where::RangeHoleGreen;
                // The hole and the ball's lie are both set for each range case, since the cases
                // share one world and would otherwise inherit the values of the one before.
                gm().hole = hole ? &Create("TargetHole") : nullptr;
                // On the range the ball's own data says whether it lies on a green, while the
                // course cases move the rig over a surface instead.
                ball().data.atGreen =
                    c.where == Where::RangeHoleGreen || c.where == Where::RangeGreen;
                break;
        }
        EXPECT_EQ(PlayerData::CanEquip(c.type), c.allowed)
            << static_cast<int>(c.where) << " " << engine::EnumName(c.type);
    }
}

TEST_F(EquipmentTest, EquippingKeepsOneClubPerType) {
    Menu();
    PlayerData& record = player();
    record.Inventory.items = {Club("ClassicWood", "Drive", "Basic"),
                              Club("ClassicWood", "Drive", "Veltro"),
                              Club("ClassicIron", "Iron7", "Basic")};
    record.Inventory.equipped = {0, 2};
    // The arguments after the club are save and force. The club is found as item 1 despite its
    // other model; the equipped driver, index 0, is dropped and 1 goes to the end, so {0, 2}
    // becomes {2, 1}.
    record.Equip(Club("ClassicWood", "Drive", "Veltro", "other model"), false, false);
    EXPECT_EQ(record.Inventory.equipped, (std::vector<int>{2, 1}));
    EXPECT_TRUE(log().Contains("Equip 1"));
    record.Equip(Club("ClassicPitch", "PW", "Basic"), true, false);
    EXPECT_EQ(record.Inventory.equipped, (std::vector<int>{2, 1})) << "not owned: nothing";
    EXPECT_FALSE(world().prefs().HasKey("Inventory")) << "and nothing saved";
    record.Unequip(ClubType::ClassicWood, true);
    EXPECT_EQ(record.Inventory.equipped, (std::vector<int>{2}));
    EXPECT_EQ(world().prefs().GetString("Inventory"), engine::ToJsonText(record.Inventory));
}

TEST_F(EquipmentTest, InAGameTheLieDecidesUnlessForced) {
    InGame(ScoreType::Classic);
    RigOnGreen(true);
    PlayerData& record = player();
    record.Inventory.items = {Club("ClassicWood", "Drive", "Basic"),
                              Club("ClassicPutt", "BasicPutt", "Basic")};
    record.Inventory.equipped = {};
    // The refusal concerns the equipped list only: the save that was asked for still takes place,
    // unlike for a club that is not owned.
    record.Equip(Club("ClassicWood", "Drive", "Basic"), true, false);
    EXPECT_TRUE(record.Inventory.equipped.empty()) << "no driver on the green";
    EXPECT_TRUE(world().prefs().HasKey("Inventory")) << "saved although refused";
    record.Equip(Club("ClassicPutt", "BasicPutt", "Basic"), false, false);
    EXPECT_EQ(record.Inventory.equipped, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(rig().ballDistance, 0.3f) << "the putter's stance";
    // Driver and putter are different types, so forcing the driver in leaves the putter equipped
    // and {1} becomes {1, 0}. The stance distance follows the club just equipped.
    record.Equip(Club("ClassicWood", "Drive", "Basic"), false, true);
    EXPECT_EQ(record.Inventory.equipped, (std::vector<int>{1, 0})) << "forced";
    EXPECT_FLOAT_EQ(rig().ballDistance, 0.8f);
    // In this Classic game Putt is taken as ClassicPutt. Equipping the putter again drops its
    // index and adds it at the end, so {1, 0} becomes {0, 1}.
    record.EquipCurrentType(ClubType::Putt, false);
    EXPECT_EQ(record.Inventory.equipped, (std::vector<int>{0, 1}))
        << "the course putter for the round's putter";
}

TEST_F(EquipmentTest, TheBestClubComesFromTheGamesSetDuringAGame) {
    PlayerData& record = player();
    // The three drivers differ only in their set, so level2 tells which set was consulted.
    record.Inventory.items = {Club("ClassicWood", "Drive", "Basic"),
                              Club("ClassicWood", "Drive", "Skellan"),
                              Club("ClassicWood", "Drive", "Marlock")};
    Menu();
    EXPECT_EQ(record.GetBestClub(ClubType::ClassicWood, "Drive")->level2, "Basic")
        << "no stored set: Basic";
    PlayerData::SavePreferredSet("Skellan");
    EXPECT_EQ(record.GetClubSet(), "Skellan");
    InGame(ScoreType::Classic);
    // Chosen to differ from the stored Skellan, so the result shows which of the two sources won.
    game_->clubSet = "Marlock";
    EXPECT_EQ(record.GetBestClub(ClubType::ClassicWood, "Drive")->level2, "Marlock");
    Menu();
    EXPECT_EQ(record.GetBestClub(ClubType::ClassicWood, "Drive")->level2, "Skellan")
        << "the game's set counts only outside the menu";
    EXPECT_TRUE(PlayerInventory::IsEquippedSet("Skellan"));
    PlayerData::InvalidatePlayer();
    // GetBestClub falls back to Basic when no set is stored, but IsEquippedSet makes no such
    // assumption.
    EXPECT_FALSE(PlayerInventory::IsEquippedSet("Basic")) << "no stored set: none is equipped";
}

}  // namespace
