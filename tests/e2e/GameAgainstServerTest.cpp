/*
 * Checks the game's web-service client and its database classes against an embedded server started
 * afresh for each test. The fixture gives server and client the same proving text and points the
 * client at the server's addresses. Requests are answered through callbacks while frames run, so
 * Login, Await and PlayerLogin wrap sending and waiting into one call that returns the response
 * with its record. The tests cover logins, refused requests, replies read into the game's records,
 * and an error report read back from the server's database file.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <optional>

#include "account/PlayerDB.h"
#include "app/EmbeddedServer.h"
#include "core/AppManagerDB.h"
#include "core/AuxiliarDB.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "course/CourseDB.h"
#include "course/HolesInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/WallClockManual.h"
#include "engine/net/Record.h"
#include "platform/UserInfo.h"
#include "round/GameInfo.h"
#include "tests/e2e/AwaitReply.h"
#include "tests/support/WorldTest.h"

namespace e2e {

// The fields of the player record the login checks.
struct LoginReply {
    std::string Userid;
    std::string Nick;
    std::string Email;
    float Handicap = 0;
};
ENGINE_RECORD(LoginReply, Userid, Nick, Email, Handicap);

// The payload of the hole services.
struct HolesList {
    std::vector<Tarsel::HolesInfo> rows;
};
ENGINE_RECORD(HolesList, rows);

// The game's own web-service client against the stand-in services, over real HTTP.
class GameAgainstServer : public testing_support::WorldTest {
protected:
    GameAgainstServer() {
        // The order matters: the text must exist before the server starts with it, and the server
        // must run before its addresses can be copied into the client's configuration.
        provingText_ = Tarsel::App::EmbeddedServer::NewProvingText();
        server_ = Tarsel::App::EmbeddedServer::Start(world().dataFolder(), provingText_);
        services_ = &Create("Managers").AddComponent<Tarsel::Services>();
        Tarsel::GameConfig config;
        config.SetServiceRoot(server_->baseUrl());
        config.auxServicesRoot = server_->auxRoot();
        config.translationsRoot = server_->translationRoot();
        config.provingText = provingText_;
        services_->Configure(config);
    }
    // The derived destructor runs before the base class's, so the server is stopped while the
    // world it was started with still exists.
    ~GameAgainstServer() override { server_->Stop(); }

    struct Outcome {
        Tarsel::Response response;
        std::optional<LoginReply> record;
    };

    // Logs in through the raw client and reads the reply into the small LoginReply. The record is
    // filled whenever the callback runs, refused logins included, so callers must look at the
    // status. Without a reply the expectation fails and an empty Outcome is returned.
    Outcome Login(const std::string& userid, const std::string& nick) {
        std::optional<Outcome> outcome;
        services_->Request<LoginReply>(
            {{"userid", userid}, {"nick", nick}}, "playerAutoRegisterOrLogin",
            [&](const Tarsel::Response& r, const LoginReply& record) {
                outcome = Outcome{r, record};
            },
            true);
        EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }, 2000));
        return outcome.value_or(Outcome{});
    }

    // Runs frames until the callback of a request has been called; its arguments are kept.
    template <typename T, typename Send>
    std::pair<Tarsel::Response, T> Await(Send send) {
        // `send` gets a callback to hand to the service call as its completion handler; once that
        // has been called, its two arguments come back as the pair.
        return AwaitReply<T>(world(), kFrame, std::move(send));
    }

    // Logs in by way of PlayerDB, so the reply goes through the game's own reading into
    // PlayerData, unlike Login above. A failed status is reported but does not end the test, and
    // the record is returned either way.
    Tarsel::PlayerData PlayerLogin(const std::string& userid, const std::string& nick) {
        auto [response, record] = Await<Tarsel::PlayerData>([&](auto done) {
            Tarsel::PlayerDB::AutoRegisterOrLogin({userid, nick}, std::move(done));
        });
        EXPECT_EQ(response.status, Tarsel::Response::Status::Ok) << response.details;
        return record;
    }

    std::string provingText_;
    std::unique_ptr<golfserver::GolfServer> server_;
    // Points to the component on the "Managers" object; the fixture does not own it.
    Tarsel::Services* services_ = nullptr;
};

TEST_F(GameAgainstServer, ANewPlayerRegistersAndLogsInAgainWithTheSameRecord) {
    Outcome first = Login("dev-user-1", "Dev Player");
    ASSERT_EQ(first.response.status, Tarsel::Response::Status::Ok) << first.response.details;
    // Login returns no record when the reply never came, so this must hold before the record is
    // dereferenced below.
    ASSERT_TRUE(first.record);
    EXPECT_EQ(first.record->Userid, "dev-user-1");
    EXPECT_EQ(first.record->Nick, "Dev Player");
    EXPECT_EQ(first.record->Email, "unregistered");
    EXPECT_FLOAT_EQ(first.record->Handicap, 48.0f);

    Outcome again = Login("dev-user-1", "Dev Player");
    ASSERT_EQ(again.response.status, Tarsel::Response::Status::Ok);
    EXPECT_EQ(again.record->Userid, first.record->Userid);
    EXPECT_EQ(again.record->Nick, first.record->Nick);
}

TEST_F(GameAgainstServer, TextThatLooksLikeSqlIsStoredAsText) {
    // The quote and parenthesis would end a string literal and its value list if the nick were
    // pasted into a statement. The second login also shows that the service still answers after
    // storing it.
    const std::string nick = "x'); DROP TABLE players;--";
    Outcome login = Login("dev-user-2", nick);
    ASSERT_EQ(login.response.status, Tarsel::Response::Status::Ok) << login.response.details;
    EXPECT_EQ(login.record->Nick, nick);
    EXPECT_EQ(Login("dev-user-2", nick).record->Nick, nick);
}

TEST_F(GameAgainstServer, AKeyFromAnotherProvingTextIsRefused) {
    // Replaces the text on the client only; the server keeps the one it was started with, so the
    // two no longer agree.
    services_->SetProvingText("not-the-server's-{0}");
    Outcome login = Login("dev-user-3", "Someone");
    EXPECT_EQ(login.response.status, Tarsel::Response::Status::Error);
    EXPECT_EQ(login.response.message, "SERVICE ERROR. PLEASE TRY AGAIN LATER");
}

TEST_F(GameAgainstServer, AStaleKeyIsRefused) {
    // The device clock eleven minutes behind the server's.
    auto clock = std::make_shared<engine::WallClockManual>(engine::DateTime::Now().AddMinutes(-11));
    // The current clock is shared by the whole process. The server must not follow it, or both
    // sides would be eleven minutes behind and the key would not look old.
    engine::WallClock::SetCurrent(clock);
    Outcome login = Login("dev-user-4", "Someone");
    EXPECT_EQ(login.response.status, Tarsel::Response::Status::Error);
    // Drops the manual clock before anything else runs. The check above is non-fatal, so this line
    // is reached even when it fails, and the same login then succeeds with the real time.
    engine::WallClock::SetCurrent(nullptr);
    EXPECT_EQ(Login("dev-user-4", "Someone").response.status, Tarsel::Response::Status::Ok);
}

TEST_F(GameAgainstServer, AnUnknownServiceIsRefused) {
    std::optional<Tarsel::Response> reply;
    services_->RequestString({}, "noSuchService",
                             [&](const Tarsel::Response& r, const std::string&) { reply = r; });
    ASSERT_TRUE(RunUntil([&] { return reply.has_value(); }, 2000));
    EXPECT_EQ(reply->status, Tarsel::Response::Status::Error);
    EXPECT_EQ(reply->message, "SERVICE ERROR. PLEASE TRY AGAIN LATER");
    // The message is the same general one a refused key gets, so the particulars of the failure
    // have to be in the details.
    EXPECT_FALSE(reply->details.empty());
}

// The replies read into the game's own records, as the game reads them.
TEST_F(GameAgainstServer, TheLoginRecordIsReadWholeIntoThePlayerRecord) {
    const Tarsel::PlayerData record = PlayerLogin("dev-user-5", "Dev Player");
    EXPECT_EQ(record.Userid, "dev-user-5");
    EXPECT_EQ(record.Nick, "Dev Player");
    EXPECT_TRUE(record.HasValidIds());
    EXPECT_FLOAT_EQ(record.LastHandicap, 48.0f);
    EXPECT_TRUE(record.VoiceChatEnabled);
    // Fatal, because the next lines read item 0.
    ASSERT_EQ(record.Inventory.items.size(), 1u);
    EXPECT_EQ(record.Inventory.items[0].type, "Putt");
    EXPECT_EQ(record.Inventory.items[0].level, "Basic");
    EXPECT_EQ(record.Inventory.equipped, std::vector<std::int32_t>{0});
    EXPECT_FALSE(record.LastConnect.empty());
}

TEST_F(GameAgainstServer, AHandicapSentByTheGameIsReadBackExactly) {
    // Registers the player first, so that there is a record for the handicaps to be stored in.
    PlayerLogin("dev-user-6", "Dev Player");
    for (const float handicap : {12.3f, 0.1f, 36.0f, 47.95f}) {
        SCOPED_TRACE(handicap);
        auto [response, stored] = Await<bool>([&](auto done) {
            Tarsel::PlayerDB::SetHandicap("dev-user-6", handicap, std::move(done));
        });
        EXPECT_EQ(response.status, Tarsel::Response::Status::Ok) << response.details;
        EXPECT_TRUE(stored);
        // Compared exactly, not with a float tolerance. Values such as 12.3f and 47.95f have no
        // finite short binary form, so they survive the trip through text only if enough digits
        // are written and read. The fresh login fetches the value back from the server.
        EXPECT_EQ(PlayerLogin("dev-user-6", "Dev Player").Handicap, handicap);
    }
}

TEST_F(GameAgainstServer, VersionAndMaintenanceAreReadIntoTheirRecords) {
    server_->SetAppVersion("Oculus", "2.7", "Please update");
    auto [response, version] = Await<Tarsel::Version>(
        [](auto done) { Tarsel::AppManagerDB::CheckVersionByPlatform("Oculus", std::move(done)); });
    EXPECT_EQ(response.status, Tarsel::Response::Status::Ok) << response.details;
    EXPECT_EQ(version.version, "2.7");
    EXPECT_EQ(version.message, "Please update");

    // Set on this test's own server, so the maintenance state does not carry over to the servers
    // of other tests.
    server_->SetMaintenance(true);
    auto [maintenanceResponse, underMaintenance] =
        Await<bool>([](auto done) { Tarsel::AppManagerDB::CheckMaintenance(std::move(done)); });
    EXPECT_EQ(maintenanceResponse.status, Tarsel::Response::Status::Ok);
    EXPECT_TRUE(underMaintenance);
}

TEST_F(GameAgainstServer, HoleRowsAreReadIntoTheHoleRecords) {
    // Only the first pair is spelled out: it fixes the element type of the list, and the braced
    // entries after it are converted to that type.
    for (const auto& [course, holes] :
         {std::pair{"quenby", 18u}, {"forest", 18u}, {"tropical", 18u}, {"dubai", 3u}}) {
        SCOPED_TRACE(course);
        auto [response, list] = Await<HolesList>([&](auto done) {
            services_->Request<HolesList>({{"course", course}, {"holeSet", "All"}},
                                          "courseHolesInfo", std::move(done), true, false, 5);
        });
        EXPECT_EQ(response.status, Tarsel::Response::Status::Ok) << response.details;
        // A wrong count ends the whole test at that course, while the checks on single rows let
        // the remaining rows be looked at.
        ASSERT_EQ(list.rows.size(), holes);
        for (const auto& row : list.rows) {
            EXPECT_FALSE(row.name.empty());
            EXPECT_GE(row.par, 3);
            EXPECT_LE(row.par, 5);
            EXPECT_GE(row.handicap, 1);
            EXPECT_LE(row.handicap, 18);
            EXPECT_GT(row.distanceMen, row.distanceWomen);
        }
    }
}

TEST_F(GameAgainstServer, TheCourseRecordsOfEveryCoursePassTheGamesCheck) {
    // One request and its expected result. A `rows` of -1 means that the failure callback is
    // expected and no holes are stored; `firstHole` is the number of the first hole in the list,
    // not an index. Forest's back nine, for example, has 9 rows starting at hole 10, and dubai's
    // full set has 3 starting at hole 16.
    struct Case {
        const char* course;
        Tarsel::HoleSet set;
        int rows;
        int firstHole;
    };
    const Case cases[] = {
        {"quenby", Tarsel::HoleSet::All, 18, 1},    {"forest", Tarsel::HoleSet::Back, 9, 10},
        {"tropical", Tarsel::HoleSet::Front, 9, 1}, {"dubai", Tarsel::HoleSet::All, 3, 16},
        {"forest", Tarsel::HoleSet::Par3, 4, 3},    {"dubai", Tarsel::HoleSet::Front, -1, 0},
        {"atlantis", Tarsel::HoleSet::All, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.course) + " " + engine::EnumName(c.set));
        // A new game for each case, so that the check for an empty hole list after a failure
        // cannot see holes of the case before.
        auto game = std::make_shared<Tarsel::GameInfo>();
        game->courseId = c.course;
        game->holeSet = c.set;
        std::optional<bool> ok;
        // Exactly one of the two callbacks is expected to answer: success stores true, failure
        // false, and either ends the wait. For dubai's front set, rows is -1, so `ok` must be
        // false.
        Tarsel::CourseDB::GetHolesInfo(
            game, [&] { ok = true; }, [&] { ok = false; });
        ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }, 2000));
        EXPECT_EQ(*ok, c.rows > 0);
        if (c.rows > 0) {
            EXPECT_EQ(game->numHoles, c.rows);
            // Guards the access to the first hole on the next line.
            ASSERT_EQ(game->holesInfo.size(), static_cast<std::size_t>(c.rows));
            EXPECT_EQ(game->holesInfo[0].holeNum, c.firstHole);
        } else {
            EXPECT_TRUE(game->holesInfo.empty());
        }
    }
}

TEST_F(GameAgainstServer, AnErrorReportOfTheGameIsKeptOnTheAuxiliaryRoot) {
    auto [response, reply] = Await<std::string>([](auto done) {
        Tarsel::AuxiliarDB::LogError("AppManagerDB.CheckVersion", "AppManagerDB_CheckVersion",
                                     "SERVICE ERROR. PLEASE TRY AGAIN LATER", "", std::move(done));
    });
    EXPECT_EQ(response.status, Tarsel::Response::Status::Ok) << response.details;
    EXPECT_EQ(reply, "true");

    // The reply only says that the report was accepted, so the stored row is read from the
    // database file over a separate read-only connection.
    sqlite3* db = nullptr;
    const auto file = server_->dataDir() / golfserver::GolfServer::kDatabaseFile;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT userid, action, details FROM error_reports", -1,
                                 &select, nullptr),
              SQLITE_OK);
    // The query has no filter and one row is fetched, so the test relies on its own report being
    // the first in the table.
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    const auto text = [&](int column) {
        // SQLite's text pointer is valid only until the statement moves on or is finalized, so the
        // column is copied into a string.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, column)));
    };
    // This test logs no player in before reporting the error.
    EXPECT_EQ(text(0), "unknown");
    EXPECT_EQ(text(1), "AppManagerDB.CheckVersion");
    EXPECT_EQ(text(2), "[null]");
    // Finalized before closing, since SQLite refuses to close a connection that still has an open
    // statement.
    sqlite3_finalize(select);
    sqlite3_close(db);
}

}  // namespace e2e
