/*
 * Runs two groups of service calls against a scripted loopback server: error reports, and
 * maintenance and version checks. Each call posts a form and its answer reaches a callback while
 * the world is stepped, so a test scripts the reply first, makes the call, steps until the
 * callback or the request shows up, and then compares what the server recorded. A failed report or
 * maintenance check is sent again five times before its callback hears of it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/AppManagerDB.h"
#include "core/AuxiliarDB.h"
#include "core/LocalizationManager.h"
#include "core/Version.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/ServicesFixture.h"

namespace {

using golftest::LoopbackReply;
using golftest::NameValues;
using Tarsel::AppManagerDB;
using Tarsel::AuxiliarDB;
using Tarsel::Response;

constexpr const char* kLogError = "/aux/auxservices/logError.php";

class ErrorReports : public golftest::ServicesFixture {
protected:
    // The default answer for reports; a test that needs another one scripts the same path again.
    ErrorReports() { server().Script(kLogError, LoopbackReply::Json(Ok("logged"))); }

    golftest::LoopbackRequest SendReport(const std::string& action, const std::string& code,
                                         const std::string& message, const std::string& details) {
        // The server keeps earlier requests, so a new one is told by the growing count and is the
        // last in the list.
        const std::size_t before = server().RequestsTo(kLogError).size();
        AuxiliarDB::LogError(action, code, message, details);
        StepUntil([&] { return server().RequestsTo(kLogError).size() > before; });
        return server().RequestsTo(kLogError).back();
    }
};

TEST_F(ErrorReports, ReportCarriesItsFieldsInOrderWithEmptyOnesAsNull) {
    struct Case {
        const char* name;
        std::optional<std::string> userid;  // none: the preference is absent
        const char* message;
        const char* details;
        const char* sentUserid;
        const char* sentMessage;
        const char* sentDetails;
    };
    // An absent user id is sent as "unknown", while one that exists but is empty is sent as
    // "[null]", like an empty message or empty details.
    const Case cases[] = {
        {"NoUserYet", std::nullopt, "CONNECTION ERROR. PLEASE TRY AGAIN LATER", "timeout",
         "unknown", "CONNECTION ERROR. PLEASE TRY AGAIN LATER", "timeout"},
        {"EmptyDetails", std::string("1234"), "SERVICE ERROR. PLEASE TRY AGAIN LATER", "", "1234",
         "SERVICE ERROR. PLEASE TRY AGAIN LATER", "[null]"},
        {"EmptyUserAndMessage", std::string(""), "", "why", "[null]", "[null]", "why"},
    };
    // The report's scene field comes from the active scene, expected as "Test" below.
    engine::SceneManager::Get().SetActive(scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs& prefs = world().prefs();
        // The cases share one preference store, so without this the id set by one case would still
        // be there in a later case that wants it absent.
        prefs.DeleteKey("Userid");
        if (c.userid) {
            prefs.SetString("Userid", *c.userid);
        }

        auto sent = SendReport("PlayerDB.AutoRegisterOrLogin", "PlayerDB_AutoRegisterOrLogin1",
                               c.message, c.details);

        EXPECT_EQ(sent.form, (NameValues{{"userid", c.sentUserid},
                                         {"app", engine::Application::identifier()},
                                         {"scene", "Test"},
                                         {"action", "PlayerDB.AutoRegisterOrLogin"},
                                         {"code", "PlayerDB_AutoRegisterOrLogin1"},
                                         {"message", c.sentMessage},
                                         {"details", c.sentDetails},
                                         {"version", engine::Application::version()}}));
        // cvk travels in the query rather than in the form, and only its presence is checked.
        EXPECT_TRUE(sent.Query("cvk").has_value());
    }
}

TEST_F(ErrorReports, FailedReportIsTriedFiveTimesMoreAndThenDropped) {
    server().Script(kLogError, LoopbackReply::Text("down", 503));
    int answers = 0;
    AuxiliarDB::LogError("AppManagerDB.CheckVersion", "AppManagerDB_CheckVersion", "m", "d",
                         [&](const Response&, const std::string&) { ++answers; });
    StepUntil([&] { return answers > 0; });
    // The extra steps give a seventh request or a second callback the chance to show up. The total
    // of 6 is the first try plus five retries.
    Step(100);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(server().RequestsTo(kLogError).size(), 6u);
}

TEST_F(ErrorReports, ConnectionMessageIsTheCommonText) {
    EXPECT_EQ(AuxiliarDB::MaintenanceMsg(),
              "Could not connect.<br>Please verify your WiFi connection and try again");
}

TEST_F(ErrorReports, ConnectionMessageIsTranslated) {
    auto& manager = Create("Localization").AddComponent<Tarsel::LocalizationManager>();
    manager.SetEnabled(false);  // no start: keeps the language set here
    manager.currentLang = Tarsel::Languages::es;
    EXPECT_EQ(AuxiliarDB::MaintenanceMsg(), AuxiliarDB::kConnectionFailure);  // no file yet

    // Fields are separated by semicolons: the second repeats the text shown while no translation
    // is loaded, and the third is the one expected for es.
    manager.AddTextLine(std::string("7;") + AuxiliarDB::kConnectionFailure +
                        ";No se pudo conectar.<br>Comprueba tu WiFi");

    EXPECT_EQ(AuxiliarDB::MaintenanceMsg(), "No se pudo conectar.<br>Comprueba tu WiFi");
}

class AppManagerCalls : public golftest::ServicesFixture {};

TEST_F(AppManagerCalls, MaintenanceCheckPostsOnlyTheVersionAndReadsABool) {
    server().Script("/services/appMaintenance.php", LoopbackReply::Json(Ok("True")));
    // Stays empty until the callback runs, so a false answer can be told from no answer.
    std::optional<bool> underMaintenance;
    AppManagerDB::CheckMaintenance(
        [&](const Response& r, bool value) { underMaintenance = r.IsOk() && value; });
    StepUntil([&] { return underMaintenance.has_value(); });

    EXPECT_TRUE(*underMaintenance);
    auto sent = server().RequestsTo("/services/appMaintenance.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form, (NameValues{{"version", engine::Application::version()}}));
}

TEST_F(AppManagerCalls, VersionChecksSendTheirFieldAndReadTheVersion) {
    struct Case {
        const char* service;
        NameValues fields;
        std::function<void(Tarsel::Services::Callback<Tarsel::Version>)> call;
    };
    const Case cases[] = {
        {"appGetVersionByPlatform",
         {{"platform", "Oculus"}},
         [](auto done) { AppManagerDB::CheckVersionByPlatform("Oculus", std::move(done)); }},
        {"appGetVersion", {{"id", "3"}}, [](auto done) { AppManagerDB::CheckVersion(done); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        const std::string path = std::string("/services/") + c.service + ".php";
        // The version arrives as JSON text inside the service's reply, and its number is itself a
        // string, so "1.12" is compared as text.
        server().Script(path,
                        LoopbackReply::Json(Ok(R"({"message":"Update now","version":"1.12"})")));
        std::optional<Tarsel::Version> version;
        c.call([&](const Response& r, const Tarsel::Version& v) {
            EXPECT_TRUE(r.IsOk());
            version = v;
        });
        StepUntil([&] { return version.has_value(); });

        EXPECT_EQ(version->version, "1.12");
        EXPECT_EQ(version->message, "Update now");
        // The call's own fields come first and the application version is added last. CheckVersion
        // is given no id here, so the "3" is supplied by the call itself.
        NameValues expected = c.fields;
        expected.emplace_back("version", engine::Application::version());
        EXPECT_EQ(server().RequestsTo(path).at(0).form, expected);
    }
}

TEST_F(AppManagerCalls, FailureIsPassedThroughAfterFiveRetries) {
    // Here the service answers but refuses, and that is retried as well: 1 + 5 = 6 requests. The
    // caller gets a general message, with the service's own text in details.
    server().Script("/services/appMaintenance.php", LoopbackReply::Json(Refused("closed")));
    std::optional<Response> outcome;
    AppManagerDB::CheckMaintenance([&](const Response& r, bool) { outcome = r; });
    StepUntil([&] { return outcome.has_value(); });
    EXPECT_EQ(outcome->message, "SERVICE ERROR. PLEASE TRY AGAIN LATER");
    EXPECT_EQ(outcome->details, "closed");
    EXPECT_EQ(server().RequestsTo("/services/appMaintenance.php").size(), 6u);
}

}  // namespace
