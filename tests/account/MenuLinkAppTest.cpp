/*
 * Tests the screen that links the game to the member app. Opening it registers a five-digit code
 * and asks for confirmation at once and then every five seconds; each answer goes through
 * Validated, which switches between instructions and success and makes a new code when a link is
 * lost. Closing stops the polling and registers an empty code. The tests script the three services
 * and keep two kinds of waiting apart: Wait moves game time, Settle only lets replies arrive. The
 * picture guide and the named external links are covered at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/MenuLinkApp.h"
#include "account/PlayerDB.h"
#include "core/LocalizationManager.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "scenes/AccountScreens.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kRegister = "/services/ulvarAppRegister.php";
constexpr const char* kReset = "/services/ulvarAppReset.php";
constexpr const char* kConfirmation = "/services/ulvarAppGetConfirmation.php";

// The services answer with the word true or false as a string in "msg", not with a JSON boolean.
LoopbackReply Bool(bool value) {
    return LoopbackReply::Json(std::string(R"({"status":"ok","msg":")") +
                               (value ? "true" : "false") + R"("})");
}

// The link screen as the menus hold it, in front of scripted member-app services.
class MenuLinkAppTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        link_ = &Scenes::BuildAccountScreens(menus().gameObject());
        server().Script(kRegister, Bool(true));
        server().Script(kReset, Bool(true));
        Linked(false);
    }
    // Changes the standing answer, so it holds for every later poll until it is set again.
    void Linked(bool linked) { server().Script(kConfirmation, Bool(linked)); }
    std::size_t Count(const char* path) { return server().RequestsTo(path).size(); }
    // Game time passes.
    void Wait(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Frames without game time until `done`: replies come over real sockets, and waiting for
    // them must not move the polling clock.
    void Settle(const std::function<bool()>& done) { EXPECT_TRUE(RunUntil(done, 200000, 0.0f)); }
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& request : server().RequestsTo(kRegister)) {
            // Keeps a request without the field apart from one with an empty code, because the
            // empty code is the one that withdraws.
            codes.push_back(request.Field("code").value_or("(none)"));
        }
        return codes;
    }
    bool Shown(const engine::Ref<engine::SceneObject>& object) const {
        return object->activeSelf();
    }

    MenuLinkApp* link_ = nullptr;
};

TEST_F(MenuLinkAppTest, CodesAreFiveDigitsWithLeadingZerosKept) {
    struct Case {
        std::vector<int> draws;
        const char* code;
    };
    for (const Case& c : {Case{{0, 0, 0, 0, 0}, "00000"}, Case{{0, 9, 2, 1, 0}, "09210"},
                          Case{{9, 9, 9, 9, 9}, "99999"}}) {
        // Each digit takes one draw, in the order drawn, so 0, 9, 2, 1, 0 reads "09210". No
        // unscripted call may remain, which shows that five draws are enough.
        auto scripted = std::make_shared<engine::ScriptedRandom>();
        for (int draw : c.draws) {
            scripted->QueueInt(draw);
        }
        link_->SetCodeSource(scripted);
        EXPECT_EQ(link_->CreateCode(), c.code);
        EXPECT_EQ(link_->txtCode->text(), c.code);
        EXPECT_EQ(scripted->unscriptedCalls(), 0);
    }
    // The device's own source: always five digits, and not the same code every time.
    link_->SetCodeSource(nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string code = link_->CreateCode();
        ASSERT_EQ(code.size(), 5u);
        // The cast matters because isdigit is undefined for negative char values.
        for (char ch : code) {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << code;
        }
        seen.push_back(code);
    }
    std::sort(seen.begin(), seen.end());
    // unique drops only neighbouring repeats, hence the sort. With 100000 possible codes, 50 draws
    // rarely hold even one repeat, so more than 40 different ones leaves ample room for chance.
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 40);
}

TEST_F(MenuLinkAppTest, OpeningRegistersACodeAndPollsEveryFiveSecondsOnce) {
    menus().Open(*link_);
    EXPECT_TRUE(link_->gameObject().activeSelf());
    EXPECT_TRUE(Shown(link_->loading));
    EXPECT_FALSE(Shown(link_->linkInstructions));
    // The first answer hides the loading sign, but the registration is a separate request, so both
    // are awaited.
    Settle([&] { return !Shown(link_->loading) && Count(kRegister) == 1; });
    ASSERT_EQ(Count(kRegister), 1u);
    EXPECT_EQ(Count(kConfirmation), 1u);
    EXPECT_EQ(server().RequestsTo(kConfirmation).front().Field("userid"), "OC_1001");
    EXPECT_EQ(server().RequestsTo(kRegister).front().Field("code"), link_->txtCode->text());
    EXPECT_TRUE(Shown(link_->linkInstructions));
    EXPECT_FALSE(Shown(link_->messageSuccess));

    // Opened again: a new code, the same polling.
    link_->Open();
    Settle([&] { return Count(kRegister) == 2; });
    // Stops just short of the interval, where the count must still be one; the 0.1 seconds that
    // follow complete the five.
    Wait(4.9f);
    Step(1, 0.0f);
    EXPECT_EQ(Count(kConfirmation), 1u);
    Wait(0.1f);
    Settle([&] { return Count(kConfirmation) == 2; });
    Wait(5.0f);
    Settle([&] { return Count(kConfirmation) == 3; });
    Wait(4.9f);
    EXPECT_EQ(Count(kConfirmation), 3u);
}

TEST_F(MenuLinkAppTest, AConfirmedLinkShowsSuccessAndALostOneMakesOneNewCode) {
    menus().Open(*link_);
    Settle([&] { return !Shown(link_->loading); });
    struct Poll {
        bool linked;
        std::size_t codes;
        // A lost link shows its new code's screen, waiting for the next reply.
        bool waiting;
    };
    // Linked, lost, still lost, linked again, lost again.
    const std::vector<Poll> polls = {
        {true, 1, false}, {false, 2, true}, {false, 2, false}, {true, 2, false}, {false, 3, true}};
    for (std::size_t i = 0; i < polls.size(); ++i) {
        SCOPED_TRACE(i);
        const Poll& poll = polls[i];
        Linked(poll.linked);
        // Read before time moves on, so that exactly one more poll is expected in this round.
        const std::size_t asked = Count(kConfirmation);
        Wait(5.0f);
        // Everything is awaited together because the poll's answer and the new registration arrive
        // over different frames, and a check in between would see a half-changed screen.
        Settle([&] {
            return Count(kConfirmation) == asked + 1 && Count(kRegister) == poll.codes &&
                   Shown(link_->messageSuccess) == poll.linked &&
                   Shown(link_->loading) == poll.waiting;
        });
        EXPECT_EQ(Shown(link_->buttonReset), poll.linked);
        EXPECT_EQ(Shown(link_->linkInstructions), !poll.linked && !poll.waiting);
    }
}

TEST_F(MenuLinkAppTest, TheSequenceOfRepliesMakesExactlyOneNewCodePerLostLink) {
    menus().Open(*link_);
    Settle([&] { return Count(kRegister) == 1; });
    // Feeds answers in directly, without polling. Only the first false follows a true, so the
    // three in a row must add a single code to the one from opening.
    for (bool state : {true, false, false, false}) {
        link_->Validated(state);
    }
    Settle([&] { return Count(kRegister) == 2; });
    // Extra frames for a surplus registration to turn up before the exact count is checked.
    Step(5, 0.0f);
    EXPECT_EQ(Count(kRegister), 2u);
    EXPECT_FALSE(link_->_validated);
}

TEST_F(MenuLinkAppTest, AFailedConfirmationCountsAsNotLinked) {
    server().Script(kConfirmation, LoopbackReply::Json(R"({"status":"error","msg":"down"})"));
    menus().Open(*link_);
    // Uses ordinary frames instead of Settle, so any waiting in game time before the failure is
    // reported can pass.
    ASSERT_TRUE(RunUntil([&] { return !Shown(link_->loading); }, 1000));
    EXPECT_TRUE(Shown(link_->linkInstructions));
    EXPECT_FALSE(Shown(link_->messageSuccess));
}

TEST_F(MenuLinkAppTest, ClosingStopsThePollingAndWithdrawsTheCode) {
    menus().Open(*link_);
    Settle([&] { return !Shown(link_->loading) && Count(kRegister) == 1; });
    link_->Close();
    EXPECT_FALSE(link_->IsPolling());
    EXPECT_FALSE(link_->gameObject().activeSelf());
    // The second registration is the withdrawal: closing sends an empty code over the one that was
    // shown.
    Settle([&] { return Codes().size() == 2; });
    EXPECT_EQ(Codes().back(), "");
    // Four polling intervals pass, and the count must stay at the single request made on opening.
    Wait(20.0f);
    EXPECT_EQ(Count(kConfirmation), 1u);
}

TEST_F(MenuLinkAppTest, AReplyAfterTheScreenClosedChangesNothing) {
    Linked(true);
    menus().Open(*link_);
    Settle([&] { return Shown(link_->messageSuccess); });
    // The next poll says the link was lost, but its reply comes only after the screen closed.
    server().ScriptOnce(kConfirmation, LoopbackReply::Held(Bool(false)));
    Wait(5.0f);
    Settle([&] { return server().heldCount() == 1; });
    link_->Close();
    server().Release();
    bool probed = false;
    // A second request, sent after the release, serves as a marker: once it is answered, the held
    // reply has had its chance to arrive too. The two codes awaited with it are the one from
    // opening and the empty one from closing.
    PlayerDB::GetConfirmation([&](const Response&, bool) { probed = true; });
    Settle([&] { return probed && Codes().size() == 2; });
    Step(5, 0.0f);
    EXPECT_EQ(Codes().size(), 2u) << "no new code for a closed screen";
    EXPECT_FALSE(link_->gameObject().activeSelf());
    EXPECT_FALSE(link_->IsPolling());
}

TEST_F(MenuLinkAppTest, ResetUnlinksAndOffersANewCode) {
    Linked(true);
    menus().Open(*link_);
    Settle([&] { return Shown(link_->messageSuccess); });
    link_->Reset();
    // The success message and the button go at once, before the server has answered the reset.
    EXPECT_FALSE(Shown(link_->messageSuccess));
    EXPECT_FALSE(Shown(link_->buttonReset));
    Settle([&] { return Count(kReset) == 1 && Codes().size() == 2; });
    EXPECT_EQ(server().RequestsTo(kReset).front().Field("userid"), "OC_1001");
}

TEST_F(MenuLinkAppTest, TheInfoScreenShowsThePicturesOfThePlayersLanguage) {
    auto* info = menus()
                     .gameObject()
                     .transform()
                     .Find("MenuInfoApp")
                     ->gameObject()
                     .GetComponent<MenuInfoApp>();
    ASSERT_NE(info, nullptr);
    // Each cell gets a texture of its own, so comparing pointers tells both the language set and
    // the position within it.
    const auto picture = [] { return std::make_shared<engine::Texture>(); };
    for (auto* set : {&info->mobileEn, &info->mobileEs, &info->mobileKo, &info->mobileJa}) {
        set->clear();
        for (std::size_t i = 0; i < info->gridImages.size(); ++i) {
            set->push_back(picture());
        }
    }
    // The game's scene has the language of the run when the fixture builds it; else one here.
    LocalizationManager* running = LocalizationManager::instance();
    // Uses the running manager if there is one, because the screen reads the language from the
    // shared instance.
    auto& localization =
        running != nullptr ? *running : Create("Localization").AddComponent<LocalizationManager>();
    struct Case {
        Languages language;
        const std::vector<std::shared_ptr<engine::Texture>>* pictures;
    };
    // A language without pictures of its own, here none, falls back to the English set.
    for (const Case& c :
         {Case{Languages::es, &info->mobileEs}, Case{Languages::jp, &info->mobileJa},
          Case{Languages::kr, &info->mobileKo}, Case{Languages::en, &info->mobileEn},
          Case{Languages::none, &info->mobileEn}}) {
        localization.currentLang = c.language;
        info->Open();
        for (std::size_t i = 0; i < info->gridImages.size(); ++i) {
            EXPECT_EQ(info->gridImages[i]->sprite(), (*c.pictures)[i]);
        }
    }
}

TEST_F(MenuLinkAppTest, NamedLinksRunTheirActionOnlyWhenTheSceneHasOne) {
    auto* links = ExternalLinks::instance();
    ASSERT_NE(links, nullptr);
    int current = 0;
    // This is the only action set, so the count of one at the end shows that the unset name, the
    // wrong letter case and the empty name all did nothing.
    links->goCurrentOpen = [&] { ++current; };
    links->Go("GoCurrentOpen");  // before any Initialize
    links->Go("GoDubaiOpen");    // no action in the scene
    links->Go("goCurrentOpen");  // names are exact
    links->Go("");
    EXPECT_EQ(current, 1);
    // Go prepares the links itself on first use, so callers need not call Initialize beforehand.
    EXPECT_TRUE(links->initialized);
}

}  // namespace
