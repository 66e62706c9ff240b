/*
 * Publishes two news items straight into the server's database, logs in, and pages through the
 * viewer that appears when the main menu opens: first plain text, then a link in a web view.
 * Closing on the last item stores a read mark in the preferences, and a further request then
 * brings no rows. The steps build on each other, so the items must be published before the menu
 * opens and the mark is read after the close.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "account/NewsDB.h"
#include "account/NewsViewer.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebViewWindow.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "platform/WebView.h"
#include "scenes/FrontDoorScreens.h"
#include "server/Database.h"
#include "server/GolfServer.h"
#include "server/services/NewsServices.h"
#include "tests/e2e/ServerGameFixture.h"

namespace e2e {
namespace {

using namespace Tarsel;

class NewsAgainstServer : public ServerGameFixture {
protected:
    void Publish(const std::string& title, const std::string& body, const std::string& when) {
        // Opens the same database file that the running server uses; the object lasts for this one
        // call.
        golfserver::Database db(server_->dataDir() / golfserver::GolfServer::kDatabaseFile);
        golfserver::NewsServices::AddNews(db, title, body, when);
    }
};

TEST_F(NewsAgainstServer, TheMainMenuShowsTheNewsPagesToTheLinkAndKeepsTheReadMark) {
    Publish("Welcome", "Tee times are open", "2001-01-01 08:00:00");
    // The body has spaces around it and a url: prefix; the web view is expected to get the bare
    // address.
    Publish("Tour", " url:https://news.example/tour ", "2001-01-02 08:00:00");
    Login();
    // A fatal failure inside Login() returns only from Login(), so the test has to stop itself
    // here.
    if (HasFatalFailure()) {
        return;
    }
    NewsViewer& viewer = Scenes::BuildNewsViewer(menus().gameObject());
    ASSERT_EQ(viewer.transform().parent()->gameObject().name(), "MainMenu");
    EXPECT_EQ(server_->baseUrl().find("https"), std::string::npos) << "the stand-in is plain http";

    auto* mainMenu = viewer.transform().parent()->gameObject().GetComponent<MenuBase>();
    ASSERT_NE(mainMenu, nullptr);
    // Nothing here requests the news directly: opening the viewer's parent menu is what brings it
    // up.
    menus().Open(*mainMenu);
    ASSERT_TRUE(RunUntil([&] { return viewer.container->activeSelf(); }, 2000));
    EXPECT_EQ(viewer.title->text(), "Welcome");
    EXPECT_EQ(viewer.body->text(), "Tee times are open");
    EXPECT_TRUE(viewer.textView->activeSelf());
    // With a second item still unread the viewer cannot be closed; the button is enabled on the
    // last one.
    EXPECT_FALSE(viewer.btnClose->interactable());

    viewer.btnNext->onClick.Invoke();
    ASSERT_TRUE(viewer.webView->gameObject().activeSelf());
    EXPECT_FALSE(viewer.textView->activeSelf());
    ASSERT_TRUE(viewer.webView->webViewObject);
    EXPECT_EQ(viewer.webView->webViewObject->url(), "https://news.example/tour");
    ASSERT_TRUE(RunUntil([&] { return viewer.webView->webViewObject->visible(); }, 200));
    EXPECT_TRUE(viewer.btnClose->interactable());

    viewer.btnClose->onClick.Invoke();
    EXPECT_FALSE(viewer.gameObject().activeSelf());
    const std::string mark = world().prefs().GetString("NewsLastRead");
    EXPECT_TRUE(NewsDB::IsReadMark(mark)) << mark;
    // Year-first times of fixed width sort as text in time order, so a string comparison is
    // enough.
    EXPECT_GT(mark, std::string("2001-01-02 08:00:00"));

    // Everything was read: the next request brings nothing until something new is published.
    std::optional<NewsList> again;
    NewsDB::GetNews([&](const Response& response, const NewsList& news) {
        EXPECT_TRUE(response.IsOk()) << response.details;
        again = news;
    });
    ASSERT_TRUE(RunUntil([&] { return again.has_value(); }, 2000));
    EXPECT_TRUE(again->rows.empty());
}

}  // namespace
}  // namespace e2e
