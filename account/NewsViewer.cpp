/*
 * Shows the news one page at a time, as text or as a web page, and remembers when they were read.
 * Start requests the list, OnNews keeps a copy and opens the first page, and ShowPage draws
 * whatever currentPage points to and updates the buttons. The viewer hides itself when there is
 * nothing to show, when the request fails, when a page sends a message or when it is closed; only
 * Close stores the read mark.
 */
#include "account/NewsViewer.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "account/MenuLinkApp.h"
#include "core/Response.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/WebView.h"

namespace Tarsel {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// A button is a component, so the object that carries it is switched instead.
void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) {
        button->gameObject().SetActive(active);
    }
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

// News texts come from the services: shown as they are (a translation when the text is a
// key), never formatted or read as markup.
void ShowLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (!label) {
        return;
    }
    if (auto* translated = label->gameObject().GetComponent<SetTextLocalizationComponent>()) {
        translated->UpdateText(text);
    } else {
        label->SetText(text);
    }
}

std::string_view Trim(std::string_view text) {
    // The cast is needed because std::isspace is undefined for negative char values, which bytes
    // of UTF-8 text can be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<std::string> NewsViewer::WebAddress(std::string_view body) {
    constexpr std::string_view kPrefix = "url:";
    const std::string_view trimmed = Trim(body);
    // A bare "url:" holds no address and counts as plain text. Otherwise "URL:abc " gives "abc":
    // the prefix matches in either case, and blanks around the body are dropped.
    if (trimmed.size() <= kPrefix.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(trimmed[i])) != kPrefix[i]) {
            return std::nullopt;
        }
    }
    return std::string(trimmed.substr(kPrefix.size()));
}

void NewsViewer::Start() {
    ShowNews();
}

void NewsViewer::ShowNews() {
    engine::Ref<NewsViewer> self(this);
    NewsDB::GetNews([self](const Response& response, const NewsList& news) {
        if (self) {
            self->OnNews(response, news);
        }
    });
}

void NewsViewer::OnNews(const Response& response, const NewsList& news) {
    if (!response.IsOk()) {
        engine::Log::Error("Error retrieving news");
        Hide();
        return;
    }
    if (news.rows.empty()) {
        Hide();
        return;
    }
    // Copied because pages are turned, and the server time is read, long after this callback has
    // returned.
    newsList = news;
    // Must come before NextPage: with a single item the first page is also the last, and ShowPage
    // enables the button again.
    SetInteractable(btnClose, false);
    // One before the first page, so that NextPage lands on 0.
    currentPage = -1;
    NextPage();
    SetActive(container, true);
    if (newsList.rows.size() == 1) {
        SetActive(btnNext, false);
        SetActive(btnPrevious, false);
    }
}

void NewsViewer::NextPage() {
    // Stays on the last page rather than wrapping: with three items, page 2 remains page 2. The
    // range needs at least one item, which OnNews makes sure of before its call.
    currentPage = std::clamp(currentPage + 1, 0, static_cast<int>(newsList.rows.size()) - 1);
    ShowPage();
}

void NewsViewer::PrevPage() {
    currentPage = std::clamp(currentPage - 1, 0, static_cast<int>(newsList.rows.size()) - 1);
    ShowPage();
}

void NewsViewer::ShowPage() {
    const int rows = static_cast<int>(newsList.rows.size());
    if (currentPage < 0 || currentPage >= rows) {
        return;
    }
    const NewsItem& item = newsList.rows[static_cast<std::size_t>(currentPage)];
    if (auto address = WebAddress(item.body)) {
        if (WebView::IsSecureAddress(*address)) {
            ShowWeb(*address);
        } else {
            // Only https pages open; any other link stays a line of text.
            engine::Log::Warning("News: not opening a link that is not https: " +
                                 Services::LoggableText(*address));
            ShowText(item);
        }
    } else {
        ShowText(item);
    }
    // With three items, page 0 allows only next, page 1 both ways and page 2 only previous.
    SetInteractable(btnNext, currentPage < rows - 1);
    SetInteractable(btnPrevious, currentPage > 0);
    // Never disabled again here, so a player who has reached the last page once can page back and
    // still close.
    if (currentPage == rows - 1) {
        SetInteractable(btnClose, true);
    }
}

void NewsViewer::ShowText(const NewsItem& item) {
    SetActive(textView, true);
    if (webView) {
        webView->gameObject().SetActive(false);
    }
    ShowLabel(title, item.title);
    ShowLabel(body, item.body);
}

void NewsViewer::ShowWeb(const std::string& address) {
    if (!webView) {
        return;
    }
    SetActive(textView, false);
    webView->gameObject().SetActive(true);
    // The handler is set once and serves later pages too; it is in place before LoadURL, so a
    // message sent early in loading is not missed.
    if (!listening_) {
        engine::Ref<NewsViewer> self(this);
        webView->onMessage = [self](const std::string& message) {
            if (self) {
                self->OnPageMessage(message);
            }
        };
        listening_ = true;
    }
    webView->LoadURL(address);
}

void NewsViewer::OnPageMessage(const std::string& message) {
    // The viewer goes away for whatever message arrives, even if ExternalLinks::Go knows no action
    // of that name. The read mark stays as it was.
    Hide();
    if (ExternalLinks* links = ExternalLinks::instance()) {
        links->Go(message);
    } else {
        engine::Log::Warning("News: no external links for the page's message " +
                             Services::LoggableText(message));
    }
}

void NewsViewer::Close() {
    if (NewsDB::IsReadMark(newsList.serverTime)) {
        // The services' own time is stored, not the device's clock, so a wrong clock cannot shift
        // which news counts as read.
        world().prefs().SetString(NewsDB::kLastReadKey, newsList.serverTime);
    } else {
        // A mark the services would refuse next time would end the news for good.
        engine::Log::Warning("News: kept the read mark; the services' time is not a date: " +
                             Services::LoggableText(newsList.serverTime));
    }
    Hide();
}

void NewsViewer::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Tarsel
