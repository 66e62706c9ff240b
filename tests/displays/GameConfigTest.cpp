/*
 * Drives the game setup menus for course play, minigolf, putting green, driving range and target
 * shots, from opening a menu to the start of a game. A test opens a menu in one of its variants,
 * sets options by id as texts, and then either calls UpdateConfig to write them into gameInfo or
 * exchanges them as a lobby payload. In a payload the option texts come first, in id order,
 * followed by the wind and, for the putting green, the origin and hole cells. The menus are
 * reached by name through the shared fixture, so a menu opened twice in a test is opened with an
 * Open call again to reset it. Tests that start a game wait with RunUntil, since the start depends
 * on answers that arrive later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "course/ProceduralTerrain.h"
#include "displays/GameConfigDR.h"
#include "displays/GameConfigGC.h"
#include "displays/GameConfigMG.h"
#include "displays/GameConfigPG.h"
#include "displays/GameConfigZELK.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Record.h"
#include "platform/Checkbox.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"
#include "platform/RetryMessage.h"
#include "round/GameInfo.h"
#include "round/GameSaverUtil.h"
#include "round/GolfManager.h"
#include "round/SavedGameGC.h"
#include "round/SavedGameGeneric.h"
#include "server/GolfServer.h"
#include "tests/displays/SetupMenusFixture.h"

namespace {

using engine::NetValue;
using Tarsel::ClubType;
using Tarsel::GameConfigBase;
using Tarsel::GameConfigGC;
using Tarsel::GameConfigPG;
using Tarsel::GameConfigZELK;
using Tarsel::GameInfo;
using Tarsel::HoleSet;
using Tarsel::ScoreType;

class GameConfig : public setuptest::SetupMenus {
protected:
    GameConfigGC& gc() { return Screen<GameConfigGC>("MenuConfigGC"); }
    GameConfigPG& pg() { return Screen<GameConfigPG>("MenuConfigPG"); }
    GameConfigZELK& zelk() { return Screen<GameConfigZELK>("MenuConfigZELK"); }
    // Sets an option as the player would, through its control and handler.
    static void Choose(GameConfigBase& menu, int id, const std::string& value) {
        // Reading the value back proves that the option offers it. A failed ASSERT leaves only
        // this helper, not the calling test, so the test goes on and reports its own failures too.
        menu.Option(id)->SetValue(value, true);
        ASSERT_EQ(menu.GetString(id), value) << "option " << id;
    }
};

// ---- opening, player limit, course-play rule ----

TEST_F(GameConfig, ThreeOpponentsFitOneHumanAndARemoteChangeNeverBreaksTheLimit) {
    GameConfigGC& menu = gc();
    menu.OpenIndividual();
    auto& bots = *dynamic_cast<Tarsel::OptionSelector*>(menu.Option(GameConfigBase::numBotsId));
    // Select is told not to notify, so the handler is called by hand on the next line. One human
    // and three opponents then make four players.
    bots.Select(3, false);
    menu.OnNumBotsUpdated(bots);
    EXPECT_EQ(menu.GetNumBots(), 3);
    EXPECT_EQ(menu.GetTotalPlayers(), 4);

    // An online match of two seats with this one human: one opponent fits, three do not.
    menu.gameInfo->gameMode = Tarsel::GameMode::Online;
    menu.gameInfo->numPlayers = 2;
    // A change message is the option id followed by its text; id 0 is the number of opponents.
    // Three opponents and one human need four seats and only two exist, so the message is refused.
    // One opponent makes exactly two and is accepted.
    EXPECT_FALSE(menu.ApplyOptionChange({NetValue(std::int32_t{0}), NetValue("3")}));
    EXPECT_EQ(menu.GetNumBots(), 3);  // kept
    EXPECT_TRUE(menu.ApplyOptionChange({NetValue(std::int32_t{0}), NetValue("1")}));
    EXPECT_EQ(menu.GetNumBots(), 1);
    // An accepted remote change paints the option in changedColor so the player can notice it, and
    // SetOptionsToFixedColor takes that mark away again.
    EXPECT_EQ(menu.Option(0)->GetComponent<Tarsel::OptionSelector>()->text->color(),
              menu.changedColor);
    menu.SetOptionsToFixedColor();
    EXPECT_EQ(menu.Option(0)->GetComponent<Tarsel::OptionSelector>()->text->color(),
              menu.fixedColor);
}

TEST_F(GameConfig, CoursePlayKeepsEachPlayersValuableChoice) {
    GameConfigGC& menu = gc();
    menu.OpenIndividual();
    ASSERT_EQ(menu.GetString(GameConfigBase::gameModeId), "0");
    ASSERT_EQ(menu.GetString(GameConfigGC::valuableId), "0");
    // The message counts as accepted, as the true result shows, yet the player's own choice stays
    // at 0. A caller cannot conclude from the result that the value has changed.
    EXPECT_TRUE(menu.ApplyOptionChange({NetValue(std::int32_t{5}), NetValue("1")}));
    EXPECT_EQ(menu.GetString(GameConfigGC::valuableId), "0");

    // Nor does the host's play configuration change it.
    Choose(menu, GameConfigGC::valuableId, "1");
    NetValue::Array data = menu.SerializePlayConfig();
    // The payload disagrees with the menu on two options. Scratch takes the host's 1, which proves
    // that the payload was applied, while valuable keeps the local 1 against the host's 0.
    data[GameConfigGC::valuableId] = NetValue("0");
    data[GameConfigGC::scratchId] = NetValue("1");
    ASSERT_TRUE(menu.DeserializePlayConfig(data));
    EXPECT_EQ(menu.GetString(GameConfigGC::valuableId), "1");
    EXPECT_EQ(menu.GetString(GameConfigGC::scratchId), "1");
}

TEST_F(GameConfig, OnlyAValuableOpeningCountsForTheHandicap) {
    GameConfigGC& menu = gc();
    menu.OpenValuableRound("Front");
    EXPECT_EQ(menu.gameInfo->golfCourseType, Tarsel::GolfCourseType::RoundV);
    EXPECT_TRUE(menu.gameInfo->valuable);
    // The plus sign turns each lambda into a plain function pointer. Without it the three lambdas
    // would have three different types and could not share one braced list. The first opening
    // starts from RoundV, so it must actively reset the course type.
    for (auto open :
         {+[](GameConfigGC& m) { m.OpenIndividual(); }, +[](GameConfigGC& m) { m.OpenVSBots(1); },
          +[](GameConfigGC& m) { m.OpenPractice("All"); }}) {
        open(menu);
        EXPECT_EQ(menu.gameInfo->golfCourseType, Tarsel::GolfCourseType::RoundNV);
    }
}

// A round opened to count for the handicap counts: its record is valuable, unless the course
// cannot count.
TEST_F(GameConfig, AValuableRoundStartsValuableWhereTheCourseCanCount) {
    GameConfigGC& menu = gc();
    // The default course is stored before the menu opens, so that the opening finds a course on
    // which a round can count.
    world().prefs().SetString("DefaultCourse", "forest");
    menu.OpenValuableRound("Front");
    EXPECT_EQ(menu.GetString(GameConfigGC::valuableId), "1");
    menu.UpdateConfig();
    EXPECT_TRUE(menu.gameInfo->valuable);
    EXPECT_EQ(menu.gameInfo->holeSet, HoleSet::Front);
    EXPECT_EQ(menu.GetString(Tarsel::GameConfigStrokesBase::scoringId), "1");

    // The tournament course entry has to be enabled before dubai can be chosen. Choosing it drops
    // valuable to 0 and locks the option, and the next UpdateConfig carries that into the record,
    // although the round was opened as a valuable one.
    dynamic_cast<Tarsel::OptionSelectorBase*>(menu.Option(GameConfigGC::courseId))
        ->EnableOption(GameConfigGC::kTournamentCourseEntry);
    Choose(menu, GameConfigGC::courseId, "dubai");
    EXPECT_EQ(menu.GetString(GameConfigGC::valuableId), "0");
    EXPECT_FALSE(menu.Option(GameConfigGC::valuableId)->Interactable());
    menu.UpdateConfig();
    EXPECT_FALSE(menu.gameInfo->valuable);
}

// A counted round with an online course game pending asks what to do with that game first; the
// new round starts once it is given up.
TEST_F(GameConfig, AValuableRoundAsksAboutAPendingOnlineCourseGameFirst) {
    Tarsel::SavedGameGC pending;
    pending.description = "Online course game";
    pending.gameInfo.scoreType = ScoreType::Classic;
    pending.gameInfo.gameMode = Tarsel::GameMode::Online;
    pending.gameInfo.courseId = "forest";
    pending.gameInfo.scene = "ForestClassic";
    pending.gameInfo.numPlayers = 2;
    pending.gameInfo.numHoles = 1;
    Tarsel::HolesInfo hole;
    hole.holeNum = 1;
    hole.par = 4;
    hole.handicap = 1;
    pending.gameInfo.holesInfo = {hole};
    pending.score.Reset(1);
    Tarsel::SavedGameGeneric envelope;
    envelope.scoreType = ScoreType::Classic;
    // The save is JSON inside JSON: the game becomes a text, which is a field of the envelope, and
    // the envelope becomes the text stored in the preferences. The score type stands in the
    // envelope as well, and the check below confirms that the stored text can be read before the
    // menu relies on it.
    envelope.savedGame = engine::ToJsonText(pending);
    world().prefs().SetString("SavedGameOnline", engine::ToJsonText(envelope));
    ASSERT_EQ(Tarsel::GameSaverUtil::GetScoreType("Online"), ScoreType::Classic);

    world().prefs().SetString("DefaultCourse", "forest");
    GameConfigGC& menu = gc();
    menu.OpenValuableRound("Front");
    menu.PlayButtonClicked();
    EXPECT_EQ(CurrentMenu(), "MenuPendingOnline");
    EXPECT_TRUE(gm().IsMainMenu());

    // The count is taken before the click, so a rise above it means that a new round has begun.
    // Reading it after the click could miss a quick start.
    const int before = turns();
    Screen<Tarsel::MenuMessage>("SavedGames/MenuPendingOnline").OnOKClicked();
    ASSERT_TRUE(RunUntil([&] { return turns() > before; }, 3000, kFrame));
    EXPECT_FALSE(Tarsel::GameSaverUtil::Exists("Online"));
    EXPECT_TRUE(gm().GetGameInfo()->valuable);
    EXPECT_EQ(gm().GetGameInfo()->courseId, "forest");
}

TEST_F(GameConfig, ASpectatorNeverPlaysAValuableRoundAndOnlyTournamentsKeepTheirFields) {
    GameConfigGC& menu = gc();
    menu.OpenValuableRound("Front");
    // These fields are filled with leftovers that a round outside a tournament must not carry.
    // PlayConfig has to set them back to zero, and spectator mode has to cancel valuable even
    // though the opening set it.
    menu.gameInfo->tournamentId = 7;
    menu.gameInfo->tournamentFee = 50;
    menu.gameInfo->distance = 120.0f;
    menu.gameInfo->spectatorMode = true;
    // The qualified name calls the base class step directly, passing by any override in
    // GameConfigGC, so the checks below concern the shared rules alone.
    menu.GameConfigBase::PlayConfig();
    EXPECT_FALSE(menu.gameInfo->valuable);
    EXPECT_EQ(menu.gameInfo->tournamentId, 0);
    EXPECT_EQ(menu.gameInfo->tournamentFee, 0);
    EXPECT_EQ(menu.gameInfo->distance, 0.0f);
    EXPECT_TRUE(menu.gameInfo->goPlay);
}

TEST_F(GameConfig, MatchScoringNeedsExactlyTwoPlayers) {
    GameConfigGC& menu = gc();
    // Two opponents and the human make three players, so match scoring is refused with a message.
    // With one opponent the count is two and the same scoring passes. Scoring is chosen again
    // after the second opening because the menu has been set up anew.
    menu.OpenVSBots(2);
    Choose(menu, Tarsel::GameConfigStrokesBase::scoringId, "0");
    EXPECT_FALSE(menu.CheckConditions());
    EXPECT_EQ(CurrentMenu(), "MenuConfigGCMessage");
    EXPECT_EQ(menu.userMessage->Text(), "Match mode is only available for 2 players");

    menu.OpenVSBots(1);
    Choose(menu, Tarsel::GameConfigStrokesBase::scoringId, "0");
    EXPECT_TRUE(menu.CheckConditions());
}

TEST_F(GameConfig, ATournamentLocksEveryCoursePlayOption) {
    GameConfigGC& menu = gc();
    GameInfo tournament;
    tournament.courseId = "tropical";
    tournament.scoringVariant = 2;
    tournament.holeSet = HoleSet::Back;
    tournament.valuable = true;
    tournament.tournamentId = 12;
    menu.OpenTournament(2, tournament);
    EXPECT_EQ(menu.GetString(GameConfigGC::courseId), "tropical");
    EXPECT_EQ(menu.GetString(GameConfigGC::holesId), "Back");
    EXPECT_EQ(menu.GetString(GameConfigGC::valuableId), "1");
    // The loop runs over the menu's own option count, so an option added later is covered without
    // a change here. The id is printed on failure to tell which one stayed open.
    for (int id = 0; id < menu.NumOptions(); ++id) {
        EXPECT_FALSE(menu.Option(id)->Interactable()) << id;
    }
    EXPECT_EQ(menu.gameInfo->tournamentId, 12);
    EXPECT_TRUE(menu.IsOnline());
}

TEST_F(GameConfig, TheHeadingNamesThePlayerAndTheRound) {
    GameConfigGC& menu = gc();
    menu.OpenVSBots(1);
    EXPECT_EQ(menu.txtPlayers->text(), "Player vs. Club Professional");
    // The menu goes back to the home screen before it is opened for practice, so the heading is
    // built for a new opening and not read over the one against the club professional.
    Tarsel::MenuManager::main()->Home();
    menu.OpenPractice("Back");
    EXPECT_EQ(menu.txtPlayers->text(), "Round - Back 9");
    // The course is chosen on the course selection; only an online opening unlocks it here.
    EXPECT_FALSE(menu.Option(GameConfigGC::courseId)->Interactable());
    auto& mg = Screen<Tarsel::GameConfigMG>("MenuConfigMG");
    mg.OpenIndividual();
    EXPECT_EQ(mg.txtPlayers->text(), "Player Individual Game");
}

// ---- what each mode writes into the game record ----

TEST_F(GameConfig, EachModeWritesItsOptionsIntoTheGameRecord) {
    {
        // The blocks share one world and its menus, so state left by one can reach the next. The
        // trace text names the mode in a failure, which matters because the blocks repeat similar
        // checks.
        SCOPED_TRACE("course play, a full course's front nine");
        GameConfigGC& menu = gc();
        menu.OpenVSBots(1);
        Choose(menu, GameConfigGC::courseId, "tropical");
        Choose(menu, GameConfigGC::holesId, "Front");
        Choose(menu, GameConfigGC::scratchId, "1");
        menu.UpdateConfig();
        const GameInfo& gi = *menu.gameInfo;
        EXPECT_EQ(gi.scene, "TropicalClassic");
        EXPECT_EQ(gi.scoreType, ScoreType::Classic);
        EXPECT_EQ(gi.holeSet, HoleSet::Front);
        EXPECT_EQ(gi.numHoles, 9);
        EXPECT_TRUE(gi.scratch);
        EXPECT_EQ(gi.numBots, 1);
        // The player count is derived: one human plus one opponent gives 2.
        EXPECT_EQ(gi.numPlayers, 2);
    }
    {
        SCOPED_TRACE("course play, a course of three holes and neither nine");
        GameConfigGC& menu = gc();
        menu.OpenIndividual();
        // Dubai is the course entry that the round against the club professional disabled.
        dynamic_cast<Tarsel::OptionSelectorBase*>(menu.Option(GameConfigGC::courseId))
            ->EnableOption(GameConfigGC::kTournamentCourseEntry);
        Choose(menu, GameConfigGC::courseId, "dubai");
        // With three holes there is no nine to choose, so the hole set becomes All and its control
        // is both locked and hidden. The record then holds HoleSet::Other with 3 holes, not Front
        // or Back with 9.
        menu.OnCourseUpdated();
        EXPECT_EQ(menu.GetString(GameConfigGC::holesId), "All");
        EXPECT_FALSE(menu.Option(GameConfigGC::holesId)->Interactable());
        EXPECT_FALSE(menu.Option(GameConfigGC::holesId)->gameObject().activeSelf());
        menu.UpdateConfig();
        EXPECT_EQ(menu.gameInfo->numHoles, 3);
        EXPECT_EQ(menu.gameInfo->holeSet, HoleSet::Other);
    }
    {
        SCOPED_TRACE("minigolf");
        auto& menu = Screen<Tarsel::GameConfigMG>("MenuConfigMG");
        menu.OpenVSBots(1);
        Choose(menu, Tarsel::GameConfigMG::numHolesId, "12");
        Choose(menu, Tarsel::GameConfigStrokesBase::scoringId, "2");
        menu.UpdateConfig();
        EXPECT_EQ(menu.gameInfo->scene, "ForestMG");
        EXPECT_EQ(menu.gameInfo->scoreType, ScoreType::Minigolf);
        EXPECT_EQ(menu.gameInfo->numHoles, 12);
        EXPECT_EQ(menu.gameInfo->scoringVariant, 2);
    }
    {
        SCOPED_TRACE("putting green");
        GameConfigPG& menu = pg();
        menu.OpenIndividual();
        Choose(menu, GameConfigPG::orographyId, "2");
        Choose(menu, GameConfigPG::greenSpeedId, "13");
        Choose(menu, GameConfigPG::numHolesId, "6");
        menu.UpdateConfig();
        EXPECT_EQ(menu.gameInfo->scene, "ForestPG");
        EXPECT_EQ(menu.gameInfo->scoreType, ScoreType::PuttingGreen);
        EXPECT_EQ(menu.gameInfo->numHoles, 6);
        // The putting green writes to two places: scene, score type and hole count go to the game
        // record, while slope preset, green speed and hole limit go to the terrain as numbers
        // parsed from the option texts. The hole count must agree in both.
        EXPECT_EQ(menu.terrain->preset, 2);
        EXPECT_EQ(menu.terrain->greenSpeed, 13);
        EXPECT_EQ(menu.terrain->maxHoles, 6);
    }
    {
        SCOPED_TRACE("driving range");
        auto& menu = Screen<Tarsel::GameConfigDR>("MenuConfigDR");
        menu.OpenIndividual();
        Choose(menu, Tarsel::GameConfigDR::shotsId, "10");
        Choose(menu, Tarsel::GameConfigDR::roundsId, "3");
        // A club list is planted first, so that the empty list below proves that UpdateConfig
        // clears it; an untouched list would have been empty anyway.
        menu.gameInfo->clubTypes = {ClubType::Wood};
        menu.UpdateConfig();
        EXPECT_EQ(menu.gameInfo->scene, "ForestDR");
        EXPECT_EQ(menu.gameInfo->scoreType, ScoreType::Distance);
        EXPECT_EQ(menu.gameInfo->maxShots, 10);
        EXPECT_TRUE(menu.gameInfo->clubTypes.empty());
    }
    {
        SCOPED_TRACE("target-shot challenge");
        GameConfigZELK& menu = zelk();
        menu.OpenIndividual();
        Choose(menu, GameConfigZELK::shotsId, "5");
        Choose(menu, GameConfigZELK::ironId, "false");
        menu.UpdateConfig();
        EXPECT_EQ(menu.gameInfo->scene, "ForestZELK");
        EXPECT_EQ(menu.gameInfo->scoreType, ScoreType::Points);
        EXPECT_EQ(menu.gameInfo->maxShots, 5);
        // The club types come out in a fixed order, wood, iron, pitch, putt, with the unchecked
        // iron left out. The comparison depends on that order.
        EXPECT_EQ(menu.gameInfo->clubTypes,
                  (std::vector<ClubType>{ClubType::Wood, ClubType::Pitch, ClubType::Putt}));
    }
}

TEST_F(GameConfig, TheLastCheckedClubEventCannotBeUnchecked) {
    GameConfigZELK& menu = zelk();
    menu.OpenIndividual();
    // Three of the four club boxes are cleared, which leaves putt as the last one checked.
    // Clicking it must not clear it, since the game would then have no club to play; the record
    // ends up with putt alone.
    for (int id : {GameConfigZELK::woodId, GameConfigZELK::ironId, GameConfigZELK::pitchId}) {
        Choose(menu, id, "false");
    }
    auto& putt = *menu.Option(GameConfigZELK::puttId)->GetComponent<Tarsel::Checkbox>();
    putt.OnClicked();
    EXPECT_EQ(menu.GetString(GameConfigZELK::puttId), "true");
    menu.UpdateConfig();
    EXPECT_EQ(menu.gameInfo->clubTypes, (std::vector<ClubType>{ClubType::Putt}));
}

// ---- the club house's match presets ----

TEST_F(GameConfig, MatchPresetsMapToOptionValues) {
    // The mappings are static functions with one signature, so a table of function pointers can
    // hold them all. Unknown words fall back to a value that differs by mode: 2 for course play
    // scoring, 1 for minigolf scoring, 2 for the green's slopes. A name that is already a scene
    // passes through unchanged.
    struct Case {
        std::string (*map)(const std::string&);
        const char* in;
        const char* out;
    };
    const std::vector<Case> cases = {
        {&GameConfigGC::ScoringFromMatch, "match", "0"},
        {&GameConfigGC::ScoringFromMatch, "medal", "1"},
        {&GameConfigGC::ScoringFromMatch, "stableford", "2"},
        {&GameConfigGC::ScoringFromMatch, "odd", "2"},
        {&Tarsel::GameConfigMG::ScoringFromMatch, "match", "0"},
        {&Tarsel::GameConfigMG::ScoringFromMatch, "medal", "1"},
        {&Tarsel::GameConfigMG::ScoringFromMatch, "odd", "1"},
        {&GameConfigPG::OrographyFromMatch, "easy", "0"},
        {&GameConfigPG::OrographyFromMatch, "medium", "1"},
        {&GameConfigPG::OrographyFromMatch, "odd", "2"},
        {&Tarsel::GameConfigDR::SceneFromMatch, "forest", "ForestDR"},
        {&Tarsel::GameConfigDR::SceneFromMatch, "dubai", "DubaiClassic17"},
        {&Tarsel::GameConfigDR::SceneFromMatch, "ForestDR", "ForestDR"},
        {&GameConfigZELK::SceneFromMatch, "forest", "ForestZELK"},
        {&GameConfigZELK::SceneFromMatch, "tropical", "TropicalZELK"},
        {&GameConfigZELK::SceneFromMatch, "TropicalZELK", "TropicalZELK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.map(c.in), c.out) << c.in;
    }
}

TEST_F(GameConfig, AnOnlineCourseMatchWithoutAHoleSetStartsOnTheFrontNine) {
    GameConfigGC& menu = gc();
    // The match names its course by scene, while the option works with course ids, so opening has
    // to turn TropicalClassic into tropical. No hole set is given here, and the menu then settles
    // on the front nine.
    menu.currentMatchInfo.course = "TropicalClassic";
    menu.currentMatchInfo.scoring = "match";
    menu.OpenOnline(2, true);
    EXPECT_EQ(menu.GetString(GameConfigGC::holesId), "Front");
    EXPECT_EQ(menu.GetString(GameConfigGC::courseId), "tropical");
    EXPECT_EQ(menu.GetString(Tarsel::GameConfigStrokesBase::scoringId), "0");
    EXPECT_TRUE(menu.Option(GameConfigGC::courseId)->Interactable());
    EXPECT_TRUE(log().Contains("Configuring hole set: "));
}

// ---- lobby payloads ----

TEST_F(GameConfig, ThePlayConfigurationHoldsTheOptionTextsAndTheWind) {
    GameConfigGC& menu = gc();
    menu.OpenVSBots(1);
    Choose(menu, GameConfigGC::courseId, "tropical");
    menu.gameInfo->windSpeed = 4.5f;
    menu.gameInfo->windDirection = 270.0f;
    const NetValue::Array data = menu.SerializePlayConfig();
    ASSERT_EQ(data.size(), 9u);  // seven options, wind speed, wind direction
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(data[i].Is<std::string>()) << i;
    }
    EXPECT_EQ(*data[3].TryGet<std::string>(), "tropical");
    EXPECT_EQ(*data[7].TryGet<float>(), 4.5f);
    EXPECT_EQ(*data[8].TryGet<float>(), 270.0f);

    // Course and wind speed are changed before the payload is read back. Serializing again must
    // then give the very same array, which shows that reading restores what writing stored.
    Choose(menu, GameConfigGC::courseId, "quenby");
    menu.gameInfo->windSpeed = 0.0f;
    ASSERT_TRUE(menu.DeserializePlayConfig(data));
    EXPECT_EQ(menu.SerializePlayConfig(), data);
}

TEST_F(GameConfig, AGreensPlayConfigurationCarriesItsOriginAndCellsWithEmptyTrailingEntries) {
    GameConfigPG& menu = pg();
    menu.OpenVSBots(1);
    Choose(menu, GameConfigPG::numHolesId, "4");
    menu.terrain->origin = engine::Vector2(10.9f, 20.2f);
    menu.terrain->holesPositions = {{12, 7}, {3, 4}};  // the green placed two of four
    const NetValue::Array data = menu.SerializePlayConfig();
    // Six options, two wind values, two origin values and one entry for each of the four holes
    // make 14. The entry count follows the chosen hole number, not the number of cells placed.
    ASSERT_EQ(data.size(), 6u + 2u + 2u + 4u);
    // The origin travels as whole numbers with the fraction cut off, so 10.9 becomes 10 and 20.2
    // becomes 20. Reading it back gives 10 and 20, not the original values.
    EXPECT_EQ(*data[8].TryGet<std::int32_t>(), 10);
    EXPECT_EQ(*data[9].TryGet<std::int32_t>(), 20);
    EXPECT_EQ(data[10], NetValue(NetValue::Array{NetValue(12.0f), NetValue(7.0f)}));
    EXPECT_TRUE(data[12].IsNull());
    EXPECT_TRUE(data[13].IsNull());

    menu.terrain->origin = engine::Vector2(0.0f, 0.0f);
    menu.terrain->holesPositions = {};
    // Both random flags are switched on so that the reading has something to clear. A received
    // green must be used as sent; a flag left on would ask for a random one instead. The two empty
    // entries are dropped, while maxHoles stays 4.
    menu.terrain->randomOrigin = true;
    menu.terrain->randomHoles = true;
    ASSERT_TRUE(menu.DeserializePlayConfig(data));
    EXPECT_EQ(menu.terrain->origin.x, 10.0f);
    EXPECT_EQ(menu.terrain->origin.y, 20.0f);
    EXPECT_EQ(menu.terrain->holesPositions, (std::vector<Tarsel::TerrainCell>{{12, 7}, {3, 4}}));
    EXPECT_EQ(menu.terrain->maxHoles, 4);
    EXPECT_FALSE(menu.terrain->randomOrigin);
    EXPECT_FALSE(menu.terrain->randomHoles);
}

// Another player's payload is checked whole: a malformed one changes nothing and is logged.
TEST_F(GameConfig, MalformedPayloadsAreRefusedWholeAndTheLastGoodConfigurationStays) {
    GameConfigGC& menu = gc();
    menu.OpenVSBots(1);
    const NetValue::Array good = menu.SerializePlayConfig();
    // Each call copies the good payload and replaces a single entry, so a refusal can be put down
    // to that entry alone.
    const auto with = [&good](std::size_t index, NetValue value) {
        NetValue::Array data = good;
        data[index] = std::move(value);
        return data;
    };
    NetValue::Array shorter = good;
    shorter.pop_back();
    NetValue::Array longer = good;
    longer.emplace_back(1.0f);
    const std::vector<std::pair<const char*, NetValue::Array>> playConfigs = {
        {"empty", {}},
        {"one entry short", shorter},
        {"one entry more", longer},
        {"a number for a text", with(3, NetValue(std::int32_t{3}))},
        {"a course not offered", with(3, NetValue("moon"))},
        {"a hole set not offered", with(4, NetValue("Par9"))},
        {"too many opponents", with(0, NetValue("7"))},
        {"a text for the wind", with(7, NetValue("4"))},
        {"wind not a number", with(7, NetValue(std::numeric_limits<float>::quiet_NaN()))},
        {"endless wind", with(8, NetValue(std::numeric_limits<float>::infinity()))},
        {"negative wind speed", with(7, NetValue(-1.0f))},
        {"a very long text", with(3, NetValue(std::string(100000, 'x')))},
    };
    Choose(menu, GameConfigGC::courseId, "tropical");
    // The state to keep is taken after the course was set to tropical, while the payloads were
    // built from the earlier state. A payload applied only in part can therefore show up as a
    // difference.
    const NetValue::Array before = menu.SerializePlayConfig();
    for (const auto& [name, data] : playConfigs) {
        SCOPED_TRACE(name);
        // Clearing the log for each case makes sure that the message found below belongs to this
        // refusal and not to an earlier one.
        log().Clear();
        EXPECT_FALSE(menu.DeserializePlayConfig(data));
        EXPECT_TRUE(log().Contains("Lobby play configuration refused: "));
        EXPECT_EQ(menu.SerializePlayConfig(), before);
    }

    // Option ids run from 0 to 6, so 7 is the first one past the end. A message must hold exactly
    // two entries, a whole number and a text, and the text must be a value the option offers.
    const std::vector<std::pair<const char*, NetValue::Array>> changes = {
        {"empty", {}},
        {"no value", {NetValue(std::int32_t{3})}},
        {"an option past the row", {NetValue(std::int32_t{7}), NetValue("0")}},
        {"a negative option", {NetValue(std::int32_t{-1}), NetValue("0")}},
        {"a text for the id", {NetValue("3"), NetValue("quenby")}},
        {"a number for the value", {NetValue(std::int32_t{3}), NetValue(std::int32_t{1})}},
        {"a value not offered", {NetValue(std::int32_t{4}), NetValue("Odd")}},
        {"three entries", {NetValue(std::int32_t{3}), NetValue("quenby"), NetValue("x")}},
    };
    for (const auto& [name, message] : changes) {
        SCOPED_TRACE(name);
        log().Clear();
        EXPECT_FALSE(menu.ApplyOptionChange(message));
        EXPECT_TRUE(log().Contains("Lobby option change refused: "));
        EXPECT_EQ(menu.SerializePlayConfig(), before);
    }
}

TEST_F(GameConfig, MalformedGreenPayloadsLeaveTheGreenAsItWas) {
    GameConfigPG& menu = pg();
    menu.OpenVSBots(1);
    Choose(menu, GameConfigPG::numHolesId, "4");
    menu.terrain->origin = engine::Vector2(30.0f, 40.0f);
    menu.terrain->holesPositions = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    const NetValue::Array good = menu.SerializePlayConfig();
    ASSERT_EQ(good.size(), 14u);
    const auto with = [&good](std::size_t index, NetValue value) {
        NetValue::Array data = good;
        data[index] = std::move(value);
        return data;
    };
    const auto cell = [](float x, float y) {
        return NetValue(NetValue::Array{NetValue(x), NetValue(y)});
    };
    NetValue::Array fewerCells = good;
    fewerCells.pop_back();
    // Entry 5 is the hole count. Six holes call for 6 + 2 + 2 + 6 = 16 entries and only 14 are
    // sent, so the length has to be checked against the count inside the payload, not against the
    // menu's current one.
    NetValue::Array moreHoles = with(5, NetValue("6"));  // six holes, four cells sent
    // Entries 8 and 9 are the origin and must be whole numbers; entries 10 to 13 are the cells,
    // each a pair of numbers on the grid. Empty entries may stand only at the end, so an empty
    // entry 10 before filled ones is refused.
    const std::vector<std::pair<const char*, NetValue::Array>> cases = {
        {"fewer entries than holes", fewerCells},
        {"more holes than entries", moreHoles},
        {"a negative origin", with(8, NetValue(std::int32_t{-5}))},
        {"an origin past the noise", with(9, NetValue(std::int32_t{20000}))},
        {"a float origin", with(8, NetValue(3.0f))},
        {"a cell off the grid", with(11, cell(24.0f, 2.0f))},
        {"a negative cell", with(11, cell(-1.0f, 2.0f))},
        {"a cell not a number", with(11, cell(std::numeric_limits<float>::quiet_NaN(), 1.0f))},
        {"a cell of one value", with(11, NetValue(NetValue::Array{NetValue(1.0f)}))},
        {"a cell after an empty entry", with(10, NetValue())},
        {"a text for a cell", with(12, NetValue("1,2"))},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        log().Clear();
        EXPECT_FALSE(menu.DeserializePlayConfig(data));
        EXPECT_TRUE(log().Contains("Lobby play configuration refused: "));
        EXPECT_EQ(menu.SerializePlayConfig(), good);
        // An accepted payload clears this flag, so finding it still set shows that the refusal
        // came before the terrain was touched.
        EXPECT_TRUE(menu.terrain->randomHoles);
    }
}

// ---- the start of a course game ----

TEST_F(GameConfig, ACourseGameWithoutHoleRecordsDoesNotStartAndOffersARetry) {
    GameConfigGC& menu = gc();
    menu.OpenIndividual();
    Choose(menu, GameConfigGC::courseId, "dubai");  // no front nine: the service refuses it
    // The hole set is forced after the course, without the notification that Choose gives. In the
    // other order, the change of course could replace the value, as dubai has no front nine.
    menu.Option(GameConfigGC::holesId)->SetValue("Front", false);
    log().Clear();
    menu.PlayConfig();
    ASSERT_TRUE(
        RunUntil([&] { return menu.retryMessage->gameObject().activeSelf(); }, 2000, kFrame));
    EXPECT_TRUE(log().Contains("Error getting hole info"));
    EXPECT_TRUE(gm().IsMainMenu());
    EXPECT_TRUE(menu.gameInfo->holesInfo.empty());

    // The retry asks again; with a set the course holds, the game starts.
    Choose(menu, GameConfigGC::courseId, "tropical");
    menu.Option(GameConfigGC::holesId)->SetValue("Back", false);
    const int before = turns();
    // The retry must use the options as they are now, tropical and Back, not those of the failed
    // attempt. Nine records starting at hole 10 prove it.
    menu.retryMessage->OnRetryClicked();
    ASSERT_TRUE(RunUntil([&] { return turns() > before; }, 3000, kFrame));
    EXPECT_EQ(gm().GetGameInfo()->holeSet, HoleSet::Back);
    EXPECT_EQ(gm().GetGameInfo()->holesInfo.size(), 9u);
    EXPECT_EQ(gm().GetGameInfo()->holesInfo.front().holeNum, 10);
}

TEST_F(GameConfig, AnOfflineGameStartsInTheWindTheWeatherServiceGivesItsScene) {
    // The weather is stored under the scene name, not the course id: choosing forest leads to
    // ForestClassic, and the wind is looked up by that.
    services().SetWeather("ForestClassic", 4.5, 120.0);
    GameConfigGC& menu = gc();
    menu.OpenIndividual();
    Choose(menu, GameConfigGC::courseId, "forest");
    menu.Option(GameConfigGC::holesId)->SetValue("Front", false);
    const int before = turns();
    menu.PlayButtonClicked();
    // Right after the click the game must still be in the menu, because the wind has to be in the
    // record before the round starts. The values are checked once the turn count has risen.
    EXPECT_TRUE(gm().IsMainMenu()) << "the game waits for the wind";
    ASSERT_TRUE(RunUntil([&] { return turns() > before; }, 3000, kFrame));
    EXPECT_FLOAT_EQ(gm().GetGameInfo()->windSpeed, 4.5f);
    EXPECT_FLOAT_EQ(gm().GetGameInfo()->windDirection, 120.0f);
}

}  // namespace
