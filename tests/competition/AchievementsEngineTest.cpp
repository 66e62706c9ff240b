#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/AchievementNotification.h"
#include "competition/AchievementsManager.h"
#include "competition/GolfAchievements.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "round/EventManager.h"
#include "round/GameCodes.h"
#include "scenes/AchievementParts.h"
#include "tests/competition/AchievementsWorld.h"
#include "tests/support/FakeAchievementsDB.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using E = EventManager::Events;
using Manager = AchievementsManager<ScoreType, E>;

// A condition the test decides: every event counts while `holds` is set.
struct Condition {
    static inline bool holds = true;
};
class AchievementAlways : public IAchievementHandler {
public:
    void Initialize(AchievementInfo&) override {}
    bool CheckCondition(AchievementInfo&, const std::any&) override { return Condition::holds; }
};
ENGINE_REGISTER_CLASS(AchievementAlways, "Test.AchievementAlways", Tarsel::IAchievementHandler);
// The same condition among the game's handlers, for the game's component.
ENGINE_REGISTER_CLASS(AchievementAlways, "Vantor.AchievementTestAlways",
                      Tarsel::IAchievementHandler);

AchievementInfo Record(int id, const std::string& type, int total, int progress = 0,
                       const std::string& achieved = "") {
    AchievementInfo info;
    info.id = id;
    info.name = "Achievement " + std::to_string(id);
    info.type = type;
    info.total = total;
    info.progress = progress;
    info.achieved = achieved;
    info.mode = "Classic";
    info.trigger = "OnStopBall";
    info.handler = "Always";
    info.prizeNum = 10;
    return info;
}

class AchievementsEngineTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        Condition::holds = true;
        manager_.SetLogicNamespace("Test");
        manager_.SetDatabaseInterface(db_);
        manager_.OnInitialized = [this] { ++initialized_; };
        manager_.OnAchieved = [this](const AchievementInfo& a) { achieved_.push_back(a.id); };
    }
    void Load(std::vector<AchievementInfo> rows) {
        db_->list.rows = std::move(rows);
        db_->list.numRows = static_cast<int>(db_->list.rows.size());
        manager_.InitializePlayerAchievements("OC-1");
    }
    std::size_t Registered() const {
        const Manager::Handlers* handlers = manager_.HandlersFor(ScoreType::Classic, E::OnStopBall);
        return handlers != nullptr ? handlers->size() : 0;
    }
    void StopBall() { manager_.ProcessEvent(ScoreType::Classic, E::OnStopBall, {}); }

    std::shared_ptr<golftest::FakeAchievementsDB> db_ =
        std::make_shared<golftest::FakeAchievementsDB>();
    Manager manager_;
    int initialized_ = 0;
    std::vector<int> achieved_;
};

