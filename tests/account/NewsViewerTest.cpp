/*
 * Checks the news viewer from the services' answer to the screen: which page shows, which buttons
 * work, and which read mark is stored. The text rules for web addresses and read marks are tested
 * on their own, without a world. The other tests share one path: NewsReply and Rows build an
 * answer, Open scripts it and builds the viewer, and AwaitNews steps the world until the viewer
 * has settled. From there a test presses buttons or calls the viewer, then looks at its objects,
 * the prefs, the log and the requests the server received.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/MenuLinkApp.h"
#include "account/NewsDB.h"
#include "account/NewsViewer.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebViewWindow.h"
#include "platform/WebView.h"
#include "scenes/FrontDoorScreens.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kNews = "/services/newsGet.php";

// The services' answer with `record` (a JSON text) as its message.
LoopbackReply NewsReply(const std::string& record) {
    engine::Json reply;
    reply["status"] = "ok";
    // The record goes in as a string, so its JSON is encoded twice: the reply has to be parsed
    // first, and then the text in msg.
    reply["msg"] = record;
    return LoopbackReply::Json(engine::DumpJson(reply));
}

std::string Rows(const std::vector<std::pair<std::string, std::string>>& items,
                 const std::string& serverTime = "2026-12-28 09:00:00") {
    engine::Json record;
    // Set even when there are no items, so Rows({}) gives an empty list instead of a record with
    // no rows field.
    record["rows"] = engine::Json::array();
    for (const auto& [title, body] : items) {
        record["rows"].push_back({{"title", title}, {"body", body}});
    }
    record["serverTime"] = serverTime;
    return engine::DumpJson(record);
}

class NewsViewerTest : public golftest::GameFixture {
protected:
    // The viewer as the menu builds it, started with the services' answer `reply`.
    NewsViewer& Open(const LoopbackReply& reply) {
        // The answer has to be scripted before the viewer exists, because the viewer asks for its
        // news without a further call from the test.
        server().Script(kNews, reply);
        engine::SceneObject& canvas = Create("NewsCanvas");
        NewsViewer& viewer = Scenes::BuildNewsViewer(canvas);
        viewer_ = &viewer;
        return viewer;
    }
    // Steps until the viewer has shown its news or hidden itself.
    void AwaitNews() {
        // Either outcome ends the wait, so a caller that needs the news must still check that the
        // container is active. A failed ASSERT here leaves only this helper; the test itself
        // carries on.
        ASSERT_TRUE(RunUntil(
            [&] { return !viewer_->gameObject().activeSelf() || viewer_->container->activeSelf(); },
            2000));
    }
    std::string Title() const { return viewer_->title->text(); }
    std::string Body() const { return viewer_->body->text(); }

    // The viewer of the latest Open, read by Title, Body and AwaitNews. A test that opens several
    // in a loop moves it each time.
    NewsViewer* viewer_ = nullptr;
};

TEST(NewsBody, OnlyATrimmedUrlPrefixWithAnAddressNamesAWebPage) {
    struct Case {
        const char* body;
        std::optional<std::string> address;
    };
    for (const Case& c :
         {Case{"URL:https://news.example/a", "https://news.example/a"},
          Case{"  uRl:https://news.example/b \n", "https://news.example/b"}, Case{"url:x", "x"},
          Case{"url:", std::nullopt}, Case{" url: ", std::nullopt}, Case{"url", std::nullopt},
          Case{"See url:https://news.example/", std::nullopt}, Case{"Plain text", std::nullopt},
          Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(NewsViewer::WebAddress(c.body), c.address);
    }
}

// Two shapes pass: a zero-padded date, or such a date followed by a space and a time with seconds.
// The whole text must fit, so one trailing letter is enough to fail.
TEST(NewsBody, OnlyDatesAreReadMarks) {
    for (const char* good : {"2000-01-01", "2026-12-28 09:00:00"}) {
        EXPECT_TRUE(NewsDB::IsReadMark(good)) << good;
    }
    for (const char* bad : {"", "2000-1-01", "2026-12-28T09:00:00", "2026-12-28 09:00", "yesterday",
                            "2026-12-28 09:00:00x", "20a6-12-28"}) {
        EXPECT_FALSE(NewsDB::IsReadMark(bad)) << bad;
    }
}

TEST_F(NewsViewerTest, TwoItemsPageInOrderAndCloseOnlyOnceTheLastWasReached) {
    NewsViewer& viewer = Open(NewsReply(Rows({{"First", "Welcome"}, {"Second", "Tee times"}})));
    AwaitNews();
    ASSERT_TRUE(viewer.container->activeSelf());
    EXPECT_EQ(Title(), "First");
    EXPECT_EQ(Body(), "Welcome");
    // Page 0 of two is not the last, so closing is still locked.
    EXPECT_FALSE(viewer.btnClose->interactable());
    EXPECT_TRUE(viewer.btnNext->interactable());
    EXPECT_FALSE(viewer.btnPrevious->interactable());
    EXPECT_TRUE(viewer.btnNext->gameObject().activeSelf());

    viewer.btnNext->onClick.Invoke();
    EXPECT_EQ(viewer.currentPage, 1);
    EXPECT_EQ(Title(), "Second");
    EXPECT_TRUE(viewer.btnClose->interactable());
    EXPECT_FALSE(viewer.btnNext->interactable());
    EXPECT_TRUE(viewer.btnPrevious->interactable());

    // Called directly because the Next button is disabled on the last page; the page index itself
    // must hold at 1.
    viewer.NextPage();
    EXPECT_EQ(viewer.currentPage, 1) << "clamped to the last item";
    // The click goes from page 1 to 0, and the direct call then tries to go below 0.
    viewer.btnPrevious->onClick.Invoke();
    viewer.PrevPage();
    EXPECT_EQ(viewer.currentPage, 0) << "clamped to the first item";
    EXPECT_EQ(Title(), "First");
    EXPECT_TRUE(viewer.btnClose->interactable()) << "stays usable once the last was reached";

    // Paging works on the rows already received, so the whole test makes one request. With no
    // stored mark it asks from 2000-01-01.
    const auto sent = server().RequestsTo(kNews);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("userid"), "firstTimePlay");
    EXPECT_EQ(sent[0].Field("lastRead"), "2000-01-01");
}

TEST_F(NewsViewerTest, OneItemHidesTheArrowsAndCanBeClosedAtOnce) {
    NewsViewer& viewer = Open(NewsReply(Rows({{"Only", "News"}})));
    AwaitNews();
    EXPECT_FALSE(viewer.btnNext->gameObject().activeSelf());
    EXPECT_FALSE(viewer.btnPrevious->gameObject().activeSelf());
    // The first page is also the last here, so the close button is unlocked without any paging.
    EXPECT_TRUE(viewer.btnClose->interactable());
}

TEST_F(NewsViewerTest, ClosingKeepsTheServicesTimeAsTheReadMarkForTheNextRequest) {
    NewsViewer& viewer = Open(NewsReply(Rows({{"Only", "News"}}, "2026-12-28 09:00:00")));
    AwaitNews();
    EXPECT_FALSE(world().prefs().HasKey("NewsLastRead")) << "the mark moves only on close";
    viewer.btnClose->onClick.Invoke();
    EXPECT_FALSE(viewer.gameObject().activeSelf());
    EXPECT_EQ(world().prefs().GetString("NewsLastRead"), "2026-12-28 09:00:00");

    // Closing left the object inactive, so it is switched on again before asking for news.
    viewer.gameObject().SetActive(true);
    viewer.ShowNews();
    ASSERT_TRUE(RunUntil([&] { return server().RequestsTo(kNews).size() == 2; }, 2000));
    EXPECT_EQ(server().RequestsTo(kNews)[1].Field("lastRead"), "2026-12-28 09:00:00");
}

// Closing must still work when the time is unusable; it just leaves the stored mark alone. Two of
// the texts begin with a valid date, which shows that the whole text is judged and not just its
// start.
TEST_F(NewsViewerTest, AServicesTimeThatIsNoDateKeepsTheOldMark) {
    world().prefs().SetString("NewsLastRead", "2026-01-01");
    for (const char* bad : {"", "soon", "2026-12-28'; --", "2026-12-28\n[Error] forged"}) {
        SCOPED_TRACE(bad);
        NewsViewer& viewer = Open(NewsReply(Rows({{"Only", "News"}}, bad)));
        AwaitNews();
        viewer.Close();
        EXPECT_FALSE(viewer.gameObject().activeSelf());
        EXPECT_EQ(world().prefs().GetString("NewsLastRead"), "2026-01-01");
        engine::Destroy(viewer.gameObject());
    }
    EXPECT_TRUE(log().Contains("News: kept the read mark"));
}

// A reply with nothing to show, either an empty list or a null record, hides the viewer quietly. A
// record of the wrong shape, a refusal or a text that is not JSON hides it too, but also logs an
// error; the error field says which is expected.
TEST_F(NewsViewerTest, BadRepliesHideTheViewerAndTouchNothing) {
    struct Case {
        const char* name;
        LoopbackReply reply;
        bool error;
    };
    const Case cases[] = {
        {"no rows", NewsReply(Rows({})), false},
        {"null", LoopbackReply::Json(R"({"status":"ok","msg":"null"})"), false},
        {"not a record", LoopbackReply::Json(R"({"status":"ok","msg":"true"})"), true},
        {"a title that is a number", NewsReply(R"({"rows":[{"title":3,"body":"x"}]})"), true},
        {"rows that are not a list", NewsReply(R"({"rows":"x"})"), true},
        {"refused", LoopbackReply::Json(R"({"status":"error","msg":"down"})"), true},
        {"not JSON", LoopbackReply::Text("<html>"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewsViewer& viewer = Open(c.reply);
        ASSERT_TRUE(RunUntil([&] { return !viewer.gameObject().activeSelf(); }, 3000));
        EXPECT_FALSE(viewer.container->activeSelf());
        EXPECT_EQ(log().Contains("Error retrieving news"), c.error);
        EXPECT_FALSE(world().prefs().HasKey("NewsLastRead"));
        engine::Destroy(viewer.gameObject());
        // Without this, an error logged by one case would still be found in the next and spoil its
        // check.
        log().Clear();
    }
}

TEST_F(NewsViewerTest, HttpsPagesOpenInTheWebViewAndOtherLinksStayText) {
    NewsViewer& viewer = Open(NewsReply(Rows({{"Web", "URL:https://news.example/open"},
                                              {"Plain", "url:http://news.example/plain"},
                                              {"Script", "url:javascript:alert(1)"}})));
    AwaitNews();
    ASSERT_TRUE(viewer.webView->gameObject().activeSelf());
    EXPECT_FALSE(viewer.textView->activeSelf());
    ASSERT_TRUE(viewer.webView->webViewObject);
    EXPECT_EQ(viewer.webView->webViewObject->url(), "https://news.example/open");

    // The bodies stand in the order of the rows, so each NextPage lands on the one being checked.
    // A link that is not https is shown as its raw text, prefix included.
    for (const char* body : {"url:http://news.example/plain", "url:javascript:alert(1)"}) {
        viewer.NextPage();
        EXPECT_FALSE(viewer.webView->gameObject().activeSelf()) << body;
        EXPECT_TRUE(viewer.textView->activeSelf()) << body;
        EXPECT_EQ(Body(), body);
        // The hidden web view still holds the first page's address, so neither of these links was
        // handed to it.
        EXPECT_EQ(viewer.webView->webViewObject->url(), "https://news.example/open");
    }
    EXPECT_TRUE(log().Contains("News: not opening a link that is not https"));
}

TEST_F(NewsViewerTest, APageMessageHidesTheNewsAndRunsOnlyAKnownLink) {
    int opened = 0;
    // The game's links, whose "current open" link the test counts.
    ASSERT_NE(ExternalLinks::instance(), nullptr);
    // The callback holds a reference to the local counter, so it must not run after this test has
    // ended.
    ExternalLinks::instance()->goCurrentOpen = [&] { ++opened; };
    NewsViewer& viewer = Open(NewsReply(Rows({{"Web", "url:https://news.example/open"}})));
    AwaitNews();
    viewer.webView->webViewObject->ReceiveMessage("GoSomewhereElse");
    EXPECT_FALSE(viewer.gameObject().activeSelf());
    EXPECT_EQ(opened, 0);
    // The first message has already hidden the viewer, yet a known message still runs its link.
    viewer.webView->webViewObject->ReceiveMessage("GoCurrentOpen");
    EXPECT_EQ(opened, 1);
}

}  // namespace
