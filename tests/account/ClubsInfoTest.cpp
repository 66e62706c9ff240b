/*
 * Checks the static lookups of the club table: names to club ids, where the player stands, carry
 * and bounce distances scaled by handicap, the club picked for a distance, lofts and display
 * names. Each call takes plain values and needs no game world, so the tests use no fixture and do
 * not depend on their order. Most tests walk a table of rows and compare one result per row. The
 * separate block at the end repeats the carry and club-choice checks with a tighter float
 * comparison and adds distances near the edge between two clubs.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "account/ClubsInfo.h"
#include "engine/core/EnumNames.h"

namespace {

using namespace Tarsel;

// The type is looked at before the level: "Sword" with "Drive" gives the putter, although "Drive"
// names a club under ClassicWood.
TEST(ClubsInfoTest, ClubsByTypeAndLevelNames) {
    struct Case {
        const char* type;
        const char* level;
        ClubId club;
    };
    for (const Case& c :
         {Case{"ClassicWood", "Drive", ClubId::Drive}, Case{"ClassicWood", "Wood5", ClubId::Wood5},
          Case{"ClassicIron", "Iron7", ClubId::Iron7}, Case{"ClassicPitch", "LW", ClubId::LobWedge},
          Case{"ClassicPutt", "BasicPutt", ClubId::Putt},
          // Every target-shot type is the putter here.
          Case{"Wood", "Pro", ClubId::Putt}, Case{"Sword", "Drive", ClubId::Putt},
          // A level that names no club of the type is its first club.
          Case{"ClassicIron", "Iron11", ClubId::Iron3}}) {
        // All rows share this one assertion, so the names streamed after it tell which row failed.
        EXPECT_EQ(ClubsInfo::GetClubId(c.type, c.level), c.club) << c.type << " " << c.level;
    }
}

TEST(ClubsInfoTest, WhereThePlayerStandsWithEachClub) {
    EXPECT_FLOAT_EQ(ClubsInfo::GetSetBallDistance(ClubId::Drive), 0.8f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetSetBallDistance(ClubId::Iron9), 0.686f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetSetBallDistance(ClubId::SandWedge), 0.67f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetSetBallDistance(ClubId::Putt), 0.3f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetClub(ClubId::Iron6).maxBounceDistance, 173.3f);
}

// Between handicap 0 and 48 the carry runs in a straight line. For the driver at 24, halfway, that
// is (258.6 + 170.1) / 2 = 214.35. Outside that range the handicap is clamped: 60 counts as 48 and
// -5 as 0.
TEST(ClubsInfoTest, DistancesFollowTheHandicapBetweenScratchAndTheInitialHandicap) {
    struct Case {
        ClubId club;
        int handicap;
        float distance;
    };
    for (const Case& c : {Case{ClubId::Drive, 0, 258.6f}, Case{ClubId::Drive, 48, 170.1f},
                          Case{ClubId::Drive, 24, 214.35f}, Case{ClubId::Drive, 60, 170.1f},
                          Case{ClubId::Drive, -5, 258.6f}, Case{ClubId::Putt, 24, 36.5f}}) {
        EXPECT_NEAR(ClubsInfo::GetAverageDistance(c.club, c.handicap), c.distance, 1e-3f)
            << engine::EnumName(c.club) << " at " << c.handicap;
    }
    // The overload by type and level name must agree with the lookup by id; 160.6 is also the
    // upper end of the 7-iron's range below.
    EXPECT_NEAR(ClubsInfo::GetAverageDistance(ClubType::ClassicIron, "Iron7", 0), 160.6f, 1e-4f);
    EXPECT_NEAR(ClubsInfo::GetClub(ClubId::Drive).GetBounceDistanceForHandicap(24), 154.5f, 1e-3f);
    // The pair holds the carry at the highest handicap first and the one at scratch second. The
    // floats are compared exactly here, so the function must return the table's own numbers,
    // without rounding from an interpolation.
    EXPECT_EQ(ClubsInfo::GetMinMaxClubDistance(ClubId::Iron7), std::make_pair(102.5f, 160.6f));
    EXPECT_EQ(ClubsInfo::GetMinMaxClubBounceDistance(ClubId::Iron6), std::make_pair(81.4f, 173.3f));
}

TEST(ClubsInfoTest, TheClubForADistanceIsTheShortestThatReachesAndNeverTheThreeWood) {
    struct Case {
        float distance;
        int handicap;
        ClubId club;
    };
    // A distance beyond every club, such as 300, falls back to the driver, and 0 gives the lob
    // wedge. In the last row the 7-iron is enough because its carry at handicap 48 is 102.5.
    for (const Case& c :
         {Case{60, 0, ClubId::LobWedge}, Case{79.4f, 0, ClubId::LobWedge},
          Case{100, 0, ClubId::PitchWedge}, Case{150, 0, ClubId::Iron7},
          Case{220, 0, ClubId::Drive}, Case{300, 0, ClubId::Drive}, Case{0, 0, ClubId::LobWedge},
          // At the initial handicap the 9-iron reaches only 82.2.
          Case{100, 48, ClubId::Iron7}}) {
        EXPECT_EQ(ClubsInfo::GetClubForDistance(c.distance, c.handicap), c.club)
            << c.distance << " at " << c.handicap;
    }
    // Bounce distances: the 9-iron's 130.8 beats the pitching wedge's 61.3.
    EXPECT_EQ(ClubsInfo::GetClubForBounceDistance(100, 0), ClubId::Iron9);
    EXPECT_EQ(ClubsInfo::GetClubForBounceDistance(500, 0), ClubId::Drive);
}

TEST(ClubsInfoTest, TypesNamesLoftsAndCounts) {
    // Each broad type has one representative club. The way back below is many to one: Wood5 maps
    // to Wood, while Wood maps to the driver, so a round trip can lose the club.
    EXPECT_EQ(ClubsInfo::GetClubIdForZELK(ClubType::Wood), ClubId::Drive);
    EXPECT_EQ(ClubsInfo::GetClubIdForZELK(ClubType::Iron), ClubId::Iron7);
    EXPECT_EQ(ClubsInfo::GetClubIdForZELK(ClubType::Pitch), ClubId::PitchWedge);
    EXPECT_EQ(ClubsInfo::GetClubIdForZELK(ClubType::Putt), ClubId::Putt);
    EXPECT_EQ(ClubsInfo::GetClubTypeFromClubId(ClubId::Wood5), ClubType::Wood);
    EXPECT_EQ(ClubsInfo::GetClubTypeFromClubId(ClubId::Iron3), ClubType::Iron);
    EXPECT_EQ(ClubsInfo::GetClubTypeFromClubId(ClubId::LobWedge), ClubType::Pitch);
    EXPECT_EQ(ClubsInfo::GetClassicClubTypeFromClubId(ClubId::Iron9), ClubType::ClassicIron);
    EXPECT_EQ(ClubsInfo::GetClassicClubTypeFromClubId(ClubId::Putt), ClubType::ClassicPutt);
    EXPECT_FLOAT_EQ(ClubsInfo::GetLoft(ClubId::Iron7, 3), 34.0f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetLoft(ClubId::Putt, 0), 2.0f);
    // An id without a name of its own, made by a cast, must still give a usable answer: 20 gets a
    // loft of 12, and 14 below gets the driver's name.
    EXPECT_FLOAT_EQ(ClubsInfo::GetLoft(static_cast<ClubId>(20), 0), 12.0f);
    EXPECT_EQ(ClubsInfo::GetNameToShow(ClubId::PitchWedge), "PITCH WEDGE");
    EXPECT_EQ(ClubsInfo::GetNameToShow(static_cast<ClubId>(14)), "DRIVER");
    EXPECT_EQ(ClubsInfo::GetClubSetNameToShow(2), "Quorvel");
    EXPECT_EQ(ClubsInfo::GetClubSetNameToShow(6), "Basic");
    EXPECT_EQ(ClubsInfo::GetClubSetNameToShow(-1), "Basic");
    // The flags stand for wood, iron, pitch and putt in that order, whatever the order of the
    // list. ClassicWood does not set the wood flag, so the first one stays false.
    EXPECT_EQ(
        ClubsInfo::ClubListToBoolList({ClubType::Iron, ClubType::Putt, ClubType::ClassicWood}),
        (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(ClubsInfo::GetNumClubsForClubType(ClubType::Putt), 1);
    EXPECT_EQ(ClubsInfo::GetNumClubsForClubType(ClubType::ClassicPutt), 1);
    EXPECT_EQ(ClubsInfo::GetNumClubsForClubType(ClubType::ClassicPitch), 3);
    EXPECT_EQ(ClubsInfo::GetNumClubsForClubType(ClubType::Iron), 7);
}

}  // namespace

namespace {

// EXPECT_FLOAT_EQ allows a few units in the last place, which is tighter than the 1e-3 used for
// the same carries above.
TEST(ClubsInfoDistances, CarryByHandicapAndTheClubForADistance) {
    using Tarsel::ClubId;
    using Tarsel::ClubsInfo;
    EXPECT_FLOAT_EQ(ClubsInfo::GetAverageDistance(ClubId::Drive, 0), 258.6f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetAverageDistance(ClubId::Drive, 48), 170.1f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetAverageDistance(ClubId::Drive, 24), 214.35f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetAverageDistance(ClubId::Drive, 60), 170.1f);
    EXPECT_FLOAT_EQ(ClubsInfo::GetAverageDistance(ClubId::Drive, -5), 258.6f);
    struct Case {
        float distance;
        ClubId club;
    };
    // At scratch 96.6 is still a sand wedge shot while 100 already needs the pitching wedge, so
    // these rows hold the border between the two.
    for (const Case& c :
         {Case{60.0f, ClubId::LobWedge}, Case{100.0f, ClubId::PitchWedge},
          Case{96.6f, ClubId::SandWedge}, Case{200.0f, ClubId::Iron3}, Case{220.0f, ClubId::Drive},
          Case{300.0f, ClubId::Drive}, Case{0.0f, ClubId::LobWedge}}) {
        EXPECT_EQ(ClubsInfo::GetClubForDistance(c.distance, 0), c.club) << c.distance << " m";
    }
    EXPECT_EQ(ClubsInfo::GetClubIdForZELK(Tarsel::ClubType::Wood), ClubId::Drive);
    EXPECT_EQ(ClubsInfo::GetClubIdForZELK(Tarsel::ClubType::Iron), ClubId::Iron7);
    EXPECT_EQ(ClubsInfo::GetClubIdForZELK(Tarsel::ClubType::Pitch), ClubId::PitchWedge);
    EXPECT_EQ(ClubsInfo::GetClubIdForZELK(Tarsel::ClubType::Putt), ClubId::Putt);
}

}  // namespace
