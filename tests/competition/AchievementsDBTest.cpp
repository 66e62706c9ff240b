#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "competition/AchievementInfo.h"
#include "competition/AchievementsDB.h"
#include "engine/core/Culture.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;

// The achievements services' forms and replies as the client sends and reads them.
class AchievementsDBTest : public golftest::ServicesFixture {
protected:
    void TearDown() override { engine::Culture::SetCurrent(engine::Culture::Invariant()); }

    // The form fields after "version", in the order sent.
    golftest::NameValues FormOf(const std::string& service) {
        auto sent = server().RequestsTo("/services/" + service + ".php");
        EXPECT_FALSE(sent.empty()) << service;
        if (sent.empty()) {
            return {};
        }
        golftest::NameValues fields = sent.back().form;
        std::erase_if(fields, [](const auto& f) { return f.first == "version"; });
        return fields;
    }
};

TEST_F(AchievementsDBTest, ASaveSendsItsFieldsInOrderWithADecimalPoint) {
    ASSERT_TRUE(engine::Culture::SetCurrent("es-ES"));
    server().Script(
        "/services/achievements/savePlayerAchievement.php",
        golftest::LoopbackReply::Json(Ok(R"({"progress":0,"achieved":"2024-05-17 10:30:00",)"
                                         R"("customData":"45.6"})")));
    AchievementInfo record;
    record.id = 4;
    record.progress = 1;
    record.prizeMultiplier = 2.5f;
    record.customData = "45.6";
    std::optional<AchievementStatus> status;
    AchievementsDB().SaveAchievement("OC-1", record,
                                     [&](const Response& r, const AchievementStatus& s) {
                                         EXPECT_TRUE(r.IsOk()) << r.details;
                                         status = s;
                                     });
    StepUntil([&] { return status.has_value(); });
    EXPECT_EQ(FormOf("achievements/savePlayerAchievement"),
              (golftest::NameValues{{"userid", "OC-1"},
                                    {"achievement", "4"},
                                    {"progress", "1"},
                                    {"prizeMultiplier", "2.5"},
                                    {"customData", "45.6"}}));
    EXPECT_EQ(status->progress, 0);
    EXPECT_EQ(status->achieved, "2024-05-17 10:30:00");
}

TEST_F(AchievementsDBTest, ListsAreAskedByTheirFieldsAndAFailedReplyGivesNoRows) {
    server().Script("/services/achievements/getList.php",
                    golftest::LoopbackReply::Json(Refused("no such player")));
    std::optional<std::pair<Response, AchievementInfoList>> reply;
    AchievementsDB::GetList(
        "OC-2", "all", "all", "all", 20,
        [&](const Response& r, const AchievementInfoList& l) { reply.emplace(r, l); });
    StepUntil([&] { return reply.has_value(); }, 30000);
    EXPECT_EQ(FormOf("achievements/getList"), (golftest::NameValues{{"userid", "OC-2"},
                                                                    {"mode", "all"},
                                                                    {"level", "all"},
                                                                    {"achieved", "all"},
                                                                    {"offset", "20"}}));
    EXPECT_FALSE(reply->first.IsOk());
    EXPECT_TRUE(reply->second.rows.empty());
}

}  // namespace
