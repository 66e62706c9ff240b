/*
 * Models page loading with a flag: LoadURL stores the address and the next Update reports it. Two
 * loads before that Update raise one event, with the later address.
 */
#include "engine/ui/WebViewWindow.h"

#include <utility>

namespace engine {

void WebViewWindow::Init(Listener onLoaded, Listener onMessage) {
    onLoaded_ = std::move(onLoaded);
    onMessage_ = std::move(onMessage);
    initialized_ = true;
}

void WebViewWindow::LoadURL(const std::string& url) {
    url_ = url;
    loading_ = true;
}

void WebViewWindow::SetMargins(int left, int top, int right, int bottom) {
    margins_ = {left, top, right, bottom};
}

void WebViewWindow::ReceiveMessage(const std::string& message) {
    if (onMessage_) {
        onMessage_(message);
    }
}

void WebViewWindow::Update() {
    if (!loading_) {
        return;
    }
    // Cleared before the listener runs, so a LoadURL made inside it stays pending for the next
    // Update.
    loading_ = false;
    if (onLoaded_) {
        onLoaded_(url_);
    }
}

}  // namespace engine
