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
