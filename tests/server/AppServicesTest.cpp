/*
 * Checks services that serve the app as a whole: versions, the maintenance flag, error reports,
 * texts for translation and the wind of a course. Requests go through Call, or CallAux for the
 * auxiliary root, and are judged by the answered record, the raw message or a count of stored
 * rows. Settings that players cannot send are made directly on the server object, and the day of
 * the wind is chosen by moving the clock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

// Needs no SetUp of its own, as no call here depends on a registered player; the error report even
// names its user "unknown".
class AppServicesTest : public ServerFixture {};

// The order of the members is checked on the raw msg, because nlohmann::json sorts the keys of a
// parsed object by default.
TEST_F(AppServicesTest, VersionOfAPlatformFallsBackToTheCommonOne) {
    const Reply fresh = Call("appGetVersionByPlatform", {{"platform", "Oculus"}});
    ASSERT_TRUE(fresh.ok()) << fresh.body;
    EXPECT_EQ(fresh.record()["version"], "0.0");
    EXPECT_FALSE(fresh.record()["message"].get<std::string>().empty());
    // The record's members in its field order.
    EXPECT_EQ(fresh.msg.rfind("{\"message\":", 0), 0u);

    server->SetAppVersion("Oculus", "3.1", "Please update");
    const json oculus = Call("appGetVersionByPlatform", {{"platform", "Oculus"}}).record();
    EXPECT_EQ(oculus["version"], "3.1");
    EXPECT_EQ(oculus["message"], "Please update");
    // Setting the version for Oculus must leave the common one alone, which Desktop still gets.
    EXPECT_EQ(Call("appGetVersionByPlatform", {{"platform", "Desktop"}}).record()["version"],
              "0.0");

    EXPECT_EQ(Call("appGetVersion", {{"id", "3"}}).record()["version"], "0.0");
    EXPECT_EQ(Call("appGetVersion", {{"id", "three"}}).status, "error");
    EXPECT_EQ(Call("appGetVersionByPlatform").status, "error");
}

TEST_F(AppServicesTest, MaintenanceFlagIsABoolAndSurvivesARestart) {
    EXPECT_EQ(Call("appMaintenance").msg, "false");
    server->SetMaintenance(true);
    EXPECT_EQ(Call("appMaintenance").msg, "true");
    // The flag is not set again after the restart, so the last answer can only come from what was
    // stored.
    RestartServer();
    EXPECT_EQ(Call("appMaintenance").msg, "true");
}

TEST_F(AppServicesTest, ErrorReportIsKeptOnTheAuxiliaryRootOnly) {
    const Fields report = {{"userid", "unknown"},
                           {"app", "com.example.golf"},
                           {"scene", "Forest"},
                           {"action", "AppManagerDB.CheckVersion"},
                           {"code", "AppManagerDB_CheckVersion"},
                           {"message", "SERVICE ERROR. PLEASE TRY AGAIN LATER"},
                           {"details", "[null]"}};
    const Reply reply = CallAux("logError", report);
    ASSERT_TRUE(reply.ok()) << reply.body;
    // The form has no version field, yet the row must hold 1.0: the version reaches the report by
    // another way than these fields.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM error_reports WHERE code = "
                       "'AppManagerDB_CheckVersion' AND details = '[null]' AND version = '1.0'"),
              1);

    EXPECT_EQ(Call("logError", report).msg, "unknown service \"logError\"");
    EXPECT_EQ(CallAux("appMaintenance").msg, "unknown service \"appMaintenance\"");
    Fields partial = report;
    // Drops "details", the last entry of the form. The expected message names that field, so it
    // must stay last in the report.
    partial.pop_back();
    EXPECT_EQ(CallAux("logError", partial).msg, "missing field \"details\"");
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM error_reports"), 1);
}

TEST_F(AppServicesTest, TextsForTranslationAreKeptOnce) {
    const Fields text = {{"code", "es"}, {"originaltext", "Play"}, {"appid", "com.example.golf"}};
    EXPECT_EQ(Call("localizationCreateText", text).msg, "true");
    EXPECT_EQ(Call("localizationCreateText", text).msg, "true");
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM translation_requests"), 1);

    // In order: a semicolon, a line break, a path in the language code, an empty text and a
    // missing appid. The same count of 1 afterwards shows that none was stored.
    const std::vector<Fields> bad = {
        {{"code", "es"}, {"originaltext", "a;b"}, {"appid", "x"}},
        {{"code", "es"}, {"originaltext", "two\nlines"}, {"appid", "x"}},
        {{"code", "../es"}, {"originaltext", "Play"}, {"appid", "x"}},
        {{"code", "es"}, {"originaltext", ""}, {"appid", "x"}},
        {{"code", "es"}, {"originaltext", "Play"}},
    };
    for (const auto& form : bad) {
        SCOPED_TRACE(EncodeForm(form));
        EXPECT_EQ(Call("localizationCreateText", form).status, "error");
    }
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM translation_requests"), 1);
}

TEST_F(AppServicesTest, WindIsTheSameAllDayAndWithinTheGamesRange) {
    const json first = Call("weatherGetInfo", {{"course", "ForestClassic"}}).record();
    // Three hours later must still be the same day for the service, so kNow has to leave that much
    // of its day.
    now += 3 * 60 * kMinute;
    EXPECT_EQ(Call("weatherGetInfo", {{"course", "ForestClassic"}}).record(), first);
    EXPECT_EQ(Call("weatherGetInfo", {{"course", "forestclassic"}}).record(), first);

    std::set<std::pair<double, double>> seen;
    for (const char* course : {"ForestClassic", "QuenbyClassic", "ForestDR", "DubaiClassic17"}) {
        for (int day = 0; day < 10; ++day) {
            // Counts from kNow and not from now, which has already moved by three hours.
            now = kNow + day * 24 * 60 * kMinute;
            const json wind = Call("weatherGetInfo", {{"course", course}}).record();
            const double speed = wind.at("windSpeed");
            const double direction = wind.at("windDirection");
            EXPECT_GE(speed, 0.0);
            EXPECT_LE(speed, 8.940778);
            EXPECT_GE(direction, -180.0);
            EXPECT_LE(direction, 180.0);
            seen.emplace(speed, direction);
        }
    }
    // Four courses over ten days give 40 winds, of which more than 30 must differ. A wind that
    // ignored the course could give at most 10 different pairs, and one that ignored the day at
    // most 4.
    EXPECT_GT(seen.size(), 30u);
}

TEST_F(AppServicesTest, StoredWindOverridesTheWindOfTheDay) {
    server->SetWeather("ForestDR", 4.5, -90);
    const json wind = Call("weatherGetInfo", {{"course", "ForestDR"}}).record();
    // Compares the whole record, so an additional member would fail the test as well as a wrong
    // value.
    EXPECT_EQ(wind, json::parse(R"({"windSpeed":4.5,"windDirection":-90.0})"));
    EXPECT_EQ(Call("weatherGetInfo").msg, "missing field \"course\"");
}

}  // namespace
}  // namespace servertest
