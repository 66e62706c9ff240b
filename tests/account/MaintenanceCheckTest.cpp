/*
 * Tests the start-up maintenance check and the version label. The check asks a service and opens
 * its message only on a clear "true"; "false" or a failing service must leave the menus alone.
 * Answers come from the loopback server, and the shared log shows when the check has handled one.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/MaintenanceCheck.h"
#include "core/AuxiliarDB.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kMaintenance = "/services/appMaintenance.php";

class MaintenanceCheckTest : public golftest::GameFixture {
protected:
    // The message starts inactive with an empty text, so both its place on top and its wording
    // must come from the check.
    MenuMessage& Message() {
        engine::SceneObject& object = Create("MenuMaintenance");
        object.SetActive(false);
        auto& message = object.AddComponent<MenuMessage>();
        message.message = &engine::SceneObject::Create("Text", object.transform())
                               .AddComponent<engine::RichText>("");
        return message;
    }
};

TEST_F(MaintenanceCheckTest, OnlyAConfirmedMaintenanceOpensTheMessage) {
    struct Case {
        const char* name;
        LoopbackReply reply;
        bool shown;
        const char* logged;
    };
    const Case cases[] = {
        {"under maintenance", LoopbackReply::Json(R"({"status":"ok","msg":"true"})"), true,
         "*****TRUE"},
        {"open", LoopbackReply::Json(R"({"status":"ok","msg":"false"})"), false, "*****FALSE"},
        {"service down", LoopbackReply::Json(R"({"status":"error","msg":"down"})"), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        server().Script(kMaintenance, c.reply);
        MenuMessage& message = Message();
        engine::SceneObject& holder = Create("Check");
        // The message is handed over before any frame runs, so the check has it when the answer
        // arrives.
        holder.AddComponent<MaintenanceCheck>().checkMaintenanceMenu = &message;
        if (c.logged != nullptr) {
            // Runs frames of zero length: the reply needs real time to arrive, but game time
            // stands still.
            ASSERT_TRUE(RunUntil([&] { return log().Contains(c.logged); }, 20000, 0.0f));
        } else {
            // The first request and its five retries, one second apart, all refused.
            ASSERT_TRUE(
                RunUntil([&] { return server().RequestsTo(kMaintenance).size() == 6; }, 3000));
            // The condition is never true, so this simply runs 200 frames for the last refusal to
            // be handled; the result is ignored on purpose.
            RunUntil([] { return false; }, 200, 0.0f);
        }
        EXPECT_EQ(menus().IsOnTop(message), c.shown);
        EXPECT_EQ(message.Text(), c.shown ? AuxiliarDB::kConnectionFailure : "");
        EXPECT_EQ(log().Contains("*****"), c.logged != nullptr);
        if (c.shown) {
            // Closes the message so that the next row starts without one on top.
            menus().Back();
        }
        engine::Destroy(holder);
        // The log spans all rows, and a leftover "*****" would end the next wait too early or
        // break the check for none.
        log().Clear();
    }
}

TEST_F(MaintenanceCheckTest, TheVersionLabelShowsTheBuild) {
    engine::Application::SetVersion("3.4.7");
    engine::SceneObject& label = Create("VersionText");
    auto& text = label.AddComponent<engine::RichText>("");
    // The localization component shares the label, and the version must still be the text that
    // stands after the first frame.
    label.AddComponent<SetTextLocalizationComponent>();
    label.AddComponent<VersionText>();
    Step();
    EXPECT_EQ(text.text(), "Vantor Brindle v3.4.7");
}

}  // namespace
