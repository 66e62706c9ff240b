/*
 * Follows log messages from `engine::Log` into the `LogSaver` list and on to the log upload
 * service, checking that secret values are masked on the way. `SendLogs` shows a panel with a
 * progress text, posts the collected entries as a form, and the reply changes the text and later
 * hides the panel. The fixture builds that panel, binds it to the saver and steps one frame before
 * a test begins. Tests that examine particular entries clear the list first, since setting up may
 * have logged something.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LogSaver.h"
#include "core/Services.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "tests/support/ServicesFixture.h"

namespace {

using golftest::LoopbackReply;
using Tarsel::LogSaver;
using Tarsel::Services;

// Gives the first value under that name. The marker for a missing field differs from an empty
// string, so expecting "" proves that the field was sent and was empty.
std::string Field(const golftest::NameValues& form, const std::string& name) {
    for (const auto& [key, value] : form) {
        if (key == name) {
            return value;
        }
    }
    return "<absent>";
}

TEST(SecretHiding, SecretValuesAreHiddenWhereverTheyStandAndNothingElseChanges) {
    struct Case {
        const char* name;
        std::string text;
        std::string hidden;
    };
    // Only the value is replaced; names, quotes and separators stay. Where a value ends depends on
    // its form: the quoted "p w" is hidden whole, blank included, while the labelled value stops
    // at the blank and leaves " here". An empty value gets no marker.
    const std::vector<Case> cases = {
        {"form pair", "token=abc123&nick=Ann", "token=[hidden]&nick=Ann"},
        {"request key", "/services/a.php?cvk=0123abcd&x=1", "/services/a.php?cvk=[hidden]&x=1"},
        {"JSON member", R"({"accessToken":"eyJ.hb-c","nick":"Ann"})",
         R"({"accessToken":"[hidden]","nick":"Ann"})"},
        {"JSON member with a blank", R"({"password": "p w"})", R"({"password": "[hidden]"})"},
        {"JSON held in a string", R"({"msg":"{\"sessionId\":\"5f3a\",\"n\":1}"})",
         R"({"msg":"{\"sessionId\":\"[hidden]\",\"n\":1}"})"},
        {"number member", R"({"apiKey":12345,"n":2})", R"({"apiKey":[hidden],"n":2})"},
        {"labelled value", "Access token: 7d1f9e here", "Access token: [hidden] here"},
        {"session id", "session_id=ab12;path=/", "session_id=[hidden];path=/"},
        {"bearer token", "Authorization: Bearer abc.def-ghi", "Authorization: Bearer [hidden]"},
        {"line breaks kept", "one\npassword: hunter2\nthree", "one\npassword: [hidden]\nthree"},
        {"ordinary text", "Loading language pack: en at 17:05:09",
         "Loading language pack: en at 17:05:09"},
        {"empty value", "token=&nick=Ann", "token=&nick=Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Services::HideSecrets(c.text), c.hidden);
    }
}

class LogSaverTest : public golftest::ServicesFixture {
protected:
    LogSaverTest() {
        engine::SceneObject& object = Create("Managers");
        saver_ = &object.AddComponent<LogSaver>();
        panel_ = &Create("LogMessage");
        saver_->msgCanvas = panel_;
        text_ = &panel_->AddComponent<engine::RichText>("");
        saver_->msgText = text_;
        panel_->SetActive(false);
        // The first frame runs with the canvas and text already bound and the panel hidden.
        Step();
        // Both switches are on so that the upload tests can show that the log request stays out of
        // the entries even while debugging is enabled.
        services().debugInEditor = true;
        services().debugInDevice = true;
    }

    // The request's form once it reached the server.
    golftest::NameValues Uploaded() {
        // Waits for a recorded request first, because `back()` on an empty list is undefined.
        StepUntil([&] { return !server().RequestsTo("/services/logSave.php").empty(); });
        return server().RequestsTo("/services/logSave.php").back().form;
    }

    LogSaver* saver_ = nullptr;
    engine::SceneObject* panel_ = nullptr;
    engine::RichText* text_ = nullptr;
};

TEST_F(LogSaverTest, EntriesCarryTheTypeTheLocalTimeAndTheMessageWithItsSecretsHidden) {
    saver_->logs.clear();
    engine::Log::Warning("Login reply: {\"token\":\"s3cr3t-token\",\"nick\":\"Ann\"}");
    ASSERT_EQ(saver_->logs.size(), 1u);
    // An entry is type, local time with its offset, and message, joined by " : " and closed by
    // three line breaks. The time can be compared exactly because the test world's clock stands at
    // a set moment.
    EXPECT_EQ(saver_->logs.front(),
              "Warning : 2024-05-17T10:30:00+02:00 : Login reply: "
              "{\"token\":\"[hidden]\",\"nick\":\"Ann\"}\n\n\n");
}

TEST_F(LogSaverTest, TheListKeepsOneEntryMoreThanItsBound) {
    saver_->logs.clear();
    engine::Log::SetEcho(false);
    for (int i = 0; i < 10002; ++i) {
        engine::Log::Info("line " + std::to_string(i));
    }
    // Restored before the assertion below, which could leave the test early and keep echo off for
    // later tests.
    engine::Log::SetEcho(true);
    ASSERT_EQ(saver_->logs.size(), 10001u);
    EXPECT_NE(saver_->logs.front().find(" : line 1\n"), std::string::npos);
    EXPECT_NE(saver_->logs.back().find(" : line 10001\n"), std::string::npos);
}

TEST_F(LogSaverTest, TheUploadSendsTheFormWithTheSecretHiddenAndNeverTracesTheLog) {
    server().Script("/services/logSave.php", LoopbackReply::Json(Ok("true")));
    saver_->logs.clear();
    engine::Log::Info("Data: userid=42&password=hunter2&nick=Ann");
    // No name such as "password=" stands before this text, yet it must be missing from the
    // uploaded log.
    engine::Log::Info("proof " + std::string(kProvingText));
    saver_->SendLogs();
    // Checked before any frame is stepped: `SendLogs` shows the panel and its text at once, not
    // when the reply comes.
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(text_->text(), "Sending logs to server");

    const golftest::NameValues form = Uploaded();
    EXPECT_EQ(Field(form, "userid"), "");
    // The same local time as in the entries, in compact form and without seconds: 10:30 on 17 May
    // 2024.
    EXPECT_EQ(Field(form, "time"), "20240517_T1030");
    EXPECT_EQ(Field(form, "gameInfo"), "_");
    const std::string log = Field(form, "log");
    EXPECT_NE(log.find("password=[hidden]&nick=Ann"), std::string::npos) << log;
    EXPECT_EQ(log.find("hunter2"), std::string::npos);
    EXPECT_EQ(log.find(kProvingText), std::string::npos);
    StepUntil([&] { return text_->text() == "Logs sent OK"; });
    for (const std::string& entry : saver_->logs) {
        EXPECT_EQ(entry.find("logSave"), std::string::npos) << entry;
    }
    // Keeping the upload out of the log must not leave the debug switches changed.
    EXPECT_TRUE(services().debugInEditor);
    EXPECT_TRUE(services().debugInDevice);
}

TEST_F(LogSaverTest, AFailedUploadSaysSoAndItsResendsAreNotTracedEither) {
    server().Script("/services/logSave.php", LoopbackReply::Json(Refused("no")));
    saver_->SendLogs();
    // The error text appears only when the resends are used up, hence the larger limit; the first
    // attempt and five resends make the six requests below.
    StepUntil([&] { return text_->text() == "Error sending logs"; }, 1000);
    EXPECT_EQ(server().RequestsTo("/services/logSave.php").size(), 6u);
    for (const std::string& entry : saver_->logs) {
        EXPECT_EQ(entry.find(" : Data: "), std::string::npos) << entry;
    }
}

TEST_F(LogSaverTest, ASecondSendCancelsThePendingHideUntilFiveSecondsAfterItsReply) {
    server().Script("/services/logSave.php", LoopbackReply::Json(Ok("true")));
    saver_->SendLogs();
    StepUntil([&] { return text_->text() == "Logs sent OK"; });
    Step(150);  // 3 s
    saver_->SendLogs();
    // Also guards the next wait: had the old "Logs sent OK" stayed, that wait would end before the
    // second reply.
    EXPECT_EQ(text_->text(), "Sending logs to server");
    StepUntil([&] { return text_->text() == "Logs sent OK"; });
    // A step is 0.02 s. The first reply's hide was due at 5 s; this point is about 7 s after that
    // reply but only 4 s after the second, so a panel still showing proves the first hide was
    // cancelled.
    Step(200);  // 4 s: past the first send's 5 s
    EXPECT_TRUE(panel_->activeSelf());
    // About one second remains, and 60 steps give 1.2 s.
    RunUntil([&] { return !panel_->activeSelf(); }, 60);
    EXPECT_FALSE(panel_->activeSelf());
}

}  // namespace
