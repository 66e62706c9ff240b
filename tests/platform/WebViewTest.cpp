/*
 * Drives one WebView through LoadURL in a test world and checks when it makes its WebViewWindow,
 * what its message label says and which addresses it turns away. The fixture puts the component
 * and its label on two separate objects, and the tests watch both, because a refused load shows as
 * no window on the first. Run mode and internet reachability are static engine state, so a test
 * that changes one sets it again before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DeviceServices.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/WebViewWindow.h"
#include "platform/WebView.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::WebView;

class WebViewTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::SceneObject& object = Create("News");
        view_ = &object.AddComponent<WebView>();
        view_->message = &Create("Status").AddComponent<engine::RichText>("");
        // Hidden at the start, so a label found active later was shown by LoadURL.
        view_->message->gameObject().SetActive(false);
    }
    WebView& view() { return *view_; }
    // Counts on the view's own object: 0 means nothing was made, and 1 after a second load means
    // the window was reused.
    int Windows() {
        return static_cast<int>(view_->gameObject().GetComponents<engine::WebViewWindow>().size());
    }
    WebView* view_ = nullptr;
};

TEST_F(WebViewTest, TheWindowIsMadeOnceAndTheSecondPageKeepsTheMargins) {
    view().SetScreenPadding(10, 20, 30, 40);
    EXPECT_EQ(Windows(), 0) << "margins are kept until there is a window";
    std::vector<std::string> loaded;
    view().onLoaded = [&](const std::string& url) { loaded.push_back(url); };
    view().LoadURL("https://news.example/a");
    ASSERT_EQ(Windows(), 1);
    EXPECT_EQ(view().message->text(), "Loading...");
    EXPECT_TRUE(view().message->gameObject().activeSelf());
    const engine::WebViewMargins& margins = view().webViewObject->margins();
    EXPECT_EQ(margins.left, 10);
    EXPECT_EQ(margins.bottom, 40);

    Step();
    ASSERT_EQ(loaded, (std::vector<std::string>{"https://news.example/a"}));
    EXPECT_FALSE(view().message->gameObject().activeSelf()) << "hidden at the loaded event";
    // The label goes at the loaded event, but the window waits for a delayed call. Waiting for
    // that call to leave the queue avoids fixing its delay here, and the limit keeps the test from
    // hanging.
    EXPECT_TRUE(view().IsInvoking("DisplayWebView"));
    RunUntil([&] { return !view().IsInvoking("DisplayWebView"); }, 100);
    EXPECT_TRUE(view().webViewObject->visible());

    // Padding set while a window exists has to reach it too: top goes from 20 to 2.
    view().SetScreenPadding(1, 2, 3, 4);
    view().LoadURL("https://news.example/b");
    EXPECT_EQ(Windows(), 1);
    EXPECT_EQ(view().webViewObject->url(), "https://news.example/b");
    EXPECT_EQ(view().webViewObject->margins().top, 2);
}

TEST_F(WebViewTest, OnlyHttpsAddressesAreOpened) {
    // One view takes all these in turn, so an address accepted by mistake would also fail the ones
    // after it.
    for (const char* url :
         {"http://news.example/", "file:///etc/passwd", "javascript:alert(1)",
          "intent://scan#Intent;end", "https://", "https://a b", "ftp://news.example/", ""}) {
        SCOPED_TRACE(url);
        view().LoadURL(url);
        EXPECT_EQ(Windows(), 0);
        EXPECT_FALSE(view().initialized);
    }
    EXPECT_TRUE(log().Contains("refused to open an address that is not https"));
    // The scheme matches in capitals too, and earlier refusals do not block a good address.
    view().LoadURL("HTTPS://news.example/");
    EXPECT_EQ(Windows(), 1);
}

TEST_F(WebViewTest, WithoutInternetItSaysSoAndTriesAgainLater) {
    engine::DeviceServices::state().internetReachable = false;
    view().LoadURL("https://news.example/");
    // A failed attempt must not count as initialized, as the same view has to make its window on
    // the next call.
    EXPECT_FALSE(view().initialized);
    EXPECT_EQ(view().message->text(), "Error: Can't load content.");
    EXPECT_EQ(Windows(), 0);
    engine::DeviceServices::state().internetReachable = true;
    view().LoadURL("https://news.example/");
    EXPECT_TRUE(view().initialized);
    EXPECT_EQ(Windows(), 1);
}

TEST_F(WebViewTest, InTheEditorThePageIsNotOpened) {
    engine::Application::SetRunMode(engine::RunMode::Editor);
    view().LoadURL("https://news.example/");
    // Set back before the checks, as LoadURL has already read the mode.
    engine::Application::SetRunMode(engine::RunMode::Device);
    EXPECT_FALSE(view().initialized);
    EXPECT_EQ(view().message->text(),
              "WebView browser is only supported on Android or iOS.\n \nBuild and run on device "
              "to test.");
}

}  // namespace
