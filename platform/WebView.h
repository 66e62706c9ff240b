#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
class WebViewWindow;
}  // namespace engine

namespace Tarsel {

// A web page in a native browser window over the scene, with a status text while it loads.
// Only https addresses are opened: the addresses come from the services.
class WebView : public engine::Component {
public:
    engine::Ref<engine::RichText> message;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::function<void(const std::string&)> onLoaded;
    // Messages the page's script sends; the listener decides what they may do.
    std::function<void(const std::string&)> onMessage;
    engine::Ref<engine::WebViewWindow> webViewObject;
    bool initialized = false;

    void LoadURL(const std::string& url);
    // At most once; without internet or in the editor it says so and stays uninitialised.
    void Initialize();
    void SetScreenPadding(int left, int top, int right, int bottom);
    void OnLoaded(const std::string& msg);
    void DisplayWebView();
    void OnWebMessageReceived(const std::string& msg);

    static bool IsSecureAddress(const std::string& url);

private:
    void ShowMessage(const std::string& text);
};

}  // namespace Tarsel
