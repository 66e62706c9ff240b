#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

struct WebViewMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A native browser window over the scene, kept as state: the address it shows, whether it is
// visible, its margins in screen pixels. A page loads in the frame after LoadURL and raises the
// page-loaded event with its address; pages may send script messages (`ReceiveMessage`).
class WebViewWindow : public Component {
public:
    using Listener = std::function<void(const std::string&)>;

    void Init(Listener onLoaded, Listener onMessage);
    bool initialized() const { return initialized_; }
    void SetVisibility(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }
    void LoadURL(const std::string& url);
    const std::string& url() const { return url_; }
    void SetMargins(int left, int top, int right, int bottom);
    const WebViewMargins& margins() const { return margins_; }
    // A message sent by the page's script.
    void ReceiveMessage(const std::string& message);

    void Update() override;

private:
    bool initialized_ = false;
    bool visible_ = false;
    bool loading_ = false;
    std::string url_;
    WebViewMargins margins_;
    Listener onLoaded_;
    Listener onMessage_;
};

}  // namespace engine
