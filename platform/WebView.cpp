/*
 * Opens https pages in a browser window component that is added to this object on first use.
 * LoadURL checks the address, runs Initialize and navigates only if that succeeded. The window
 * reports back through two callbacks, which hide the status text and hand messages to the
 * listeners. An early exit from Initialize leaves the flag false, so the next LoadURL tries again.
 */
#include "platform/WebView.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/WebViewWindow.h"

namespace Tarsel {

bool WebView::IsSecureAddress(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    // No control characters or spaces smuggled into the address.
    return std::all_of(url.begin(), url.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
}

void WebView::ShowMessage(const std::string& text) {
    if (message) {
        message->SetText(text);
        message->gameObject().SetActive(true);
    }
}

void WebView::LoadURL(const std::string& url) {
    if (!IsSecureAddress(url)) {
        engine::Log::Error("WebView: refused to open an address that is not https: " + url);
        return;
    }
    Initialize();
    if (!initialized || engine::Application::isEditor() || !webViewObject) {
        return;
    }
    engine::Log::Error("loading web: " + url);
    webViewObject->SetVisibility(true);
    webViewObject->LoadURL(url);
    // Padding set before the window existed was only stored, so it is applied here.
    SetScreenPadding(left, top, right, bottom);
}

void WebView::Initialize() {
    if (initialized) {
        return;
    }
    if (!engine::DeviceServices::InternetReachable()) {
        ShowMessage("Error: Can't load content.");
        return;
    }
    if (engine::Application::isEditor()) {
        ShowMessage(
            "WebView browser is only supported on Android or iOS.\n \nBuild and run on device to "
            "test.");
        return;
    }
    engine::Log::Error("initializing");
    if (!webViewObject) {
        ShowMessage("Loading...");
        engine::Log::Error("creating webviewobject");
        webViewObject = &gameObject().AddComponent<engine::WebViewWindow>();
    }
    // The callbacks hold a Ref instead of a bare this, so a message that arrives after the
    // component is destroyed is dropped.
    engine::Ref<WebView> self(this);
    webViewObject->Init(
        [self](const std::string& msg) {
            if (self) {
                self->OnLoaded(msg);
            }
        },
        [self](const std::string& msg) {
            if (self) {
                self->OnWebMessageReceived(msg);
            }
        });
    initialized = true;
}

void WebView::SetScreenPadding(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    if (webViewObject) {
        webViewObject->SetMargins(left, top, right, bottom);
    }
}

void WebView::OnLoaded(const std::string& msg) {
    if (message) {
        message->gameObject().SetActive(false);
    }
    if (onLoaded) {
        onLoaded(msg);
    }
    Invoke("DisplayWebView", 1.0f, [this] { DisplayWebView(); });
    engine::Log::Error("web loaded: " + msg);
}

void WebView::DisplayWebView() {
    if (webViewObject) {
        webViewObject->SetVisibility(true);
    }
}

void WebView::OnWebMessageReceived(const std::string& msg) {
    if (onMessage) {
        onMessage(msg);
    }
}

}  // namespace Tarsel
