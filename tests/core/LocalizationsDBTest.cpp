/*
 * Exercises the sending of interface texts to the create-text service, first by calling
 * `LocalizationsDB::CreateText` directly and then through `GetTextComponents`, which gathers texts
 * from the scene. A scripted loopback server answers and records the requests, so the tests judge
 * both the callback's result and the form fields that arrived. Replies come back only while frames
 * are stepped, so each test scripts the reply first, makes the call, steps until its condition
 * holds and then reads the recorded requests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "core/GetTextComponents.h"
#include "core/LocalizationManager.h"
#include "core/LocalizationsDB.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Application.h"
#include "engine/ui/RichText.h"
#include "tests/support/ServicesFixture.h"

namespace {

constexpr const char* kCreateText = "/services/localizationCreateText.php";

class TextReports : public golftest::ServicesFixture {};

TEST_F(TextReports, SendTheLanguageTheTextAndTheApp) {
    server().Script(kCreateText, golftest::LoopbackReply::Json(Ok("True")));
    std::optional<bool> taken;
    Tarsel::LocalizationsDB::CreateText("es", "Main menu",
                                        [&](const Tarsel::Response& r, const bool& value) {
                                            EXPECT_TRUE(r.IsOk());
                                            taken = value;
                                        });
    // `taken` stays empty until the callback has run, so a reply of false would still end the wait
    // and fail on the next line.
    StepUntil([&] { return taken.has_value(); });
    EXPECT_TRUE(*taken);
    const auto requests = server().RequestsTo(kCreateText);
    // An assertion that ends the test, because `requests[0]` is read below.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Field("code"), "es");
    EXPECT_EQ(requests[0].Field("originaltext"), "Main menu");
    EXPECT_EQ(requests[0].Field("appid"), engine::Application::identifier());
}

TEST_F(TextReports, AreSentAgainFiveTimes) {
    server().Script(kCreateText, golftest::LoopbackReply::Text("down", 500));
    bool done = false;
    Tarsel::LocalizationsDB::CreateText("kr", "Exit",
                                        [&](const Tarsel::Response& r, const bool& value) {
                                            EXPECT_FALSE(r.IsOk());
                                            EXPECT_FALSE(value);
                                            done = true;
                                        });
    StepUntil([&] { return done; });
    // One first attempt plus five resends makes six. The count is read after `done`, so a callback
    // fired at the first failure would show fewer.
    EXPECT_EQ(server().RequestsTo(kCreateText).size(), 6u);
}

TEST_F(TextReports, TheCollectorReportsTranslatableTextsOnlyInEnglish) {
    server().Script(kCreateText, golftest::LoopbackReply::Json(Ok("True")));
    auto& manager = Create("Localization").AddComponent<Tarsel::LocalizationManager>();
    manager.SetEnabled(false);
    manager.currentLang = Tarsel::Languages::en;
    engine::SceneObject& title = Create("Title");
    title.AddComponent<engine::RichText>("Main menu");
    title.AddComponent<Tarsel::SetTextLocalizationComponent>();
    // This text lacks the `SetTextLocalizationComponent` that the title has, and so it must not be
    // reported.
    Create("Name").AddComponent<engine::RichText>("Player one");
    auto& collector = Create("collector").AddComponent<Tarsel::GetTextComponents>();
    // One marked text times two listed languages gives the two requests awaited below.
    collector._languagesList = {Tarsel::Languages::es, Tarsel::Languages::jp};

    collector.CollectTexts();
    StepUntil([&] { return server().RequestsTo(kCreateText).size() == 2; });
    // The wait ends at the second request; these extra frames give a surplus third one time to
    // show up before the exact count.
    Step(5);
    const auto requests = server().RequestsTo(kCreateText);
    ASSERT_EQ(requests.size(), 2u);
    // Two connections: the requests may arrive in either order.
    std::set<std::string> codes;
    for (const auto& request : requests) {
        // A request without the field adds an empty string, which makes the set comparison fail.
        codes.insert(request.Field("code").value_or(""));
        EXPECT_EQ(request.Field("originaltext"), "Main menu");
    }
    EXPECT_EQ(codes, (std::set<std::string>{"es", "jp"}));

    // With a current language other than English the collector sends nothing. The text is changed
    // too, so the silence can't come from "Main menu" having been reported already.
    manager.currentLang = Tarsel::Languages::es;
    title.GetComponent<engine::RichText>()->SetText("Options");
    collector.CollectTexts();
    // No request is expected, so there is no event to wait for and a fixed number of frames has to
    // do.
    Step(20);
    EXPECT_EQ(server().RequestsTo(kCreateText).size(), 2u);
    EXPECT_EQ(collector._textObjectCount, 3);
}

}  // namespace