TEST_F(AchievementsEngineTest, OnlyAchievementsThatCanStillBeEarnedGetAHandler) {
    struct Case {
        AchievementInfo record;
        bool handler;
        const char* why;
    };
    auto with = [](AchievementInfo info, auto change) {
        change(info);
        return info;
    };
    const Case cases[] = {
        {Record(1, "OneTime", 1), true, "not achieved yet"},
        {Record(2, "OneTime", 1, 1, "2024-01-01 10:00:00"), false, "a one-time one achieved"},
        {Record(3, "Permanent", 1, 0, "2024-01-01 10:00:00"), true, "a repeatable one achieved"},
        {with(Record(4, "OneTime", 1), [](auto& a) { a.mode = ""; }), false, "no mode"},
        {with(Record(5, "OneTime", 1), [](auto& a) { a.trigger = "OnNothing"; }), false,
         "a trigger that names no event"},
        {with(Record(6, "OneTime", 1), [](auto& a) { a.mode = "classic"; }), false,
         "mode names are case-sensitive"},
        {with(Record(7, "OneTime", 1), [](auto& a) { a.handler = "NoSuchHandler"; }), false,
         "a handler class that does not exist"},
        {with(Record(8, "Sometimes", 1, 1, "2024-01-01"), [](auto&) {}), false,
         "an unknown type counts as one-time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Manager manager;
        auto db = std::make_shared<golftest::FakeAchievementsDB>();
        db->list.rows = {c.record};
        manager.SetLogicNamespace("Test");
        manager.SetDatabaseInterface(db);
        manager.InitializePlayerAchievements("OC-1");
        const Manager::Handlers* handlers = manager.HandlersFor(ScoreType::Classic, E::OnStopBall);
        EXPECT_EQ(handlers != nullptr && !handlers->empty(), c.handler);
        ASSERT_NE(manager.GetAchievement(c.record.id), nullptr) << "every record is kept";
    }
}

TEST_F(AchievementsEngineTest, ALoadReplacesRecordsOfTheSameIdAndFailuresRaiseNothing) {
    AchievementInfo later = Record(1, "OneTime", 5);
    later.name = "Later";
    Load({Record(1, "OneTime", 1), later});
    EXPECT_EQ(initialized_, 1);
    EXPECT_EQ(manager_.GetAchievement(1)->name, "Later");
    EXPECT_EQ(manager_.GetLocalPlayerAchievements().numRows, 1);
    EXPECT_EQ(Registered(), 1u);
    EXPECT_FLOAT_EQ(manager_.GetAchievement(1)->prizeMultiplier, 1.0f);

    db_->loadFails = true;
    manager_.InitializePlayerAchievements("OC-1");
    EXPECT_EQ(initialized_, 1) << "no pop-up after a failed load";
    EXPECT_TRUE(log().ContainsExactly("There was an error retrieving achievements"));
}

TEST_F(AchievementsEngineTest, AOneTimeAchievementStopsCountingAtItsTotal) {
    Load({Record(5, "OneTime", 3, 2)});
    StopBall();
    ASSERT_EQ(db_->saves.size(), 1u);
    EXPECT_EQ(db_->saves[0].record.progress, 3);
    EXPECT_EQ(db_->saves[0].userid, "OC-1");
    EXPECT_EQ(Registered(), 0u) << "removed once the save is sent";
    EXPECT_TRUE(log().ContainsExactly("got achievement: Achievement 5"));

    StopBall();
    EXPECT_EQ(db_->saves.size(), 1u) << "never evaluated again";

    struct Case {
        const char* achieved;
        bool pops;
    };
    for (const Case& c : {Case{"", false}, Case{"2024-01-15 10:40:00", true}}) {
        SCOPED_TRACE(c.achieved);
        achieved_.clear();
        db_->Reply(0, AchievementStatus{3, c.achieved, ""});
        EXPECT_EQ(achieved_.size(), c.pops ? 1u : 0u);
    }
}

TEST_F(AchievementsEngineTest, ARepeatableAchievementPaysAtEachEarningOnly) {
    Load({Record(9, "Permanent", 2, 1, "2024-01-01 09:00:00")});
    struct Case {
        AchievementStatus reply;
        bool pays;
        const char* why;
    };
    const Case cases[] = {
        {{0, "", ""}, true, "progress back to 0: earned"},
        {{1, "", ""}, false, "one step on"},
        {{0, "2024-01-15 10:40:00", ""}, true, "earned with a new date"},
        {{1, "2024-01-15 10:40:00", ""}, false, "the date it already had is no new earning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        achieved_.clear();
        StopBall();
        EXPECT_EQ(Registered(), 1u) << "a repeatable achievement is never removed";
        db_->Reply(db_->saves.size() - 1, c.reply);
        EXPECT_EQ(achieved_.size(), c.pays ? 1u : 0u);
        EXPECT_EQ(manager_.GetAchievement(9)->progress, c.reply.progress);
    }
}

TEST_F(AchievementsEngineTest, AFailedSaveKeepsTheIncrementAndPaysNothing) {
    Load({Record(5, "OneTime", 3, 0)});
    StopBall();
    db_->Fail(0, "SERVICE ERROR. PLEASE TRY AGAIN LATER");
    EXPECT_TRUE(log().ContainsExactly(
        "There was an error saving the achievement 5: SERVICE ERROR. PLEASE TRY AGAIN LATER"));
    EXPECT_TRUE(achieved_.empty());
    EXPECT_EQ(manager_.GetAchievement(5)->progress, 1);
    StopBall();
    EXPECT_EQ(db_->saves.back().record.progress, 2) << "the next save sends the higher progress";
}

TEST_F(AchievementsEngineTest, ALateReplyDoesNotUndoLaterProgress) {
    Load({Record(5, "OneTime", 10, 0)});
    StopBall();
    StopBall();
    db_->Reply(1, AchievementStatus{2, "", "second"});
    db_->Reply(0, AchievementStatus{1, "", "first"});
    EXPECT_EQ(manager_.GetAchievement(5)->progress, 2);
    EXPECT_EQ(manager_.GetAchievement(5)->customData, "second");
}

TEST_F(AchievementsEngineTest, EventsReachOnlyTheHandlersOfTheirModeAndTrigger) {
    Load({Record(5, "Permanent", 100, 0)});
    manager_.ProcessEvent(ScoreType::Points, E::OnStopBall, {});
    manager_.ProcessEvent(ScoreType::Classic, E::OnFinishedTarget, {});
    EXPECT_TRUE(db_->saves.empty());
    Condition::holds = false;
    StopBall();
    EXPECT_TRUE(db_->saves.empty());
    Condition::holds = true;
    StopBall();
    EXPECT_EQ(db_->saves.size(), 1u);
}

TEST_F(AchievementsEngineTest, TheSortedListPutsTheLatestFirstAndTheUnachievedLast) {
    EXPECT_FALSE(manager_.HasUnreadAchievements()) << "nothing loaded";
    AchievementInfo old = Record(1, "OneTime", 1, 1, "2024-01-01 10:00:00");
    old.readed = true;
    AchievementInfo latest = Record(3, "OneTime", 1, 1, "2024-02-01 10:00:00");
    Load({Record(2, "OneTime", 1), old, latest, Record(4, "OneTime", 1)});
    std::vector<int> ids;
    for (const AchievementInfo& a : manager_.GetSortedLocalPlayerAchievements().rows) {
        ids.push_back(a.id);
    }
    EXPECT_EQ(ids[0], 3);
    EXPECT_EQ(ids[1], 1);
    EXPECT_TRUE(manager_.HasUnreadAchievements());
    manager_.MarkAllAsReaded();
    EXPECT_FALSE(manager_.HasUnreadAchievements());
    EXPECT_EQ(db_->markAllAsReaded, 1);
}

// The game's component: prizes, pop-ups and the local list.
class GolfAchievementsTest : public competitiontest::AchievementsWorld {
protected:
    void Load(std::vector<AchievementInfo> rows) {
        for (AchievementInfo& row : rows) {
            row.handler = "TestAlways";
        }
        db_->list.rows = std::move(rows);
        db_->list.numRows = static_cast<int>(db_->list.rows.size());
        achievements_->Initialize("OC-1", db_);
    }

    std::shared_ptr<golftest::FakeAchievementsDB> db_ =
        std::make_shared<golftest::FakeAchievementsDB>();
};

TEST_F(GolfAchievementsTest, AnEarnedAchievementPaysItsPrizeCutToWholeCoins) {
    struct Case {
        float multiplier;
        int prizeNum;
        int coins;
    };
    for (const Case& c : {Case{1.0f, 50, 50}, Case{2.5f, 3, 7}, Case{0.5f, 3, 1}}) {
        SCOPED_TRACE(c.prizeNum);
        Load({Record(1, "Permanent", 1)});
        players_->GetPlayerData().ZelkFees = 0;
        achievements_->ProcessEvent(ScoreType::Classic, E::OnStopBall, {});
        ASSERT_FALSE(db_->saves.empty());
        AchievementInfo& loaded = const_cast<AchievementInfo&>(*achievements_->GetAchievement(1));
        loaded.prizeMultiplier = c.multiplier;
        loaded.prizeNum = c.prizeNum;
        db_->Reply(db_->saves.size() - 1, AchievementStatus{0, "2024-01-15 10:40:00", ""});
        EXPECT_EQ(players_->GetPlayerData().ZelkFees, c.coins);
    }
}

TEST_F(GolfAchievementsTest, UnreadAchievementsAtLoginAreAnnouncedAndMarkedRead) {
    Load({Record(1, "OneTime", 1)});
    EXPECT_EQ(db_->markAllAsReaded, 0) << "nothing achieved: nothing to announce";
    EXPECT_TRUE(achievements_->notification->_achievementQueue.empty());

    Load({Record(2, "OneTime", 1, 1, "2024-01-01 10:00:00")});
    EXPECT_EQ(db_->markAllAsReaded, 1);
    ASSERT_EQ(achievements_->notification->_achievementQueue.size(), 1u);
    EXPECT_EQ(achievements_->notification->_achievementQueue.front().name,
              "You have new achievements");
    EXPECT_TRUE(achievements_->GetAchievement(2)->readed);
}

TEST_F(GolfAchievementsTest, TheLocalListAnswersAtOnceFromTheLoadedRecords) {
    Load({Record(1, "OneTime", 1), Record(2, "OneTime", 1, 1, "2024-01-01 10:00:00")});
    for (const std::string& userid : {std::string(), std::string("OC-1")}) {
        SCOPED_TRACE(userid);
        std::vector<int> ids;
        achievements_->GetList(userid, "all", "all", "all", 0,
                               [&](const Response& r, const AchievementInfoList& list) {
                                   EXPECT_TRUE(r.IsOk());
                                   EXPECT_EQ(list.cachedOffset, 0);
                                   EXPECT_EQ(list.numRows, 2);
                                   for (const auto& row : list.rows) {
                                       ids.push_back(row.id);
                                   }
                               });
        EXPECT_EQ(ids, (std::vector<int>{2, 1}));
    }
}

TEST_F(GolfAchievementsTest, WithoutAGameNoEventIsEvaluated) {
    Load({Record(1, "Permanent", 5)});
    achievements_->ProcessEvent(E::OnStopBall);
    EXPECT_TRUE(db_->saves.empty());
}

}  // namespace
