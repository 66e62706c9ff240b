/*
 * Checks which news items a player is sent, given the date of the last reading, and who may switch
 * the banner. News items and the permission for the banner switch are written directly to the
 * database, as an operator would do it, while the server is running. The services are then asked
 * as a client would ask them.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/Database.h"
#include "server/GolfServer.h"
#include "server/services/NewsServices.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using golfserver::NewsServices;
using nlohmann::json;

class NewsServicesTest : public ServerFixture {
protected:
    // Opens a further connection to the database file of the running server. The tests hold it in
    // a block of its own, so it is gone before the next service call.
    golfserver::Database Db() {
        return golfserver::Database(dataDir / golfserver::GolfServer::kDatabaseFile);
    }
};

TEST_F(NewsServicesTest, OnlyTheItemsPublishedAfterTheReadMarkAreSentOldestFirst) {
    {
        auto db = Db();
        // The items go in out of date order, so the expected order Old, First, Second cannot come
        // from the order of insertion.
        NewsServices::AddNews(db, "Second", "url:https://news.example/2", "2024-01-10 08:00:00");
        NewsServices::AddNews(db, "First", "Welcome", "2024-01-02 09:30:00");
        NewsServices::AddNews(db, "Old", "Gone", "2023-12-31 23:59:59");
    }
    struct Case {
        const char* lastRead;
        std::vector<std::string> titles;
    };
    // A mark without a time counts from the start of that day, so "2024-01-02" still lets the item
    // of 09:30 through. With exactly "2024-01-02 09:30:00" it is left out: an item must be later
    // than the mark, not equal to it.
    for (const Case& c :
         {Case{"2000-01-01", {"Old", "First", "Second"}}, Case{"2024-01-02", {"First", "Second"}},
          Case{"2024-01-02 09:30:00", {"Second"}}, Case{"2024-01-15 10:40:00", {}}}) {
        SCOPED_TRACE(c.lastRead);
        const Reply reply =
            Call("newsGet", {{"userid", "firstTimePlay"}, {"lastRead", c.lastRead}});
        ASSERT_TRUE(reply.ok()) << reply.body;
        const json record = reply.record();
        std::vector<std::string> titles;
        for (const json& row : record["rows"]) {
            titles.push_back(row["title"]);
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(record["serverTime"], "2024-01-15 10:40:00");
    }
    EXPECT_EQ(Call("newsGet", {{"userid", "7"}, {"lastRead", "2024-01-02"}}).record()["rows"][1],
              json::parse(R"({"title":"Second","body":"url:https://news.example/2"})"));
}

TEST_F(NewsServicesTest, AReadMarkThatIsNotADateIsRefused) {
    // Accepted are a bare date or a date, one space and a time with seconds. A missing second
    // part, a T as separator or a trailing space is enough for a refusal.
    for (const char* mark : {"", "yesterday", "2024-1-2", "2024-01-02T10:00:00", "2024-01-02 10:00",
                             "2024-01-02'; DROP TABLE news; --", "2024-01-02 10:00:00 "}) {
        SCOPED_TRACE(mark);
        EXPECT_FALSE(Call("newsGet", {{"userid", "7"}, {"lastRead", mark}}).ok());
    }
    EXPECT_FALSE(Call("newsGet", {{"lastRead", "2000-01-01"}}).ok()) << "no userid";
    // The same request with a userid succeeds, so the missing field was the only reason for the
    // refusal above.
    EXPECT_TRUE(Call("newsGet", {{"userid", "7"}, {"lastRead", "2000-01-01"}}).ok());
}

TEST_F(NewsServicesTest, TheBannerSwitchNeedsTheOperatorAndTakesOnlyTheTwoBanners) {
    EXPECT_EQ(Call("bannersGet").msg, "fake");
    const Reply closed = Call("bannersSet", {{"value", "stroma"}});
    EXPECT_FALSE(closed.ok());
    EXPECT_NE(closed.msg.find("the banner switch is off"), std::string::npos) << closed.msg;
    EXPECT_EQ(Call("bannersGet").msg, "fake") << "a client cannot switch every player's banner";

    {
        auto db = Db();
        // The permission takes effect at once, without restarting the server.
        NewsServices::AllowBannerSwitch(db, true);
    }
    // The value must match exactly, including its letter case.
    for (const char* bad : {"", "STROMA", "<b>stroma</b>", "other"}) {
        EXPECT_FALSE(Call("bannersSet", {{"value", bad}}).ok()) << bad;
    }
    EXPECT_EQ(Call("bannersGet").msg, "fake");
    EXPECT_TRUE(Call("bannersSet", {{"value", "stroma"}}).ok());
    EXPECT_EQ(Call("bannersGet").msg, "stroma");
    EXPECT_TRUE(Call("bannersSet", {{"value", "fake"}}).ok());
    EXPECT_EQ(Call("bannersGet").msg, "fake");
}

}  // namespace
}  // namespace servertest
