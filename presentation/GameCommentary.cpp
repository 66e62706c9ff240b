/*
 * Builds the text data behind the spoken commentary of a golf round: the clip names of three
 * voices, nine sound states and the settings that name the before-hit states. The constants hold
 * JSON fragments, which States() joins into one object per state with the help of State().
 * GameCommentaryData() bundles the three parts on its first call and hands out the same object
 * afterwards. Clip names, state names and keys are plain text that has to agree across the
 * fragments, and the compiler checks none of it.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "presentation/SoundStatesLoader.h"

namespace Tarsel {

namespace {

// Every voice records the same lines in each language; a line's takes differ after the last "-".
// The narrator also says the commentator's fantastic verdict, when a condor or a holed bunker
// shot has no line of its own.
const char* const kPacks = R"({
    "narrator": [
        "X-Place_Ball-1", "X-Place_Ball-2", "X-Tee_Ball-1", "X-Tee_Ball-2",
        "X-For_Par-1", "X-For_Birdie-1", "X-For_Eagle-1", "X-For_Albatros-1", "X-For_Condor-1",
        "X-For_Bogey-1",
        "X-Last_Par-1", "X-Last_Birdie-1", "X-Last_Eagle-1", "X-Last_Albatros-1", "X-Last_Condor-1",
        "X-Last_Bogey-1", "X-Last_Double_Bogey-1",
        "X-Above_Par-1", "X-Below_Par-1", "X-Level_Par-1",
        "X-Water_Ahead-1", "X-Par_Three-1", "X-Near_Green-1", "X-Bunkers_Green-1", "X-Dog_Leg-1",
        "X-Long_Second-1",
        "X-Pick_Driver-1", "X-Pick_Wood-1", "X-Pick_Iron-1", "X-Pick_Wedge-1", "X-Pick_Putter-1",
        "X-Hole_Double_Bogey-1", "X-Hole_Bogey-1", "X-Hole_Par-1", "X-Hole_Par-2",
        "X-Hole_Birdie-1", "X-Hole_Eagle-1", "X-Hole_Albatros-1", "X-Hole_Condor-1",
        "X-Great_Result-1", "X-Out-1", "X-Lateral_Hazard-1", "X-Pond-1", "X-Pond-2",
        "X-Back_Spin-1", "X-Hole_From_Bunker-1", "X-Super_Shot_Green-1", "X-Super_Shot-1",
        "X-Super_Bad_Shot-1", "X-Going_Away-1",
        "X-You_Play-1", "X-You_Hit-1", "X-You_Drop-1", "X-You_Set-1",
        "Y-Fantastic_Stop-1"
    ],
    "commentator": [
        "Y-Fantastic_Hit-1", "Y-Good_Hit-1", "Y-Bad_Hit-1", "Y-Right-1", "Y-Left-1", "Y-Hook-1",
        "Y-Slice-1", "Y-Bunker-1", "Y-Fantastic_Approach-1", "Y-Good_Approach-1",
        "Y-Bad_Approach-1", "Y-Fantastic_Stop-1", "Y-Good_Stop-1", "Y-Bad_Stop-1", "Y-Green-1",
        "Y-Fairway-1", "Y-Tie-1", "Y-Going_Away-1"
    ],
    "audience": [
        "Z-Fantastic-1", "Z-Fantastic-2", "Z-Good-1", "Z-Hole-1", "Z-Near_Hole-1",
        "Z-Near_Hole-2", "Z-Going_Away-1", "Z-Back_Spin-1"
    ]
})";

// The lists shared by the three before-hit states.
const char* const kBeforeHitLists = R"(
        "_placeBallComments": ["X-Place_Ball-1", "X-Place_Ball-2"],
        "_teePlaceBallComments": ["X-Tee_Ball-1", "X-Tee_Ball-2"],
        "_parComments": ["X-For_Par-1"], "_birdieComments": ["X-For_Birdie-1"],
        "_eagleComments": ["X-For_Eagle-1"], "_albatrosComments": ["X-For_Albatros-1"],
        "_condorComments": ["X-For_Condor-1"], "_bogeyComments": ["X-For_Bogey-1"],
        "_pickClubComments": ["X-Pick_Driver-1", "X-Pick_Wood-1", "X-Pick_Wood-1",
            "X-Pick_Iron-1", "X-Pick_Iron-1", "X-Pick_Iron-1", "X-Pick_Iron-1", "X-Pick_Iron-1",
            "X-Pick_Iron-1", "X-Pick_Iron-1", "X-Pick_Wedge-1", "X-Pick_Wedge-1",
            "X-Pick_Wedge-1", "X-Pick_Putter-1"],
        "_parLastHoleComments": ["X-Last_Par-1"], "_birdieLastHoleComments": ["X-Last_Birdie-1"],
        "_eagleLastHoleComments": ["X-Last_Eagle-1"],
        "_albatrosLastHoleComments": ["X-Last_Albatros-1"],
        "_condorLastHoleComments": ["X-Last_Condor-1"],
        "_bogeyLastHoleComments": ["X-Last_Bogey-1"],
        "_doubleBogeyLastHoleComments": ["X-Last_Double_Bogey-1"],
        "_aboveParComments": ["X-Above_Par-1"], "_belowParComments": ["X-Below_Par-1"],
        "_parBeforeHitComments": ["X-Level_Par-1"],
        "_waterAheadComments": ["X-Water_Ahead-1"], "_parThreeHoleComments": ["X-Par_Three-1"],
        "_nearGreenComments": ["X-Near_Green-1"], "_bunkerNearHoleComments": ["X-Bunkers_Green-1"],
        "_dogLegComments": ["X-Dog_Leg-1"])";

// Starts with a comma because it continues kBeforeHitLists, whose last entry has none. OffGreen
// and InBunker append it, while OnGreen goes without these lists.
const char* const kOffGreenHitLists = R"(,
        "_fantasticHits": ["Y-Fantastic_Hit-1"], "_goodHits": ["Y-Good_Hit-1"],
        "_badHits": ["Y-Bad_Hit-1"], "_rightHits": ["Y-Right-1"], "_leftHits": ["Y-Left-1"],
        "_hookHits": ["Y-Hook-1"], "_sliceHits": ["Y-Slice-1"])";

// Landing on the green: beyond 8 m of the hole a long putt; off it, by distance to the hole.
const char* const kHitChoice = R"(
    "clip": {"_longSecondShot": "X-Long_Second-1"},
    "links": {
        "_farFromHoleGreenHit": "LongPutt", "_nearHoleGreenHit": "Putt",
        "_farOutGreenHit": "Drive", "_mediumOutGreenHit": "Approach",
        "_nearOutGreenHit": "Approach", "_closeOutGreenHit": "ShortGame"
    },
    "ranges": {
        "_farGreenDistance": [8, 100000], "_nearGreenDistance": [0, 8],
        "_farHitOutGreenDistances": [250, 100000], "_mediumHitOutGreenDistances": [100, 250],
        "_nearHitOutGreenDistances": [30, 100], "_closeHitOutGreenDistances": [0, 30]
    }
})";

// Shared by the six states that follow a hit, so a change here reaches drives, approaches, bunker
// shots and putts alike. It ends without a comma: BunkerShot uses it as it stands, and the other
// states bring the comma along with their own lists.
const char* const kResultLists = R"(
        "_doubleBogeyNarrator": ["X-Hole_Double_Bogey-1"], "_bogeyNarrator": ["X-Hole_Bogey-1"],
        "_parNarrator": ["X-Hole_Par-1", "X-Hole_Par-2"], "_birdieNarrator": ["X-Hole_Birdie-1"],
        "_eagleNarrator": ["X-Hole_Eagle-1"], "_albatrosNarrator": ["X-Hole_Albatros-1"],
        "_condorNarrator": ["X-Hole_Condor-1"], "_greatGenericResult": ["X-Great_Result-1"],
        "_outComments": ["X-Out-1"], "_lateralHazardComments": ["X-Lateral_Hazard-1"],
        "_pondComments": ["X-Pond-1", "X-Pond-2"], "_bunkerComments": ["Y-Bunker-1"],
        "_fantasticAudience": ["Z-Fantastic-1", "Z-Fantastic-2"], "_goodAudience": ["Z-Good-1"],
        "_holeAudience": ["Z-Hole-1"],
        "_fantasticApproach": ["Y-Fantastic_Approach-1"], "_goodApproach": ["Y-Good_Approach-1"],
        "_badApproach": ["Y-Bad_Approach-1"],
        "_fantasticHitOnStopBall": ["Y-Fantastic_Stop-1"], "_goodHitsOnStopBall": ["Y-Good_Stop-1"],
        "_badHitsOnStopBall": ["Y-Bad_Stop-1"], "_greenComments": ["Y-Green-1"],
        "_fairwayComments": ["Y-Fairway-1"])";

// The higher grade needs the higher value in both pairs, 0.95 over 0.8 and 0.97 over 0.85. The
// fragment has no braces: the user opens "values" before it and closes it afterwards.
const char* const kResultValues = R"(
        "_fantasticStopBall": 0.95, "_goodStopBall": 0.8, "_fantasticStopBallShort": 0.97,
        "_goodStopBallShort": 0.85, "_goodApproachDistance": 0.7)";

// Closes "clips" but leaves the state's own object open, so `rest` must begin with a comma and end
// with the outer closing brace. Nothing is escaped, so the arguments must already be valid JSON
// text.
std::string State(const std::string& kind, const std::string& clips, const std::string& rest) {
    return R"({"class": ")" + kind + R"(", "clips": {)" + clips + "}" + rest;
}

// Returns pairs of a state's name and its JSON text. Fragments used by several states are put
// together first, then each state picks its own.
std::vector<std::pair<std::string, std::string>> States() {
    // kHitChoice brings the state's closing brace but no leading comma, so the comma is added here
    // to make it fit as the `rest` of State().
    const std::string hitChoice = std::string(",") + kHitChoice;
    // Out of a bunker a short shot gets the result commentary alone.
    std::string bunkerChoice = hitChoice;
    // The text searched for must match kHitChoice to the character, spaces included; if it were
    // not found, replace would throw std::out_of_range. With the link changed, a 20 m shot out of
    // a bunker leads to BunkerShot instead of ShortGame, while a 40 m one still leads to Approach.
    bunkerChoice.replace(bunkerChoice.find(R"("_closeOutGreenHit": "ShortGame")"),
                         std::string_view(R"("_closeOutGreenHit": "ShortGame")").size(),
                         R"("_closeOutGreenHit": "BunkerShot")");
    // Drive, Approach and ShortGame add these lists for back spin and for holing out from a
    // bunker. BunkerShot and the putts do not have them.
    const std::string approachLists = std::string(kResultLists) + R"(,
        "_backSpinComments": ["X-Back_Spin-1"], "_goodBackSpinAudience": ["Z-Back_Spin-1",
            "Z-Near_Hole-1", "Z-Near_Hole-2"], "_holeFromBunker": ["X-Hole_From_Bunker-1"])";
    // One side of each + has to be a std::string, since two literals cannot be added. The two
    // braces at the end close "values" and then the state.
    const std::string approachValues =
        R"(, "values": {)" + std::string(kResultValues) +
        R"(, "_minimumBallSpin": 1, "_distanceToHoleForAudience": 10}})";
    // Putts swap the back-spin lists for ones about a ball going away and a tie, and use 3 instead
    // of 10 as the audience's distance to the hole.
    const std::string putt = State("SoundSMStateGreenHit", std::string(kResultLists) + R"(,
            "_goingAwayComments": ["X-Going_Away-1"], "_goingAwayAudience": ["Z-Going_Away-1"],
            "_tieComments": ["Y-Tie-1"], "_audienceNearHole": ["Z-Near_Hole-1", "Z-Near_Hole-2"])",
                                   R"(, "values": {)" + std::string(kResultValues) +
                                       R"(, "_distanceToHoleForAudience": 3},
            "ranges": {"_minimumAngleForTie": [150, 180]}})");
    // The first three names are repeated in the settings of GameCommentaryData(), the other six
    // are targets in "links", so renaming a state means changing those places too. Approach serves
    // two ranges, 30 to 100 and 100 to 250. Approach and ShortGame carry the same text, as do
    // LongPutt and Putt.
    return {
        {"OffGreen", State("SoundSMStateBeforeHitOutGreen",
                           std::string(kBeforeHitLists) + kOffGreenHitLists, hitChoice)},
        {"InBunker", State("SoundSMStateBeforeHitOutGreen",
                           std::string(kBeforeHitLists) + kOffGreenHitLists, bunkerChoice)},
        {"OnGreen", State("SoundSMStateBeforeHitInGreen", kBeforeHitLists, hitChoice)},
        {"Drive",
         State("SoundSMStateFarOutGreenHit", approachLists,
               R"(, "clip": {"_superShotGreen": "X-Super_Shot_Green-1",
                            "_superShot": "X-Super_Shot-1", "_superBadShot": "X-Super_Bad_Shot-1"},
                           "values": {)" +
                   std::string(kResultValues) + R"(, "_distanceToHoleForAudience": 10}})")},
        {"Approach", State("SoundSMStateOutGreenHit", approachLists, approachValues)},
        {"ShortGame", State("SoundSMStateOutGreenHit", approachLists, approachValues)},
        {"BunkerShot", State("SoundSMStateBunkerHit", kResultLists,
                             R"(, "values": {)" + std::string(kResultValues) + "}}")},
        {"LongPutt", putt},
        {"Putt", putt},
    };
}

}  // namespace

const CommentaryData& GameCommentaryData() {
    // A local static is built once, even when several threads make the first call together, and
    // lasts until the program ends, so callers may keep the reference. The initializers follow the
    // order voices, states, settings.
    static const CommentaryData data{
        kPacks, States(),
        R"({"_notGreenState": "OffGreen", "_greenState": "OnGreen", "_bunkerState": "InBunker",
            "_timeToWaitForYouPlay": 0.5, "_timeBetweenYouPlaySounds": 15})"};
    return data;
}

}  // namespace Tarsel
