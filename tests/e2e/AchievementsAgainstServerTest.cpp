/*
 * Plays a hole in one in the headless game and follows it to the server. The tests log in, start a
 * one-hole round and place the ball in the cup; the stop of the ball then changes the achievements
 * and records, which are checked in the local caches and read back through new requests. Replies
 * arrive while frames run, so a callback fills an optional and RunUntil steps the game until it
 * has a value. The login comes first, because the checks rely on the loaded achievements and
 * records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "app/EmbeddedServer.h"
#include "competition/AchievementInfo.h"
#include "competition/AchievementNotification.h"
#include "competition/AchievementsDB.h"
#include "competition/GolfAchievements.h"
#include "competition/RecordsDB.h"
#include "competition/RecordsData.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "kits/CourseKit.h"
#include "platform/SettingsDummy.h"
#include "platform/User.h"
#include "platform/UserDummy.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "tests/e2e/ServerGameFixture.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace e2e {
namespace {

using namespace Tarsel;

// The headless game with its web-service client talking to the stand-in services.
class AchievementsAgainstServer : public e2e::ServerGameFixture {
protected:
    void SetUp() override {
        ServerGameFixture::SetUp();
        stops_ = GameEvents::instance()->onStopBall.Subscribe([this] { ++stopCount_; });
    }

    // The game's login, which loads the player's achievements.
    void Login() {
        ServerGameFixture::Login();
        // A fatal failure in the base login only returns from that function, so it has to be
        // tested here before going on.
        if (HasFatalFailure()) {
            return;
        }
        // The achievements come in after the login itself. A non-null achievement 7 shows that the
        // list has arrived, and the tests may then look it up directly.
        ASSERT_TRUE(RunUntil([] { return GolfAchievements::instance()->GetAchievement(7); }, 2000));
    }

    // The server's record of one of the player's achievements.
    AchievementInfo Stored(int id) {
        std::optional<AchievementInfoList> list;
        AchievementsDB().GetAllForPlayer(player().Userid,
                                         [&](const Response& r, const AchievementInfoList& l) {
                                             EXPECT_TRUE(r.IsOk()) << r.details;
                                             list = l;
                                         });
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. On a
        // timeout value_or supplies an empty list, and the caller gets a default record.
        EXPECT_TRUE(RunUntil([&] { return list.has_value(); }, 2000));
        for (const AchievementInfo& row : list.value_or(AchievementInfoList{}).rows) {
            if (row.id == id) {
                return row;
            }
        }
        return {};
    }

    // One course hole of par 4, played alone.
    std::shared_ptr<GameInfo> OneHole() {
        auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
        game->numPlayers = 1;
        game->numBots = 0;
        game->numHoles = 1;
        game->holesInfo.resize(1);
        game->holesInfo[0].holeNum = 1;
        // One stroke on a par 4 is three under par, which is not an eagle: the first test expects
        // the eagle count to stay at 1 after the ace.
        game->holesInfo[0].par = 4;
        return game;
    }

    // The tee shot comes to rest in the cup.
    void HoleInOne() {
        golftest::SetTheBallAtServeZone(*this);
        ASSERT_TRUE(ball().IsPlaced());
        gm().OnClubHit();
        // The stroke is only announced and the ball is not flown. It is set straight at its
        // resting place, 0.055 from the hole's position along z, with the ball itself 0.0213
        // higher along y.
        const engine::Vector3 rest =
            gm().hole->transform().position() - engine::Vector3(0.0f, 0.0f, 0.055f);
        golftest::CourseKit::SetMasks(ball());
        kit_.Ground("rough1", rest, 2.0f);
        golftest::CourseKit::CupCollider(rest, -1);
        ball().transform().SetPosition(rest + engine::Vector3(0.0f, 0.0213f, 0.0f));
        ball().SetStateStop(false);
        // The counter is compared with its value from just before the wait, so stops from the
        // serve or from an earlier hole do not end it.
        const int before = stopCount_;
        ASSERT_TRUE(RunUntil([&] { return stopCount_ > before; }, 100));
    }

    golftest::CourseKit kit_;
    engine::Subscription stops_;
    int stopCount_ = 0;
};

TEST_F(AchievementsAgainstServer, TheLoginLoadsTheRecordsThatTheRoundsShotsCountOn) {
    // Records of an earlier session on the server.
    std::optional<bool> saved;
    Login();
    ASSERT_TRUE(RunUntil([] { return RecordsDB::GetLocalPlayerCache().has_value(); }, 2000));
    RecordsDB::SaveShot("eagle", 230, [&](const Response& r, bool ok) { saved = r.IsOk() && ok; });
    ASSERT_TRUE(RunUntil([&] { return saved.has_value(); }, 2000));
    ASSERT_TRUE(*saved);
    // Dropping the cache before loading it again proves that the eagle checked below comes from
    // the server and not from a value left in memory by the save.
    RecordsDB::SetLocalRecords(std::nullopt);
    RecordsDB::CacheLocalPlayer();
    ASSERT_TRUE(RunUntil([] { return RecordsDB::GetLocalPlayerCache().has_value(); }, 2000));
    EXPECT_EQ(RecordsDB::GetLocalPlayerCache()->eagle, 1);
    EXPECT_EQ(RecordsDB::GetLocalPlayerCache()->nick, player().Nick);

    testing_support::LogCapture log;
    ASSERT_TRUE(StartGame(OneHole()));
    HoleInOne();
    ASSERT_TRUE(RunUntil([&] { return RecordsDB::GetLocalPlayerCache()->ace == 1; }, 100));
    EXPECT_EQ(RecordsDB::GetLocalPlayerCache()->eagle, 1);
    EXPECT_FALSE(log.Contains("Local records cache not set"));

    // The game sends the ace on its own: the server is asked until its answer holds it.
    std::optional<RecordsData> stored;
    for (int attempt = 0; attempt < 50 && !(stored && stored->ace == 1); ++attempt) {
        // Without the reset the previous attempt's answer would end the wait below at once, and
        // the loop could use up its 50 attempts on old replies.
        stored.reset();
        RecordsDB::GetPlayer(player().Userid, "all",
                             [&](const Response& r, const RecordsData& records) {
                                 EXPECT_TRUE(r.IsOk()) << r.details;
                                 stored = records;
                             });
        ASSERT_TRUE(RunUntil([&] { return stored.has_value(); }, 2000));
    }
    EXPECT_EQ(stored->ace, 1) << "the hole in one reached the server";
    EXPECT_EQ(stored->eagle, 1);
    EXPECT_EQ(stored->distance, 230);
}

TEST_F(AchievementsAgainstServer, AHoleInOneInAHeadlessRoundIsSavedAndItsPrizePaidOnce) {
    Login();
    const AchievementInfo* holeInOne = GolfAchievements::instance()->GetAchievement(7);
    ASSERT_FALSE(holeInOne->IsAchieved());
    const int prize = holeInOne->prizeNum;
    ASSERT_GT(prize, 0);
    const int coinsBefore = player().ZelkFees;

    ASSERT_TRUE(StartGame(OneHole()));
    HoleInOne();

    ASSERT_TRUE(RunUntil([&] { return player().ZelkFees == coinsBefore + prize; }, 2000))
        << "coins " << player().ZelkFees;
    EXPECT_TRUE(GolfAchievements::instance()->GetAchievement(7)->IsAchieved());
    const AchievementInfo stored = Stored(7);
    EXPECT_EQ(stored.progress, 1);
    EXPECT_FALSE(stored.achieved.empty());

    AchievementNotification& popup = *GolfAchievements::instance()->notification;
    ASSERT_TRUE(RunUntil([&] { return popup.shown().has_value(); }, 100));
    EXPECT_EQ(popup.txtMessage->text(), "Hole in one<br>100 <sprite=\"vcoins_\" index=0>");

    // The same hole again: the one-time achievement is not counted or paid again, and the
    // next holes in one count now that the first is achieved.
    ASSERT_TRUE(StartGame(OneHole()));
    HoleInOne();
    const int another = GolfAchievements::instance()->GetAchievement(8)->prizeNum;
    ASSERT_TRUE(RunUntil([&] { return player().ZelkFees == coinsBefore + prize + another; }, 2000))
        << "coins " << player().ZelkFees;
    // The wait above ends as soon as the sum matches. The extra frames give a late second payment
    // time to show up.
    Step(60);
    EXPECT_EQ(player().ZelkFees, coinsBefore + prize + another);
    EXPECT_EQ(Stored(7).progress, 1);
}

}  // namespace
}  // namespace e2e
