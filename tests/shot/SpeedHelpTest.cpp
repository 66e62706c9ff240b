/*
 * Checks the speed help: a percentage for each club, kept as a JSON record in the preferences,
 * edited through a panel and applied by the club to its measured head speed. The fixture builds
 * the panel under a physics manager and ties it to the rig's club, so the tests can follow a
 * percentage from the stored text to the delivered speed. The record is created or read when a
 * percentage is first asked for, which is why several tests look at the stored text before and
 * after a question.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/ShotRig.h"
#include "platform/NumberInput.h"
#include "round/GolfManager.h"
#include "scenes/ClubAssembly.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubSpeedBoost.h"
#include "shot/LaunchMath.h"
#include "shot/PhysicsManager.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// Compared character by character with the stored text, so the field order and the missing spaces
// count. It holds fourteen percentages, the last of them the putter's 100.
const std::string kDefaultRecord =
    R"({"realSpeed":false,"boosts":[160,160,160,160,160,160,160,160,160,160,160,160,160,100]})";

// The range's club in the rig's hand, the physics manager holding the game's speed-help panel.
class SpeedHelpTest : public testing_support::WorldTest {
protected:
    SpeedHelpTest() {
        engine::SceneObject& physicsObject = Create("Physics");
        physics = &physicsObject.AddComponent<PhysicsManager>();
        physics->defaultPhysicsVersion = 1;
        boost = &Scenes::BuildSpeedHelpPanel(physicsObject);
        physics->clubSpeedBoost = boost;
        selector = &Create("Clubs").AddComponent<ClubSelector>();
        selector->club = rig.club;
        // No club chosen yet: the panel asks nothing before the first question.
        selector->clubSelected = false;
        // The panel, the club and the selector are connected before Initialize, so the manager
        // finds them in place when it sets up.
        rig.gm->clubSelector = selector;
        physics->Initialize();
    }
    // The fallback is text no record can equal, so a missing preference can be told from a stored
    // one.
    std::string Stored() { return world().prefs().GetString("ClubSpeedBoost", "<none>"); }

    golftest::ShotRig rig;
    PhysicsManager* physics = nullptr;
    ClubSpeedBoost* boost = nullptr;
    ClubSelector* selector = nullptr;
};

TEST_F(SpeedHelpTest, TheFirstQuestionCreatesAndStoresTheDefaultRecord) {
    EXPECT_EQ(Stored(), "<none>");
    // The question itself writes the record: the preference is absent on the line before and holds
    // the full default on the line after.
    EXPECT_EQ(boost->GetClubSpeedBoost(static_cast<int>(ClubId::Drive)), 160);
    EXPECT_EQ(Stored(), kDefaultRecord);
    EXPECT_EQ(boost->GetClubSpeedBoost(static_cast<int>(ClubId::Putt)), 100);
    // No such club: no help.
    EXPECT_EQ(boost->GetClubSpeedBoost(14), 100);
    EXPECT_EQ(boost->GetClubSpeedBoost(-1), 100);
}

TEST_F(SpeedHelpTest, ADamagedOrOutOfRangeRecordIsLoggedAndReplacedWhole) {
    const std::string thirteen = "[100,100,100,100,100,100,100,100,100,100,100,100,100]";
    const std::string fourteen = "[100,100,100,100,100,100,100,100,100,100,100,100,100,100]";
    // In order: no JSON, not an object, no realSpeed, realSpeed not a boolean, thirteen
    // percentages, one too high, one negative and one that isn't whole. The sound entries say 100
    // or real speed, so anything kept from them would answer 100 for the driver and not the
    // default 160.
    const std::vector<std::string> damaged = {
        "not json",
        "[]",
        R"({"boosts":)" + fourteen + "}",
        R"({"realSpeed":1,"boosts":)" + fourteen + "}",
        R"({"realSpeed":true,"boosts":)" + thirteen + "}",
        R"({"realSpeed":true,"boosts":[100,100,100,100,100,100,100,100,100,100,100,100,100,500]})",
        R"({"realSpeed":true,"boosts":[-5,100,100,100,100,100,100,100,100,100,100,100,100,100]})",
        R"({"realSpeed":true,"boosts":[99.5,100,100,100,100,100,100,100,100,100,100,100,100,100]})"};
    for (const std::string& text : damaged) {
        world().prefs().SetString("ClubSpeedBoost", text);
        // Dropping the loaded record forces the next question to read the preference again.
        // Clearing the log makes the count of one error belong to this text.
        boost->data.reset();
        log().Clear();
        // Nothing of the damaged record counts: not its real-speed choice, not its percentages.
        EXPECT_EQ(boost->GetClubSpeedBoost(static_cast<int>(ClubId::Drive)), 160) << text;
        EXPECT_EQ(log().errors().size(), 1u) << text;
    }
}

TEST_F(SpeedHelpTest, RealSpeedAnswers100ForEveryClubAndRestoringBringsThePercentagesBack) {
    // The 130 is set first because real speed must hide the percentages without erasing them.
    // After restoring, the driver has its 130 again and the untouched 7-iron its 160.
    boost->SetValueForClub(*rig.club, 130);
    boost->OnSetRealSpeedClicked();
    EXPECT_EQ(boost->GetClubSpeedBoost(static_cast<int>(ClubId::Drive)), 100);
    EXPECT_EQ(boost->GetClubSpeedBoost(static_cast<int>(ClubId::Iron7)), 100);
    EXPECT_NE(Stored().find(R"("realSpeed":true)"), std::string::npos);
    boost->OnRestoreBoostClicked();
    EXPECT_EQ(boost->GetClubSpeedBoost(static_cast<int>(ClubId::Drive)), 130);
    EXPECT_EQ(boost->GetClubSpeedBoost(static_cast<int>(ClubId::Iron7)), 160);
}

TEST_F(SpeedHelpTest, AChosenPercentageIsStoredAndReadBackByAnotherPanel) {
    // The number field writes for the club in hand, so a club has to be selected and the panel
    // shown before the value is entered.
    selector->clubSelected = true;
    physics->SetPhysicsVersion(1);
    boost->numberInput->SetValue(120.0f, true, false);
    // This second panel has loaded nothing of its own, so its 120 has to come through the
    // preferences. The 160 for the other club shows that one entry alone was changed.
    auto& other = Create("Other").AddComponent<ClubSpeedBoost>();
    EXPECT_EQ(other.GetClubSpeedBoost(static_cast<int>(ClubId::Drive)), 120);
    EXPECT_EQ(other.GetClubSpeedBoost(static_cast<int>(ClubId::Wood3)), 160);
}

TEST_F(SpeedHelpTest, ThePanelShowsOnlyInTheAerodynamicModelWithAClubInHand) {
    struct Case {
        int version;
        bool clubSelected;
        bool shown;
    };
    // Both conditions are needed, and the first two cases each lack one. The shown case has to
    // stay last, since the checks after the loop read the panel it leaves open.
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
        selector->clubSelected = c.clubSelected;
        physics->SetPhysicsVersion(c.version);
        EXPECT_EQ(boost->gameObject().activeSelf(), c.shown) << c.version << c.clubSelected;
    }
    // Shown: the bar and the number field show the driver's percentage.
    EXPECT_FLOAT_EQ(boost->bar->value, 160.0f);
    EXPECT_EQ(boost->numberInput->txtValue->text(), "160");
    EXPECT_EQ(boost->bar->txtValue->text(), "160%");
}

TEST_F(SpeedHelpTest, TheBarLightsTheDotsBelowItsShare) {
    SwingForceSelector& bar = *boost->bar;
    // Ten dots over a maximum of 100 make each dot worth 10.
    bar.maxValue = 100.0f;
    bar.dots.resize(10);
    struct Case {
        float value;
        int lit;
    };
    // A dot that is partly reached counts as lit, so the share is rounded up: 25 is 2.5 dots and
    // lights 3, 30 lights 3 and 30.5 lights 4. A value above the maximum lights the ten dots and
    // no more.
    for (const Case& c : {Case{0.0f, 0}, Case{25.0f, 3}, Case{30.0f, 3}, Case{30.5f, 4},
                          Case{100.0f, 10}, Case{250.0f, 10}}) {
        bar.SetValue(c.value);
        int lit = 0;
        for (const engine::Ref<engine::Image>& dot : bar.dots) {
            // A lit dot is told by its full opacity.
            lit += dot->color().a == 1.0f ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit) << c.value;
    }
}

// The help maps the measured head speed; the club asks the panel for its percentage.
TEST_F(SpeedHelpTest, TheClubsHelpFollowsThePanelsPercentage) {
    struct Case {
        int percent;
        float measured;
        float delivered;
    };
    // At 50 and 100 percent the speed is simply scaled. At 160 a slow 10 m/s gets no help, 20
    // becomes 32.41, a little more than 1.6 times, and the result stops at 54.6, so a measured 60
    // comes out lower than it went in.
    for (const Case& c :
         {Case{50, 20.0f, 10.0f}, Case{100, 30.0f, 30.0f}, Case{160, 10.0f, 10.0f},
          Case{160, 20.0f, 32.41f}, Case{160, 30.0f, 52.31f}, Case{160, 60.0f, 54.6f}}) {
        boost->SetValueForClub(*rig.club, c.percent);
        EXPECT_NEAR(rig.club->GetClubSpeedHelp(c.measured), c.delivered, 0.01f)
            << c.percent << " " << c.measured;
        // And the swing that is to deliver that speed measures what the help turns into it.
        if (c.delivered < 54.0f && c.measured > 13.4f) {
            EXPECT_NEAR(rig.club->SpeedBeforeHelp(c.delivered), c.measured, 0.01f);
        }
    }
}

}  // namespace
