#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "account/NewsDB.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace Tarsel {

class WebView;

// The news panel of the main menu: pages through the items the services hold for the player,
// each a text page or a web page ("url:" and an https address). It can only be closed once the
// last item was reached; closing keeps the services' time as the player's read mark.
class NewsViewer : public engine::Component {
public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnPrevious;
    engine::Ref<engine::Button> btnNext;
    // Shown through their translation components when they have one.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::SceneObject> container;
    engine::Ref<WebView> webView;
    engine::Ref<engine::SceneObject> textView;
    NewsList newsList;
    int currentPage = -1;

    void Start() override;

    void ShowNews();
    void NextPage();
    void PrevPage();
    void Close();

    // The address of a body that names a web page: trimmed, longer than 4 characters and
    // starting with "url:" in any case; none for a text page.
    static std::optional<std::string> WebAddress(std::string_view body);

private:
    void OnNews(const Response& response, const NewsList& news);
    void ShowPage();
    void ShowText(const NewsItem& item);
    void ShowWeb(const std::string& address);
    void OnPageMessage(const std::string& message);
    void Hide();

    bool listening_ = false;
};

}  // namespace Tarsel
