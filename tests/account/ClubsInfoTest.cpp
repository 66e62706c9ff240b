#include <gtest/gtest.h>

#include "account/ClubsInfo.h"

namespace {

using namespace Tarsel;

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

}  // namespace

namespace {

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
