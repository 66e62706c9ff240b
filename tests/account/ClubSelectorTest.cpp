/*
 * Tests how choosing a club changes the rest of the round: the model shown in the hand, the values
 * of the swinging Club, the round's club type and the look of the ball. The central call is
 * SelectClub, given an Item of type, level and set; the results are read from the nested
 * selectors, the Club and the ball's MaterialSelector. Turn order matters, because the selector
 * changes the ball's look only on the turn of its own rig. The last tests cover the inventory's
 * choice of a club and the swap between ball models.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/BallSelector.h"
#include "account/ClubSelector.h"
#include "account/InventoryPanel.h"
#include "account/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "platform/DontShowAgainButton.h"
#include "platform/MaterialSelector.h"
#include "platform/ObjectSelector.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/ClubAssembly.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The local rig's club hand as the game's scene builds it, in the fixture's round.
class ClubSelectorTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        golftest::GameFixture::SetUp();
        engine::SceneObject& hand = Create("RightHandAnchor");
        selector = &Scenes::BuildClubHand(hand.transform(), ClubId::Drive);
        selector->isLocalPlayerClub = true;
        engine::SceneObject& help = Create("HelpSelectClub");
        selector->helpSelectClub = &help.AddComponent<DontShowAgainButton>();
        gm().clubSelector = selector;
        // The played ball's own look: plain or with the aiming line.
        look = ball().gameObject().GetComponent<MaterialSelector>();
        ASSERT_NE(look, nullptr);
        Step(2);
    }

    // The type's number is the index, so clubTypes has to keep the order of ClubType.
    engine::SceneObject& Holder(ClubType type) {
        return *selector->clubTypes[static_cast<std::size_t>(type)];
    }
    ObjectSelector& Levels(ClubType type) { return *Holder(type).GetComponent<ObjectSelector>(); }
    // The set models' selector of the level shown.
    ObjectSelector& Sets(ClubType type) {
        // Two selectors are nested: the holder's picks the level, and the one on the first child
        // of that level picks the set. A level must therefore be selected before this is called.
        engine::SceneObject& level = *Levels(type).GetSelected();
        return *level.transform().GetChild(0)->gameObject().GetComponent<ObjectSelector>();
    }

    ClubSelector* selector = nullptr;
    MaterialSelector* look = nullptr;
};

TEST_F(ClubSelectorTest, ACourseClubShowsItsLevelAndSetAndTheClubTakesItsValues) {
    // Cleared first, so that the check further down proves SelectClub sets it.
    selector->clubSelected = false;
    selector->SelectClub(Item("ClassicIron", "Iron7", "Quorvel", ""), true, true);
    // Exactly one of the eight holders may be active, the one of the item's type.
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(selector->clubTypes[static_cast<std::size_t>(t)]->activeSelf(),
                  t == static_cast<int>(ClubType::ClassicIron))
            << t;
    }
    // Level and set names become positions: "Iron7" is level 4 and "Quorvel" is set 2.
    EXPECT_EQ(Levels(ClubType::ClassicIron).GetSelectedIndex(), 4);
    EXPECT_EQ(Sets(ClubType::ClassicIron).GetSelectedIndex(), 2);
    EXPECT_EQ(selector->clubType, ClubType::ClassicIron);
    EXPECT_EQ(selector->clubLevel, 4);
    // The selector keeps ClassicIron while the round gets the plain Iron; ClassicPutt becomes Putt
    // in the same way below.
    EXPECT_EQ(gm().clubType, ClubType::Iron);
    EXPECT_TRUE(selector->clubSelected);
    EXPECT_FALSE(selector->helpSelectClub->gameObject().activeSelf());
    ASSERT_TRUE(selector->GetSelectedItem().has_value());
    EXPECT_EQ(selector->GetSelectedItem()->level2, "Quorvel");
    Club& club = *selector->GetSelectedClub();
    EXPECT_EQ(club.clubId, ClubId::Iron7);
    EXPECT_FLOAT_EQ(club.angle, ClubModelTable::Of(ClubId::Iron7).angle);
    EXPECT_FALSE(club.puttMode);

    // Without a set the level and set shown stay as they were; the club still changes.
    selector->SelectClub(Item("ClassicIron", "Iron3", "", ""), false, true);
    EXPECT_EQ(Levels(ClubType::ClassicIron).GetSelectedIndex(), 4);
    EXPECT_EQ(Sets(ClubType::ClassicIron).GetSelectedIndex(), 2);
    EXPECT_EQ(club.clubId, ClubId::Iron3);

    selector->SelectClub(Item("ClassicPutt", "BasicPutt", "Basic", ""), false, true);
    EXPECT_EQ(gm().clubType, ClubType::Putt);
    EXPECT_EQ(club.clubId, ClubId::Putt);
    EXPECT_TRUE(club.puttMode);
    // A target-shot club swings as the club that stands for its type.
    selector->SelectClub(Item("Pitch", "Pro", "", ""), false, true);
    EXPECT_EQ(club.clubId, ClubId::PitchWedge);
    EXPECT_EQ(gm().clubType, ClubType::Pitch);

    // A failed lookup keeps the previous type, Pitch, and leaves a log entry.
    selector->SelectClub(Item("Sword", "Pro", "", ""), false, true);
    EXPECT_EQ(selector->clubType, ClubType::Pitch) << "an unknown type selects nothing";
    EXPECT_TRUE(log().Contains("'Sword' is not a club type"));
}

TEST_F(ClubSelectorTest, TheAlignmentLinePuttersGiveTheBallItsLookOnTheTurnOfTheirRig) {
    struct Case {
        Item item;
        bool line;
    };
    // Both parts count: the Veltro and Quorvel putters have the line, while a Skellan putter and a
    // Veltro wood leave the ball at look 0.
    for (const Case& c : {Case{Item("ClassicPutt", "BasicPutt", "Veltro", ""), true},
                          Case{Item("Putt", "Pro", "Quorvel", ""), true},
                          Case{Item("ClassicPutt", "BasicPutt", "Skellan", ""), false},
                          Case{Item("ClassicWood", "Drive", "Veltro", ""), false}}) {
        selector->SelectClub(c.item, false, true);
        EXPECT_EQ(selector->IsVarrowline(), c.line) << c.item.type << " " << c.item.level2;
        EXPECT_EQ(look->GetSelectedIndex(), c.line ? 1 : 0) << c.item.level2;
    }
    // Another player's turn: the local rig leaves the ball alone.
    turns().SetLocalPlayerTurn(0);
    // The loop ended on a club without the line, so the ball is at look 0; a line putter chosen
    // during player 1's turn must not alter that.
    turns().SetCurrentPlayerTurn(1);
    selector->SelectClub(Item("ClassicPutt", "BasicPutt", "Veltro", ""), false, true);
    EXPECT_EQ(look->GetSelectedIndex(), 0);
    selector->UpdateBall(false);
    EXPECT_EQ(look->GetSelectedIndex(), 0) << "the rig in turn has no club selector";
    // With the turn back, UpdateBall alone applies the putter chosen earlier; no new SelectClub is
    // needed.
    turns().SetCurrentPlayerTurn(0);
    selector->UpdateBall(false);
    EXPECT_EQ(look->GetSelectedIndex(), 1);
}

// With an alignment-line putter the ball's printed line lies across the line to the hole,
// wherever the ball lies, and placing the ball keeps it so; any other club leaves the ball's
// placing turn of a quarter about its own z axis.
TEST_F(ClubSelectorTest, TheAlignmentLineLiesAcrossTheLineToTheHole) {
    // The game is started first so that there is a current hole to measure from.
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    engine::Transform* hole = gm().GetCurrentHole();
    ASSERT_NE(hole, nullptr);
    using engine::Vector3;
    struct Case {
        Vector3 fromHole;  // where the ball lies
        Vector3 forward;   // the ball's forward axis then
    };
    // The expected forward is the flat direction to the hole turned a quarter about the vertical:
    // for (dx, dz) it is (dz, -dx). From (3, 0.5, 3) the hole lies towards (-3, -3), which gives
    // (-3, 3), or (-0.707, 0.707) at length 1; the height of 0.5 drops out.
    const Case cases[] = {
        {Vector3(0.0f, 0.0f, -10.0f), Vector3(1.0f, 0.0f, 0.0f)},  // the hole straight ahead
        {Vector3(-10.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f)},
        {Vector3(3.0f, 0.5f, 3.0f), Vector3(-0.70710678f, 0.0f, 0.70710678f)},
    };
    selector->SelectClub(Item("ClassicPutt", "BasicPutt", "Veltro", ""), false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromHole.x);
        // The ball is moved with the putter already in hand, so the turn has to come from
        // OnPlaceBall.
        ball().transform().SetPosition(hole->position() + c.fromHole);
        ball().OnPlaceBall();
        const Vector3 forward = ball().transform().forward();
        EXPECT_NEAR(forward.x, c.forward.x, 1e-4f);
        EXPECT_NEAR(forward.y, c.forward.y, 1e-4f);
        EXPECT_NEAR(forward.z, c.forward.z, 1e-4f);
        // Up still points straight up, so the ball has turned about the vertical only.
        EXPECT_NEAR(ball().transform().up().y, 1.0f, 1e-4f);
    }
    selector->SelectClub(Item("ClassicPutt", "BasicPutt", "Skellan", ""), false, true);
    ball().OnPlaceBall();
    // A quarter turn about z carries the ball's right axis to the vertical, hence a y of 1.
    EXPECT_NEAR(ball().transform().right().y, 1.0f, 1e-4f) << "the quarter turn of a placing";
}

TEST_F(ClubSelectorTest, WithoutAnEquippedClubOfTheRoundsTypeLevelZeroIsShownWithNoItem) {
    // The new player has no iron equipped, so the holder is still shown, at level 0, but with no
    // item behind it.
    gm().clubType = ClubType::Iron;
    selector->UpdateClub();
    EXPECT_TRUE(log().Contains("No hay palo en el inventario para este modo"));
    EXPECT_TRUE(Holder(ClubType::Iron).activeSelf());
    EXPECT_EQ(selector->clubLevel, 0);
    EXPECT_FALSE(selector->GetSelectedItem().has_value());
    // The new player's putter is equipped.
    gm().clubType = ClubType::Putt;
    selector->UpdateClub();
    ASSERT_TRUE(selector->GetSelectedItem().has_value());
    EXPECT_EQ(selector->GetSelectedItem()->type, "Putt");
    EXPECT_EQ(selector->GetSelectedClub()->clubId, ClubId::Putt);
}

TEST_F(ClubSelectorTest, ForcingTheBestClubEquipsTheDefaultLevelOfTheFamily) {
    InventoryPanel& panel = Create("InventoryPanel").AddComponent<InventoryPanel>();
    // Added straight to the list, the clubs are owned but not equipped, and two pitch levels leave
    // a real choice.
    for (const char* level : {"PW", "SW"}) {
        player().Inventory.items.emplace_back("ClassicPitch", level, "Basic", "");
    }
    player().Inventory.items.emplace_back("ClassicWood", "Drive", "Basic", "");
    // The panel expects the family without "Classic": "ClassicWood" equips nothing, while "Pitch"
    // equips a ClassicPitch. Of the two pitch clubs PW is taken, though SW was added after it.
    panel.ForceBestClub("ClassicWood");
    EXPECT_FALSE(player().GetEquippedClub(ClubType::ClassicWood).has_value());
    panel.ForceBestClub("Pitch");
    ASSERT_TRUE(player().GetEquippedClub(ClubType::ClassicPitch).has_value());
    EXPECT_EQ(player().GetEquippedClub(ClubType::ClassicPitch)->level, "PW");
    panel.ForceBestClub("");
    ASSERT_TRUE(player().GetEquippedClub(ClubType::ClassicWood).has_value());
    EXPECT_EQ(player().GetEquippedClub(ClubType::ClassicWood)->level, "Drive");
}

TEST_F(ClubSelectorTest, TheBallSelectorHandsTheShownBallsStateToTheModelOfTheClubType) {
    engine::SceneObject& root = Create("Balls");
    auto& balls = root.AddComponent<BallSelector>();
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& object =
            engine::SceneObject::Create("Ball" + std::to_string(i), root.transform());
        auto& model = object.AddComponent<BallState>();
        auto& models = object.AddComponent<MaterialSelector>();
        // Two materials, so that look 1, the aiming line, can be selected as well as 0.
        models.objects = {std::make_shared<engine::Material>(),
                          std::make_shared<engine::Material>()};
        object.SetActive(i == 0);
        balls.objects.emplace_back(&model);
    }
    Step(1);
    // A place away from the other balls, so that finding it on ball 3 proves the position was
    // handed over.
    balls.objects[0]->transform().SetPosition(engine::Vector3(2.0f, 0.0f, 40.0f));
    gm().clubType = ClubType::Pitch;
    selector->SelectClub(Item("ClassicPitch", "PW", "Basic", ""), false, true);
    // SelectClub writes this field too, so it is set once more before UpdateBall, which is to
    // choose ball 3 for Pitch.
    gm().clubType = ClubType::Pitch;
    balls.UpdateBall();
    BallState& pitch = *balls.objects[3];
    EXPECT_EQ(balls.GetSelectedIndex(), 3);
    EXPECT_TRUE(pitch.gameObject().activeSelf());
    EXPECT_FALSE(balls.objects[0]->gameObject().activeSelf());
    EXPECT_EQ(pitch.transform().position(), engine::Vector3(2.0f, 0.0f, 40.0f));
    EXPECT_EQ(pitch.GetComponent<MaterialSelector>()->GetSelectedIndex(), 0);

    // The alignment-line putter gives the putting ball its look; a hidden ball stays hidden.
    pitch.gameObject().SetActive(false);
    // SelectClub also moves the round to Putt, which is why ball 4 is expected with no club type
    // set by hand.
    selector->SelectClub(Item("ClassicPutt", "BasicPutt", "Quorvel", ""), false, true);
    balls.UpdateBall();
    BallState& putt = *balls.objects[4];
    EXPECT_EQ(balls.GetSelectedIndex(), 4);
    EXPECT_FALSE(putt.gameObject().activeSelf());
    EXPECT_EQ(putt.GetComponent<MaterialSelector>()->GetSelectedIndex(), 1);

    // The same ball again changes nothing; none hides them all.
    putt.gameObject().SetActive(true);
    // Ball 4 is already the selected one, so the call leaves the active flag as it was set just
    // before.
    balls.UpdateBall();
    EXPECT_TRUE(putt.gameObject().activeSelf());
    balls.SelectNone();
    for (const auto& ball : balls.objects) {
        EXPECT_FALSE(ball->gameObject().activeSelf());
    }
}

}  // namespace
