/*
 * Tests the commentary from single voices up to whole strokes: who may speak over whom, how states
 * load from JSON, how numbers become a verdict, and which line a stroke gets in a running game.
 * Game events reach the SoundSM director, whose before-hit state hands over to a hit state at the
 * strike; that state follows the ball and speaks at the stop. Results are read from the sources
 * that are playing or from the director's labels of the last line per voice. The labels keep old
 * values, so tests clear them before a new case. Short clips and step counts of 0.02 s decide when
 * a voice is free again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ClipLocator.h"
#include "core/LocalizationManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "kits/CourseKit.h"
#include "online/OnlinePlayerNoAvatar.h"
#include "presentation/SoundSM.h"
#include "presentation/SoundSMBeforeHitState.h"
#include "presentation/SoundSMHitState.h"
#include "presentation/SoundStatesLoader.h"
#include "round/EventManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/RoundGuard.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "scenes/CommentaryScene.h"
#include "shot/BallSetter.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/ServeZone.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// Every line of the game's packs as a 2 s clip, so that a voice is busy while it speaks.
void RegisterLines(const std::vector<std::string>& lines) {
    // 2000 samples at 1000 a second make the 2 s. The clips go into the shared audio system under
    // the line's own name, which is how the director finds them.
    for (const std::string& line : lines) {
        engine::AudioSystem::Get().RegisterClip(
            engine::AudioClip::Create(line, 1, 1000, std::vector<float>(2000, 0.1f)));
    }
}

// A line's name ends in the number of its take, so X-Hole_Par-1 and X-Hole_Par-2 are two takes of
// one line. Here X lines are asked of the narrator, Y lines of the commentator and Z lines of the
// audience.
const std::vector<std::string> kLines = {"X-Hole_Par-1", "X-Hole_Par-2", "X-Pond-1",
                                         "X-Pond-2",     "Y-Bunker-1",   "Y-Good_Stop-1",
                                         "Z-Hole-1",     "Z-Good-1",     "Z-Fantastic-1"};

// A missing source, a silent one and one without a clip all give an empty text, so tests can
// compare names without checking for null. A source that holds a clip but no longer plays it
// counts as silent.
std::string Playing(const engine::Ref<engine::AudioSource>& source) {
    return source && source->isPlaying() && source->clip ? source->clip->name() : "";
}

// The game's commentary director as the scene builds it, over a pack of 2 s clips.
class CommentaryVoices : public testing_support::WorldTest {
protected:
    // The clips are registered before the director is built. The three steps give the voices time
    // to load their packs.
    void SetUp() override {
        RegisterLines(kLines);
        director = &Scenes::AddCommentaryTo(Create("Commentary"));
        Step(3);
    }
    SoundSM* director = nullptr;
};

TEST_F(CommentaryVoices, NarratorAndCommentatorNeverSpeakOverEachOther) {
    struct Case {
        const char* what;
        bool firstNarrator;
        bool secondNarrator;
        bool force;
        const char* narrator;  // what each voice plays after the second request
        const char* commentator;
    };
    const Case cases[] = {
        {"narrator then commentator", true, false, false, "X-Hole_Par-1", ""},
        {"commentator then narrator", false, true, false, "", "Y-Bunker-1"},
        {"narrator then narrator", true, true, false, "X-Hole_Par-1", ""},
        {"forced commentator cuts the narrator", true, false, true, "", "Y-Bunker-1"},
        {"forced narrator cuts the commentator", false, true, true, "X-Pond-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from silence, so nothing of the row before can block or cut its lines.
        director->StopEverything();
        auto say = [&](bool narrator, bool force, const char* line) {
            narrator ? director->PlayNarrator(line, force) : director->PlayCommentator(line, force);
        };
        say(c.firstNarrator, false, c.firstNarrator ? "X-Hole_Par-1" : "Y-Bunker-1");
        Step();
        say(c.secondNarrator, c.force, c.secondNarrator ? "X-Pond-1" : "Y-Bunker-1");
        // This holds for the row with two unforced narrator requests. Its 150 steps are 3 s,
        // longer than the 2 s line, so a queued second line would be playing by then.
        if (!c.force && c.firstNarrator == c.secondNarrator) {
            // The dropped request is not queued either.
            Step(150);
            EXPECT_EQ(Playing(director->_narratorSource), "");
            continue;
        }
        // Any take of the line may answer.
        EXPECT_EQ(ClipLocatorFromBundle::GroupOf(Playing(director->_narratorSource)),
                  ClipLocatorFromBundle::GroupOf(c.narrator));
        EXPECT_EQ(ClipLocatorFromBundle::GroupOf(Playing(director->_commentatorSource)),
                  ClipLocatorFromBundle::GroupOf(c.commentator));
    }
}

TEST_F(CommentaryVoices, AForcedAudienceReactionGoesToTheSecondChannelAndFadesTheFirst) {
    director->PlayAudience("Z-Hole-1", false, false);
    Step();
    EXPECT_EQ(Playing(director->_audienceSource), "Z-Hole-1");
    EXPECT_EQ(director->_lastAudiencePlayed, "Audience clip: Z-Hole-1");

    // Not forced while the first reaction is playing, so the request is dropped: the second
    // channel stays silent and the label still names the first line.
    director->PlayAudience("Z-Good-1", false, false);
    EXPECT_EQ(Playing(director->_audienceForceSource), "") << "dropped while the first plays";
    EXPECT_EQ(director->_lastAudiencePlayed, "Audience clip: Z-Hole-1");

    // Taken before the forced reaction, because the fade is judged against it after 10 steps, 0.2
    // s.
    const float before = director->_audienceSource->volume;
    director->PlayAudience("Z-Fantastic-1", true, false);
    Step(10);
    EXPECT_EQ(Playing(director->_audienceForceSource), "Z-Fantastic-1");
    EXPECT_LT(director->_audienceSource->volume, before) << "the regular channel fades out";
    EXPECT_FLOAT_EQ(engine::World::Current().prefs().GetFloat("audienceVolume", 5.0f) / 10.0f,
                    0.5f);
}

TEST_F(CommentaryVoices, ALineNoPackHasIsAWarningAndNothingPlays) {
    director->PlayNarrator("X-Never_Recorded-1", false);
    EXPECT_TRUE(log().ContainsExactly("AudioClip X-Never_Recorded-1not found for language: en"));
    EXPECT_EQ(Playing(director->_narratorSource), "");
    // An empty name from another player is accepted: no line plays and the label reads none.
    director->PlayNarratorRemote("", false, false);
    EXPECT_EQ(director->_lastNarratorPlayed, "Narrator clip: none");
}

TEST_F(CommentaryVoices, AnotherPlayersLineIsPlayedAsTheExactTakeHeNamed) {
    // A local request may be answered by any take of the line. Repeating the remote one four times
    // makes it unlikely that take 2 comes up each time by chance.
    for (int i = 0; i < 4; ++i) {
        director->StopEverything();
        director->PlayClipRemote("X-Hole_Par-2", ClipType::Narrator, true);
        EXPECT_EQ(Playing(director->_narratorSource), "X-Hole_Par-2") << i;
    }
    EXPECT_TRUE(log().ContainsExactly("Play remote Narrator clip"));
    director->PlayClipRemote("Z-Good-1", ClipType::Audience, false);
    EXPECT_EQ(Playing(director->_audienceSource), "Z-Good-1");
    EXPECT_TRUE(log().ContainsExactly("Play remote Audience clip"));
}

TEST_F(CommentaryVoices, EnteringNoStateIsAFailureAndTheStateStays) {
    SoundSMState* putt = director->states->Find("Putt");
    ASSERT_NE(putt, nullptr);
    director->ChangeState(putt);
    EXPECT_EQ(director->_lastState, "Current state: Putt");
    // Caught by hand rather than with EXPECT_THROW so that the message can be compared too. The
    // current state is checked afterwards: the null must be refused before anything is changed.
    try {
        director->ChangeState(nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "SoundSMSTate null");
    }
    EXPECT_EQ(director->GetCurrentState(), putt);
}

// A language and the lines that may serve as its prompt; one of them is expected, whichever is
// picked.
struct PromptCase {
    Languages language;
    std::vector<std::string> lines;
};

TEST_F(CommentaryVoices, TheYourTurnPromptWaitsForTheVoicesAndRepeats) {
    RegisterLines({"X-You_Play-1", "X-You_Hit-1"});
    auto& localization = Create("Localization").AddComponent<LocalizationManager>();
    Step();
    const PromptCase cases[] = {{Languages::en, {"X-You_Play-1", "X-You_Hit-1"}},
                                {Languages::es, {"X-You_Play-1"}},
                                {Languages::jp, {"X-You_Play-1"}}};
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.language));
        localization.currentLang = c.language;
        director->StopEverything();
        director->PlayNarrator("X-Hole_Par-1", false);  // 2 s
        // The handle is stored in the director because StopYouPlayRoutine works on that field; at
        // the end of the case it must have become invalid.
        director->_youPlayRoutine = director->StartRoutine(director->PlayYouPlay());
        // The prompt is played as a one-shot, so it is recognised by the number of one-shots and
        // not by the source's clip.
        auto prompting = [&] { return director->_youPlayOnlineSource->oneShotsPlaying() > 0; };
        // One second in, the narrator's 2 s line is still running. The 60 steps allowed after
        // that, 1.2 s, cover its remaining second and a little more.
        Step(50);
        EXPECT_FALSE(prompting()) << "not over the narrator";
        ASSERT_TRUE(RunUntil(prompting, 60)) << "within 0.5 s of the narrator's end";
        const std::string line = director->_youPlayOnlineSource->oneShots().front().clip->name();
        EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), line), c.lines.end()) << line;
        // 3 s are enough for the 2 s prompt to end.
        Step(150);
        EXPECT_FALSE(prompting());
        // Together with the 150 steps before, these 590 make 740 steps, or 14.8 s since the prompt
        // began. The 20 steps that follow reach 15.2 s, so the repeat is caught from both sides of
        // the 15 s mark.
        Step(15 * 50 - 150 - 10);
        EXPECT_FALSE(prompting()) << "not before 15 s";
        EXPECT_TRUE(RunUntil(prompting, 20)) << "again after 15 s";
        director->StopYouPlayRoutine();
        EXPECT_FALSE(director->_youPlayRoutine.valid());
        EXPECT_FALSE(prompting());
    }
}

// ---- the game's commentary data ----

TEST(CommentaryData, EveryStateLoadsAndEveryLineIsInTheVoicesPacks) {
    SoundStates states;
    LoadSoundStates(states, GameCommentaryData().states, [&](const std::string&) { return true; });
    EXPECT_TRUE(states.errors.empty()) << states.errors.front();
    // The same number of states as texts shows that none was dropped on the way.
    EXPECT_EQ(states.size(), GameCommentaryData().states.size());
    auto* offGreen = dynamic_cast<SoundSMBeforeHitState*>(states.Find("OffGreen"));
    ASSERT_NE(offGreen, nullptr);
    // Links are written as state names in the data and must have become pointers to the states of
    // this same set.
    EXPECT_EQ(offGreen->_farOutGreenHit, states.Find("Drive"));
    EXPECT_EQ(offGreen->_closeOutGreenHit, states.Find("ShortGame"));
    auto* bunker = dynamic_cast<SoundSMBeforeHitState*>(states.Find("InBunker"));
    ASSERT_NE(bunker, nullptr);
    EXPECT_EQ(bunker->_closeOutGreenHit, states.Find("BunkerShot"));
}

TEST(CommentaryData, ALineNoVoiceHasIsLeftOutWithAWarning) {
    testing_support::LogCapture log;
    SoundStates states;
    // Four texts for four outcomes: a state with one clip refused by the predicate, text that is
    // not JSON, a class that does not exist, and a known class with an unknown value. A bad entry
    // does not stop the loading of the others.
    LoadSoundStates(
        states,
        {{"Putt", R"({"class": "SoundSMStateGreenHit",
                      "clips": {"_parNarrator": ["X-Hole_Par-1", "X-Missing-1"]},
                      "values": {"_thresholdGoingAway": 2}})"},
         {"Broken", "{not json"},
         {"Odd", R"({"class": "SoundSMStateNowhere"})"},
         {"Stray", R"({"class": "SoundSMStateBunkerHit", "values": {"_noSuchValue": 1}})"}},
        [](const std::string& clip) { return clip != "X-Missing-1"; });
    auto* putt = dynamic_cast<SoundSMStateGreenHit*>(states.Find("Putt"));
    ASSERT_NE(putt, nullptr);
    EXPECT_EQ(putt->clipLists["_parNarrator"], std::vector<std::string>{"X-Hole_Par-1"});
    EXPECT_FLOAT_EQ(putt->_thresholdGoingAway, 2.0f);
    EXPECT_TRUE(log.Contains("names a clip that no voice has: \"X-Missing-1\""));
    EXPECT_EQ(states.Find("Broken"), nullptr);
    EXPECT_EQ(states.Find("Odd"), nullptr);
    EXPECT_NE(states.Find("Stray"), nullptr) << "an unknown value loses nothing else";
    // The refused clip is only a warning in the log, so the three errors belong to Broken, Odd and
    // Stray. Stray is still there despite its error.
    EXPECT_EQ(states.errors.size(), 3u);
}

// ---- choices made from numbers ----

TEST(BeforeHitComments, TheSidewaysTable) {
    // The empty text means that no sideways remark applies, while "none" is a result of its own.
    // The first three rows differ only in side and give slice, right and none for -1, 1 and 0. In
    // the fourth the speed of 10 is under the limit of 20, and the remark is gone. Two rows repeat
    // earlier ones with the putter and come out empty.
    struct Case {
        float fo, po, side, speed, angle;
        bool putter;
        std::string_view expected;
    };
    // Fairway limit 12 m, force limit 20 m/s.
    const Case cases[] = {
        {15, 0, -1, 30, 20, false, "slice"},
        {15, 0, 1, 30, 20, false, "right"},
        {15, 0, 0, 30, 20, false, "none"},
        {15, 0, -1, 10, 20, false, ""},  // too slow to be sideways
        {15, 6, -1, 30, 20, false, ""},  // the player stands off the line already
        {-3, 0, 1, 5, -20, false, "hook"},
        {-3, 0, -1, 5, -20, false, "left"},
        {-3, -6, -1, 5, -20, false, ""},
        {-3, 0, -1, 5, -20, true, ""},  // never with the putter
        {15, 0, -1, 30, 20, true, ""},
        {-3, 0, -1, 5, 5, false, ""},  // not curved enough
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundSMStateBeforeHitOutGreen::SidewaysComment(c.fo, c.po, c.side, c.speed,
                                                                 c.angle, c.putter, 12, 20),
                  c.expected)
            << c.fo << " " << c.po << " " << c.side << " " << c.speed << " " << c.angle;
    }
}

TEST(BeforeHitComments, TheQualityOfAHitByItsDistance) {
    // The bounce range is 50 m wide, so the fantastic part begins at 120 + 0.75 * 50 = 157.5, and
    // that value itself belongs to it; 157 is only good. Below 120 is bad. Beyond 170 nothing is
    // said, just as when the start of 90 is less than the shortest carry of 100.
    struct Case {
        float start, d;
        std::string_view expected;
    };
    // Carry 100..150 m, bounce 120..170 m, no penalty, fantastic from 75 % of the bounce range.
    const Case cases[] = {
        {300, 160, "fantastic"}, {300, 157.5f, "fantastic"}, {300, 157, "good"},
        {300, 120, "good"},      {300, 119, "bad"},          {300, 171, ""},
        {90, 160, ""},  // the hole is closer than the club carries
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundSMStateBeforeHitOutGreen::QualityComment(c.start, c.d, 100, 150, 120, 170,
                                                                1.0f, 0.75f),
                  c.expected)
            << c.start << " " << c.d;
    }
}

TEST(HitComments, TheVerdictOnAStoppedBall) {
    // The state is built without a loader or a director. Its lists and thresholds are filled in
    // first, then Initialize is called, and after that ChooseVerdict works from its inputs alone.
    SoundSMStateBunkerHit state;
    state.clipLists = {{"_fantasticApproach", {"Y-Fantastic_Approach-1"}},
                       {"_greenComments", {"Y-Green-1"}},
                       {"_fairwayComments", {"Y-Fairway-1"}}};
    state._fantasticStopBall = 0.9f;
    state._goodStopBall = 0.7f;
    state._fantasticStopBallShort = 0.95f;
    state._goodStopBallShort = 0.8f;
    state._goodApproachDistance = 0.5f;
    state.Initialize();
    using In = SoundSMHitState::VerdictInputs;
    // The coin is passed in and not drawn, so both outcomes can be tested. Fields left out at the
    // end of a row take their defaults. Seen as the share of the starting distance gained, 300 to
    // 20 is 0.93, over the 0.9 for fantastic, and 300 to 80 is 0.73, over the 0.7 for good. On the
    // short hole 100 to 8 is 0.92, which misses the 0.95 asked there and is good.
    struct Case {
        const char* what;
        In in;
        std::string_view commentator, audience;
    };
    // start, distance, carry min, carry max, fairway, green, deep rough, pitch, from green,
    // coin, short hole
    const Case cases[] = {
        {"short advance on the fairway", {300, 200, 200, 250, true}, "bad", ""},
        {"fantastic", {300, 20, 200, 250}, "fantastic", "fantastic"},
        {"fantastic from deep rough", {300, 20, 200, 250, false, false, true}, "good", "fantastic"},
        {"fantastic pitch approach",
         {150, 10, 60, 90, false, false, false, true, false, 0},
         "fantasticApproach",
         "fantastic"},
        {"the same pitch from 250 m",
         {250, 20, 60, 90, false, false, false, true, false, 0},
         "fantastic",
         "fantastic"},
        {"good on the fairway, coin 0",
         {300, 80, 200, 250, true, false, false, false, false, 0},
         "fairway",
         "good"},
        {"good on the fairway, coin 1",
         {300, 80, 200, 250, true, false, false, false, false, 1},
         "good",
         "good"},
        {"good by the gain from far", {400, 300, 150, 150}, "good", "good"},
        {"poor, ending on the green", {100, 50, 200, 250, false, true}, "green", ""},
        {"poor, putted on the green",
         {100, 50, 200, 250, false, true, false, false, true},
         "bad",
         ""},
        {"a par 3 asks more",
         {100, 8, 200, 250, false, false, false, false, false, 1, true},
         "good",
         "good"},
    };
    for (const Case& c : cases) {
        const SoundSMHitState::Verdict verdict = state.ChooseVerdict(c.in);
        EXPECT_EQ(verdict.commentator, c.commentator) << c.what;
        EXPECT_EQ(verdict.audience, c.audience) << c.what;
    }
}

// ---- the director in the game ----

class CommentaryInGame : public golftest::GameFixture {
protected:
    SoundSM& director() { return *events().soundSM; }
    // Sends the hit through the round's guard, which logs a failure thrown by the commentary under
    // the name given here instead of letting it reach the test.
    void Hit() {
        RoundGuard::Comments("OnHitBall", [this] { events().OnHitBall(); });
    }
};

TEST_F(CommentaryInGame, TheDirectorSpeaksInCoursePlayOnly) {
    // In classic practice the stored preference decides: 1 switches the director on, 2 switches it
    // off, and without one it is off. A stored 1 does not help on the driving range, the putting
    // green or in learning.
    struct Case {
        ScoreType type;
        GameMode mode;
        int overridePref;  // -1: not stored
        bool active;
    };
    const Case cases[] = {
        {ScoreType::Classic, GameMode::Individual, -1, true},
        {ScoreType::Classic, GameMode::Competition, -1, true},
        {ScoreType::Classic, GameMode::Practice, -1, false},
        {ScoreType::Classic, GameMode::Practice, 1, true},
        {ScoreType::Classic, GameMode::Practice, 2, false},
        {ScoreType::Distance, GameMode::Practice, 1, false},
        {ScoreType::PuttingGreen, GameMode::Practice, 1, false},
        {ScoreType::Minigolf, GameMode::Individual, -1, false},
        {ScoreType::Learning, GameMode::Learning, 1, false},
    };
    for (const Case& c : cases) {
        engine::Prefs& prefs = engine::World::Current().prefs();
        if (c.overridePref >= 0) {
            prefs.SetInt("OverrideGameMode", c.overridePref);
        } else {
            // The rows share one preference store, so a value left by an earlier row has to be
            // removed and not just ignored.
            prefs.DeleteKey("OverrideGameMode");
        }
        gm().scoreType = c.type;
        gm().gameMode = c.mode;
        gm().mainMenu = false;
        director().OnGameStarted();
        EXPECT_EQ(director()._enabled, c.active)
            << engine::EnumName(c.type) << " " << engine::EnumName(c.mode) << " " << c.overridePref;
        // A director switched off must also have no state, even when the row before had left it in
        // one.
        EXPECT_EQ(director().GetCurrentState() != nullptr, c.active);
    }
}

struct HoledCase {
    // Also the number that GetShotType is expected to give: 0 for par, 1 for birdie, 2 for eagle.
    int underPar;  // strokes under the hole's par that holing gives
    std::vector<std::string> narrator;
    std::string audience;
};

class HoledPutt : public CommentaryInGame, public testing::WithParamInterface<HoledCase> {};

// A course game's putt, through the round's own order of events: the ball placed by the hole,
// struck, stepped and stopped in the cup; the holed line is the one of the stroke's score.
TEST_P(HoledPutt, GetsTheLineOfItsScore) {
    const HoledCase& c = GetParam();
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    auto* score = gm().GetScoreLogic<ScoreLogicGC>();
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(director()._enabled);
    const int par = score->currentHolePar();
    // The count set next must not be negative, which would happen on a hole whose par is too low
    // for the case.
    ASSERT_GE(par - 1 - c.underPar, 0);
    // The coming hit adds the last stroke. On a par 4 with one under par, 2 strokes are set, the
    // putt is the third, and holing it is a birdie.
    score->SetCurrentHoleStroke(par - 1 - c.underPar);
    const engine::Vector3 cup = gm().hole->transform().position();
    ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.05f, 1.5f));
    gm().OnPlaceBall();
    // Has to be in place before the hit, because the before-hit state picks the hit state by the
    // distance from this point to the hole.
    ball().positionToFall = cup;
    gm().OnClubHit();
    // If the hand-over failed, the stop would be judged by the wrong kind of state, so the test
    // ends here and shows the state's label.
    ASSERT_NE(dynamic_cast<SoundSMHitState*>(director().GetCurrentState()), nullptr)
        << director()._lastState;
    Step(5);
    ball().data.atHole = true;
    gm().OnStopBall();
    EXPECT_EQ(static_cast<int>(score->GetShotType(false)), c.underPar);
    bool heard = false;
    for (const std::string& line : c.narrator) {
        heard = heard || director()._lastNarratorPlayed == "Narrator clip: " + line;
    }
    EXPECT_TRUE(heard) << director()._lastNarratorPlayed;
    // rfind with start 0 can match only at the beginning, so this is a prefix test; the number of
    // the take is left open.
    EXPECT_EQ(director()._lastAudiencePlayed.rfind(c.audience, 0), 0u)
        << director()._lastAudiencePlayed;
}

INSTANTIATE_TEST_SUITE_P(
    ByScore, HoledPutt,
    testing::Values(HoledCase{0, {"X-Hole_Par-1", "X-Hole_Par-2"}, "Audience clip: Z-Hole-"},
                    HoledCase{1, {"X-Hole_Birdie-1"}, "Audience clip: Z-Fantastic-"},
                    HoledCase{2, {"X-Hole_Eagle-1"}, "Audience clip: Z-Fantastic-"}));

// Where a stroke that does not drop ends decides its line: water, sand, out of the scene, out of
// bounds.
TEST_F(CommentaryInGame, ABallThatEndsInTroubleGetsItsLine) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    struct Case {
        // A pointer to the flag of BallData that the row raises, so that one loop can serve four
        // different lies.
        bool BallData::*lie;
        const char* narrator;  // prefix of the label; empty: unchanged
        const char* commentator;
    };
    const Case cases[] = {
        {&BallData::atPond, "Narrator clip: X-Pond-", ""},
        {&BallData::atBunker, "", "Commentator clip: Y-Bunker-1"},
        {&BallData::outOfScene, "Narrator clip: X-Out-1", ""},
        {&BallData::outOfCourse, "Narrator clip: X-Lateral_Hazard-1", ""},
    };
    for (const Case& c : cases) {
        director().StopEverything();
        // The labels keep the last line, so without clearing them a row could pass on what the row
        // before had said.
        director()._lastNarratorPlayed.clear();
        director()._lastCommentatorPlayed.clear();
        const engine::Vector3 cup = gm().hole->transform().position();
        ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.05f, 30.0f));
        gm().OnPlaceBall();
        ball().positionToFall = cup + engine::Vector3(0.0f, 0.0f, 10.0f);
        gm().OnClubHit();
        Step(3);
        // Raised only after the hit and a few steps, so the stroke starts from a normal lie and
        // ends in trouble.
        ball().data.*c.lie = true;
        gm().OnStopBall();
        // An empty prefix is found at position 0 in any label, so a row tests just the voice it
        // names.
        EXPECT_EQ(director()._lastNarratorPlayed.rfind(c.narrator, 0), 0u)
            << director()._lastNarratorPlayed;
        EXPECT_EQ(director()._lastCommentatorPlayed.rfind(c.commentator, 0), 0u)
            << director()._lastCommentatorPlayed;
        // Lowered again, or the next row would stop with two lies at once.
        ball().data.*c.lie = false;
    }
}

// At the hit the before-hit state hands over to the hit state whose range holds the predicted
// landing point's distance to the hole; a landing in a gap of the ranges is logged by the
// round's guard and the before-hit state stays.
TEST_F(CommentaryInGame, TheHitStateIsChosenByTheLandingDistance) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    // The fixture's course has no green surface under its cup: every landing here is off the
    // green, and the four off-green ranges are chosen from.
    const engine::Vector3 cup = gm().hole->transform().position();
    struct Case {
        float landing;  // metres from the cup, away from the tee side
        const char* state;
    };
    const Case cases[] = {
        {10.0f, "ShortGame"}, {60.0f, "Approach"}, {150.0f, "Approach"}, {300.0f, "Drive"}};
    for (const Case& c : cases) {
        // Placing the ball anew brings the director back to a before-hit state, from which the
        // next landing can be chosen.
        ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.05f, 1.0f));
        gm().OnPlaceBall();
        ball().positionToFall = cup + engine::Vector3(0.0f, 0.0f, c.landing);
        // The ball's own landing prediction is left out: the round's guarded fan-out alone.
        Hit();
        EXPECT_EQ(director()._lastState, std::string("Current state: ") + c.state) << c.landing;
        Step();
    }
    // The guard turns failures into log entries, so an empty error list is what shows that the
    // four hits went through without one.
    ASSERT_TRUE(log().errors().empty()) << log().errors().front();

    auto* offGreen = dynamic_cast<SoundSMBeforeHitState*>(director().states->Find("OffGreen"));
    ASSERT_NE(offGreen, nullptr);
    // The range is cut to 30 to 50 m. The 60 m landing that led to Approach above now falls
    // between two ranges, and the choice fails.
    offGreen->_nearHitOutGreenDistances = {30.0f, 50.0f};
    ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.05f, 120.0f));
    gm().OnPlaceBall();
    // Kept after the placement, so that the comparison at the end is with the before-hit state the
    // ball was placed into.
    const std::string before = director()._lastState;
    ball().positionToFall = cup + engine::Vector3(0.0f, 0.0f, 60.0f);
    Hit();
    EXPECT_TRUE(
        log().ContainsExactly("OnHitBall. Comments error: Distance doesn't fit any criteria"));
    EXPECT_EQ(director()._lastState, before);
}

TEST_F(CommentaryInGame, AnotherPlayersLineIsHeardAndAnUnknownKindIsRefused) {
    Step(3);  // the voices' packs are loaded
    // The kind arrives as a plain number and must be checked before it is used as a ClipType. Both
    // 7 and -1 are outside the known kinds, and the audience label stays empty after them.
    OnlinePlayerNoAvatar::PlayRemoteClip("X-Hole_Par-2", static_cast<int>(ClipType::Narrator),
                                         true);
    EXPECT_EQ(director()._lastNarratorPlayed, "Narrator clip: X-Hole_Par-2");
    OnlinePlayerNoAvatar::PlayRemoteClip("Z-Hole-1", 7, true);
    EXPECT_TRUE(log().ContainsExactly("_playClip: unknown clip type 7"));
    OnlinePlayerNoAvatar::PlayRemoteClip("Z-Hole-1", -1, true);
    EXPECT_EQ(director()._lastAudiencePlayed, "");
}

// Close to the hole after several strokes, the narrator says what holing the next one scores;
// not in the first 30 s of the run, and not before the third stroke.
TEST_F(CommentaryInGame, TheForParLineNeedsThreeStrokesNearTheHole) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    auto* score = gm().GetScoreLogic<ScoreLogicGC>();
    ASSERT_NE(score, nullptr);
    const engine::Vector3 cup = gm().hole->transform().position();
    // Starts the before-hit state again 30 m from the cup with the given strokes made, and returns
    // what the narrator then said. OnNextHole on the three states makes the once-a-hole remarks
    // available again. 110 steps, 2.2 s, let a delayed remark come out.
    auto startNearTheHole = [&](int strokes) {
        score->SetCurrentHoleStroke(strokes);
        director()._lastNarratorPlayed.clear();
        serveZone().transform().SetPosition(cup + engine::Vector3(0.0f, 0.0f, 30.0f));
        ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.05f, 30.0f));
        for (auto* state :
             {director()._notGreenState, director()._greenState, director()._bunkerState}) {
            state->OnNextHole();
        }
        director().CalculateInitialState();
        Step(2 * 50 + 10);
        return director()._lastNarratorPlayed;
    };
    // The first start has to fall into the quiet first 30 s of the run, so the setup must not have
    // used them up.
    ASSERT_LT(engine::Time::time(), 28.0f);
    EXPECT_EQ(startNearTheHole(score->currentHolePar() - 1), "") << "the run has just begun";
    Step(31 * 50);
    EXPECT_EQ(startNearTheHole(2), "");
    const int par = score->currentHolePar();
    struct Case {
        int strokes;
        const char* line;
    };
    // With par - 1 strokes made, holing the next one scores par; with par - 2 it is a birdie.
    for (const Case& c : {Case{par - 1, "Narrator clip: X-For_Par-1"},
                          Case{par - 2, "Narrator clip: X-For_Birdie-1"}}) {
        // On a par 4 the birdie case would have only 2 strokes made, fewer than the remark
        // requires, so it is left out there.
        if (c.strokes < 3) {
            continue;
        }
        Step(31 * 50);  // the quiet window after the last remark
        EXPECT_EQ(startNearTheHole(c.strokes), c.line) << c.strokes;
    }
}

// The lines of a putt's roll, each 0.1 s long so that a voice is free again a few frames on.
void RegisterShortLines(const std::vector<std::string>& lines) {
    // 100 samples at 1000 a second are 0.1 s, or five steps.
    for (const std::string& line : lines) {
        engine::AudioSystem::Get().RegisterClip(
            engine::AudioClip::Create(line, 1, 1000, std::vector<float>(100, 0.1f)));
    }
}

// A ball that only the test moves: the director's physics step sees exactly the positions set.
void HoldStill(BallState& ball) {
    // The ball may have no rigid body, and then there is nothing to hold. Otherwise it is made
    // kinematic and its speed is cleared.
    if (engine::Rigidbody* body = ball.RigidBody()) {
        body->SetIsKinematic(true);
        body->SetVelocity(engine::Vector3(0.0f, 0.0f, 0.0f));
    }
}

// A putt from 2 m, followed step by step: the going-away remark when it runs on past the cup,
// the tie when it then comes back, and the short putt's lines at the stop.
TEST_F(CommentaryInGame, APuttThatRunsPastTheCupGoesAwayAndMayComeBack) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    RegisterShortLines({"X-Going_Away-1", "Z-Going_Away-1", "Y-Tie-1", "Y-Bad_Stop-1"});
    Step(3);
    auto* putt = dynamic_cast<SoundSMStateGreenHit*>(director().states->Find("Putt"));
    ASSERT_NE(putt, nullptr);
    HoldStill(ball());
    const engine::Vector3 cup = gm().hole->transform().position();
    struct Case {
        const char* what;
        // The path is what sets the rows apart. The narrator speaks once the ball is 1.2 m past
        // the cup, but not at 0.8 m. In the second row it then comes back from 1.2 to 0.3 m, which
        // turns the stop remark into the tie.
        std::vector<float> path;  // the ball's offset along the line at each physics step:
                                  // positive short of the cup, negative past it
        const char* narrator;
        const char* commentator;
        const char* audience;
    };
    const Case cases[] = {
        {"runs on past the cup",
         {1.5f, 0.8f, 0.2f, -0.5f, -1.2f, -1.6f},
         "Narrator clip: X-Going_Away-1",
         "Commentator clip: Y-Bad_Stop-1",
         "Audience clip: Z-Going_Away-1"},
        {"runs past and comes back toward the cup",
         {1.5f, 0.8f, 0.2f, -0.5f, -1.2f, -0.9f, -0.3f},
         "Narrator clip: X-Going_Away-1",
         "Commentator clip: Y-Tie-1",
         "Audience clip: Z-Going_Away-1"},
        {"stops short",
         {1.5f, 1.0f, 0.6f},
         "",
         "Commentator clip: Y-Bad_Stop-1",
         "Audience clip: Z-Going_Away-1"},
        {"rolls past by less than the going-away threshold",
         {1.5f, 0.8f, 0.2f, -0.5f, -0.8f},
         "",
         "Commentator clip: Y-Bad_Stop-1",
         "Audience clip: Z-Going_Away-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director().StopEverything();
        Step(10);
        director()._lastNarratorPlayed.clear();
        director()._lastCommentatorPlayed.clear();
        director()._lastAudiencePlayed.clear();
        ball().data.atHole = false;
        // The ball is put at 2 m before the state is entered, so that the putt starts from there
        // and not from where the last row ended.
        ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.0f, 2.0f));
        director().ChangeState(putt);
        for (float z : c.path) {
            ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.0f, z));
            // Called by hand once for each position, without a world step, so the state sees the
            // path point by point.
            director().FixedUpdate();
        }
        // 0.2 s outlast the 0.1 s clips. If the voice were still busy, the unforced line at the
        // stop would be dropped.
        Step(10);  // the remark made during the roll has ended
        director().OnStopBall();
        EXPECT_EQ(director()._lastNarratorPlayed, c.narrator);
        EXPECT_EQ(director()._lastCommentatorPlayed, c.commentator);
        EXPECT_EQ(director()._lastAudiencePlayed, c.audience);
    }
}

// An approach that lands on the green and spins back toward the player: the audience at the
// turn, and the back-spin line at the stop when the stroke carried enough back spin.
TEST_F(CommentaryInGame, AnApproachThatSpinsBackOnTheGreenGetsTheBackSpinLine) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    RegisterShortLines({"X-Back_Spin-1", "Z-Back_Spin-1", "Z-Near_Hole-1", "Z-Near_Hole-2"});
    Step(3);
    auto* approach = dynamic_cast<SoundSMStateOutGreenHit*>(director().states->Find("Approach"));
    ASSERT_NE(approach, nullptr);
    HoldStill(ball());
    BallSpin* spin = ball().GetComponent<BallSpin>();
    // The spin is read from this component, so one is added when the ball has none.
    if (spin == nullptr) {
        spin = &ball().gameObject().AddComponent<BallSpin>();
    }
    const engine::Vector3 cup = gm().hole->transform().position();
    struct Case {
        const char* what;
        float bSpin;
        bool onGreen;
        std::vector<float> path;  // offset from the cup along the line, the start at 60 m
        bool backSpinLine;
        bool audienceAtTheTurn;
    };
    // The turn shows as a distance that grows again, such as 14 to 16 m. On the green that alone
    // brings the audience; the narrator's line also needs the spin, which 3 satisfies and 0.5 does
    // not. Off the green neither speaks, and a path that only comes nearer has no turn.
    const Case cases[] = {
        {"spins back on the green", 3.0f, true, {30.0f, 15.0f, 14.0f, 16.0f}, true, true},
        {"spins back with too little spin", 0.5f, true, {30.0f, 15.0f, 16.0f}, false, true},
        {"comes back off the green", 3.0f, false, {30.0f, 15.0f, 16.0f}, false, false},
        {"stops without coming back", 3.0f, true, {30.0f, 15.0f, 14.0f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director().StopEverything();
        Step(10);
        director()._lastNarratorPlayed.clear();
        director()._lastAudiencePlayed.clear();
        // Off the green while the state is entered, and on it only afterwards, as for an approach
        // that is struck from outside and lands there.
        ball().data.atGreen = false;
        ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.0f, 60.0f));
        spin->bSpin = c.bSpin;
        director().ChangeState(approach);
        ball().data.atGreen = c.onGreen;
        for (float z : c.path) {
            ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.0f, z));
            director().FixedUpdate();
        }
        // Checked before OnStopBall, because the stop can bring an audience line of its own and
        // hide what happened at the turn.
        EXPECT_EQ(director()._lastAudiencePlayed.rfind("Audience clip: Z-", 0) == 0,
                  c.audienceAtTheTurn)
            << director()._lastAudiencePlayed;
        Step(10);
        director().OnStopBall();
        EXPECT_EQ(director()._lastNarratorPlayed == "Narrator clip: X-Back_Spin-1", c.backSpinLine)
            << director()._lastNarratorPlayed;
    }
    ball().data.atGreen = false;
}

// An online opponent's shot is commented on his own device, which sends its lines here: this
// device's director says nothing of its own, however the shot ends.
TEST_F(CommentaryInGame, AnOnlineOpponentsShotIsNotCommentedOnThisDevice) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    auto* score = gm().GetScoreLogic<ScoreLogicGC>();
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(director()._enabled);
    const engine::Vector3 cup = gm().hole->transform().position();
    struct Case {
        const char* what;
        int currentPlayer;
        bool heard;
    };
    // The same holed putt is played twice with only the player changed. The second row shows that
    // the silence of the first comes from the turn and not from the setup.
    const Case cases[] = {{"the opponent's turn", 1, false}, {"the local player's turn", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changed after the game has been started and the director enabled, so that its silence
        // cannot come from being switched off.
        gm().gameMode = GameMode::Online;
        turns().turnData.nLocalPlayer = 0;
        turns().turnData.nCurrentPlayer = c.currentPlayer;
        director().StopEverything();
        Step(150);
        director()._lastNarratorPlayed.clear();
        director()._lastCommentatorPlayed.clear();
        director()._lastAudiencePlayed.clear();
        // One stroke short of par, so the putt is holed for par, a result that does have a line.
        score->SetCurrentHoleStroke(score->currentHolePar() - 1);
        ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.05f, 1.5f));
        gm().OnPlaceBall();
        ball().positionToFall = cup;
        gm().OnClubHit();
        Step(5);
        ball().data.atHole = true;
        gm().OnStopBall();
        ball().data.atHole = false;
        EXPECT_EQ(!director()._lastNarratorPlayed.empty(), c.heard)
            << director()._lastNarratorPlayed;
        EXPECT_EQ(!director()._lastAudiencePlayed.empty(), c.heard)
            << director()._lastAudiencePlayed;
        // The labels could be empty while a source still sounds, so the sources themselves are
        // checked as well.
        if (!c.heard) {
            EXPECT_EQ(director()._lastCommentatorPlayed, "");
            EXPECT_EQ(Playing(director()._narratorSource), "");
            EXPECT_EQ(Playing(director()._audienceSource), "");
        }
    }
    gm().gameMode = GameMode::Individual;
}

// A long-shot remark keeps the state quiet for the next 30 s of play: the for-par line a later
// start of the state would give waits until the window has passed.
TEST_F(CommentaryInGame, ALongShotRemarkKeepsTheStateQuietForThirtySeconds) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    auto* score = gm().GetScoreLogic<ScoreLogicGC>();
    ASSERT_NE(score, nullptr);
    RegisterShortLines({"X-Long_Second-1"});
    const engine::Vector3 cup = gm().hole->transform().position();
    const int par = score->currentHolePar();
    // The remark needs three strokes made and the test makes par - 1, so the hole must be at least
    // a par 4.
    ASSERT_GE(par - 1, 3) << "the for-par line needs three strokes made";
    Step(31 * 50);  // past the window the run starts with
    for (auto* state :
         {director()._notGreenState, director()._greenState, director()._bunkerState}) {
        state->OnNextHole();
    }
    // Unlike the lambda of the for-par test, this one does not call OnNextHole. What has been said
    // on the hole therefore carries over from one start to the next, which the last check relies
    // on.
    auto startAt = [&](int strokes, float distance) {
        director().StopEverything();
        Step(10);
        director()._lastNarratorPlayed.clear();
        score->SetCurrentHoleStroke(strokes);
        serveZone().transform().SetPosition(cup + engine::Vector3(0.0f, 0.0f, distance));
        ball().transform().SetPosition(cup + engine::Vector3(0.0f, 0.05f, distance));
        director().CalculateInitialState();
        Step(2 * 50 + 10);  // the delay of a delayed remark
        return director()._lastNarratorPlayed;
    };
    EXPECT_EQ(startAt(1, 300.0f), "Narrator clip: X-Long_Second-1");
    EXPECT_EQ(startAt(par - 1, 30.0f), "") << "within 30 s of the long-shot remark";
    // A start takes 120 steps, 2.4 s. Counted from the long-shot start, the next one is at 2.4 s,
    // the one after these 20 s at 24.8 s and the one after 8 s more at 35.2 s, so the 30 s limit
    // lies between the last two.
    Step(20 * 50);
    EXPECT_EQ(startAt(par - 1, 30.0f), "") << "still within the window";
    Step(8 * 50);
    EXPECT_EQ(startAt(par - 1, 30.0f), "Narrator clip: X-For_Par-1") << "after the window";
    EXPECT_EQ(startAt(par - 1, 30.0f), "") << "once a hole";
}

// On the second hole's tee the narrator first tells how the first hole went, then, at the
// next start of the state, where the player stands against par.
TEST_F(CommentaryInGame, TheSecondTeeTellsThePreviousHoleAndThenTheScoreSoFar) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    auto* score = gm().GetScoreLogic<ScoreLogicGC>();
    ASSERT_NE(score, nullptr);
    // The fixture's course has no tee surface: the ball setter over one of its own, away from
    // the course.
    golftest::CourseKit kit;
    ASSERT_TRUE(gm().ballSetter);
    // Far from the course and 40 m up, so no surface of the course comes into the tee check.
    const engine::Vector3 tee(500.0f, 40.0f, 500.0f);
    const int surfaceLayer = kit.Ground("tee", tee, 6.0f).layer();
    // The mask has one bit for each layer, so shifting 1 by the layer number admits just that
    // layer.
    gm().ballSetter->teeMask = 1 << surfaceLayer;  // the lie surface, not the terrain under it
    gm().ballSetter->transform().SetPosition(tee + engine::Vector3(0.0f, 0.5f, 0.0f));
    Step();
    // The tee remarks depend on the ball setter recognising a tee. A failure here points at the
    // ground and not at the commentary.
    ASSERT_TRUE(gm().ballSetter->CheckTee());
    RegisterShortLines({"X-Last_Par-1", "X-Last_Birdie-1", "X-Last_Bogey-1",
                        "X-Last_Double_Bogey-1", "X-Above_Par-1", "X-Level_Par-1",
                        "X-Below_Par-1"});
    SoundSMBeforeHitState* offGreen = director()._notGreenState;
    ASSERT_NE(offGreen, nullptr);
    Step(31 * 50);  // past the window the run starts with
    const int firstPar = score->GetHolePar(0);
    struct Case {
        int overPar;  // strokes over par on the first hole
        const char* previousHole;
        const char* scoreSoFar;
    };
    const Case cases[] = {
        {-1, "Narrator clip: X-Last_Birdie-1", "Narrator clip: X-Below_Par-1"},
        {0, "Narrator clip: X-Last_Par-1", "Narrator clip: X-Level_Par-1"},
        {1, "Narrator clip: X-Last_Bogey-1", "Narrator clip: X-Above_Par-1"},
        {2, "Narrator clip: X-Last_Double_Bogey-1", "Narrator clip: X-Above_Par-1"},
        {3, "", "Narrator clip: X-Above_Par-1"},  // worse than a double bogey: not told
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overPar);
        // SetCurrentHoleStroke writes to the hole that is current. The first hole is made current
        // to receive its result, and then the second, with no stroke made yet.
        score->currentHole = 0;
        score->SetCurrentHoleStroke(firstPar + c.overPar);
        score->currentHole = 1;
        score->SetCurrentHoleStroke(0);
        for (auto* state :
             {director()._notGreenState, director()._greenState, director()._bunkerState}) {
            state->OnNextHole();
        }
        auto start = [&] {
            director().StopEverything();
            Step(10);
            director()._lastNarratorPlayed.clear();
            // The pools are emptied after the state has been entered and while the remark still
            // waits out its delay, which leaves the score remarks as the only ones to choose from.
            director().ChangeState(offGreen);
            // The hole's own remarks are left out: the score is the only candidate.
            for (ClipPool* pool :
                 {&offGreen->_waterAheadAvailable, &offGreen->_dogLegAvailable,
                  &offGreen->_bunkerNearHoleAvailable, &offGreen->_nearGreenAvailable,
                  &offGreen->_parThreeHoleAvailable}) {
                *pool = ClipPool{};
            }
            Step(2 * 50 + 10);  // the delay of the tee remarks
            return director()._lastNarratorPlayed;
        };
        // The three starts depend on their order: the state remembers what it has told on this
        // hole, so the same call gives the previous hole, then the standing, then nothing.
        EXPECT_EQ(start(), c.previousHole);
        EXPECT_EQ(start(), c.scoreSoFar);
        // The log counts strokes under par as positive, so a birdie, -1 in the table, is logged as
        // 1.
        EXPECT_TRUE(log().ContainsExactly("ARG Par so far: " + std::to_string(-c.overPar)));
        EXPECT_EQ(start(), "") << "one tee remark of each kind a hole";
    }
    score->currentHole = 0;
}

TEST_F(CommentaryVoices, ADoglegHoleIsKnownByItsLoadedScene) {
    auto* offGreen = dynamic_cast<SoundSMBeforeHitState*>(director->states->Find("OffGreen"));
    ASSERT_NE(offGreen, nullptr);
    offGreen->Initialize();
    EXPECT_FALSE(offGreen->CheckDogLeg());
    // Not every loaded course scene makes a dogleg: the scene ending in 2 leaves the answer at
    // false and the one ending in 8 turns it to true. Initialize is not called again in between,
    // so the loaded scenes are looked up at each call.
    world().scenes().Create("QuenbyClassic2");
    EXPECT_FALSE(offGreen->CheckDogLeg());
    world().scenes().Create("QuenbyClassic8");
    EXPECT_TRUE(offGreen->CheckDogLeg());
}

TEST_F(CommentaryVoices, ACondorIsToldInEachLanguageItsOwnWay) {
    auto& localization = Create("Localization").AddComponent<LocalizationManager>();
    Step();
    auto* putt = dynamic_cast<SoundSMHitState*>(director->states->Find("Putt"));
    ASSERT_NE(putt, nullptr);
    // The state is entered through the director before its method is called directly, so it speaks
    // through this director's voices.
    director->ChangeState(putt);
    struct Case {
        Languages language;
        const char* line;
    };
    // English and Japanese share the line for a great result, Spanish has a line for the condor
    // itself, and Korean falls to a line with the Y prefix, still spoken by the narrator. The
    // language is read at each call, so changing currentLang between rows is enough.
    const Case cases[] = {{Languages::en, "X-Great_Result-1"},
                          {Languages::jp, "X-Great_Result-1"},
                          {Languages::es, "X-Hole_Condor-1"},
                          {Languages::kr, "Y-Fantastic_Stop-1"}};
    for (const Case& c : cases) {
        localization.currentLang = c.language;
        director->StopEverything();
        putt->PlayAudioCondor();
        EXPECT_EQ(director->_lastNarratorPlayed, std::string("Narrator clip: ") + c.line)
            << engine::EnumName(c.language);
    }
}

}  // namespace
