/*
 * Checks how a MatchInfo travels as JSON: one test writes a record out and reads it back, the
 * other reads short texts that name just some of the fields, one of them with a wrong type. Both
 * rely on FromJson and FromJsonText returning an empty optional on success and an error otherwise.
 */
#include <gtest/gtest.h>

#include "engine/net/Record.h"
#include "social/MatchInfo.h"

namespace {

using Tarsel::MatchInfo;

TEST(MatchInfoTest, ASavedRecordWritesItsFieldsInOrderAndTheModeAsANumber) {
    MatchInfo match;
    match.scoreType = Tarsel::ScoreType::Minigolf;
    match.roomName = "host1700000000";
    match.host = "host";
    match.isTournament = true;
    const engine::Json json = engine::ToJson(match);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    // Four fields were set above, yet all nineteen keys are expected, so defaults are written too.
    // The order is not alphabetical, so the Json object has to keep insertion order.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "scoreType", "course", "holeSet", "scoring", "scratch", "valuable", "shots",
                        "wood", "iron", "pitch", "putt", "holes", "greenSpeed", "orography",
                        "roomName", "privateChat", "friends", "host", "isTournament"}));
    EXPECT_TRUE(json["scoreType"].is_number_integer());
    MatchInfo back;
    ASSERT_FALSE(engine::FromJson(json, back).has_value());
    EXPECT_EQ(back.scoreType, Tarsel::ScoreType::Minigolf);
    EXPECT_TRUE(back.isTournament);
    EXPECT_EQ(back.roomName, "host1700000000");
}

TEST(MatchInfoTest, ARowOfTheMatchListCarriesNoPresets) {
    MatchInfo row;
    ASSERT_FALSE(
        engine::FromJsonText(R"({"scoreType":1,"roomName":"R","friends":true})", row).has_value());
    // The number 1 reads as Points, and keys absent from the text are no error.
    EXPECT_EQ(row.scoreType, Tarsel::ScoreType::Points);
    EXPECT_TRUE(row.friends);
    EXPECT_FALSE(row.privateChat);
    EXPECT_TRUE(row.course.empty() && row.holeSet.empty() && row.orography.empty());
    EXPECT_TRUE(row.host.empty());
    MatchInfo wrong;
    EXPECT_TRUE(engine::FromJsonText(R"({"privateChat":"yes"})", wrong).has_value())
        << "a member of the wrong type is an error";
}

}  // namespace
