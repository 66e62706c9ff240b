/*
 * Passes link requests to the installed implementation and filters what comes back. An accepted
 * answer is split into API name and text and kept in shared state, where API and Link read it. An
 * implementation must be set before GetLink, or the request fails at once.
 */
#include "platform/DeepLink.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/LinkFields.h"

namespace Tarsel::Platform {

namespace {

// Owns the implementation and holds the last accepted link; both strings are empty until one
// arrives.
struct DeepLinkState {
    std::unique_ptr<IDeepLink> impl;
    std::string api;
    std::string link;
};

engine::WorldLocal<DeepLinkState> state;

}  // namespace

void DeepLink::SetImpl(std::unique_ptr<IDeepLink> impl) {
    state->impl = std::move(impl);
}

IDeepLink* DeepLink::impl() {
    return state->impl.get();
}

const std::string& DeepLink::API() {
    return state->api;
}

const std::string& DeepLink::Link() {
    return state->link;
}

void DeepLink::GetLink(std::function<void(bool)> onFinished) {
    engine::Log::Info("GetLink");
    IDeepLink* link = impl();
    if (link == nullptr) {
        engine::Log::Error("DeepLink: the platform services have not been initialised");
        if (onFinished) {
            onFinished(false);
        }
        return;
    }
    // The callback is captured by copy, since the answer can come after GetLink has returned.
    link->RetrieveLinkData([onFinished](const Message<std::string>& answer) {
        bool ok = false;
        if (answer.OK && !answer.data.empty()) {
            const auto dot = answer.data.find('.');
            // Exactly one dot is accepted: "shot.abc" gives "shot" and "abc", while "a.b.c" is
            // refused.
            if (dot != std::string::npos && answer.data.find('.', dot + 1) == std::string::npos) {
                std::string api = answer.data.substr(0, dot);
                std::string text = answer.data.substr(dot + 1);
                // The link comes from outside the app: only a sound one may choose a menu.
                if (LinkFields::IsName(api) && !text.empty() && LinkFields::IsMessage(text)) {
                    // Both parts are stored together and only after the checks, so a refused
                    // answer leaves the previous link in place.
                    state->api = std::move(api);
                    state->link = std::move(text);
                    engine::Log::Info("apiName: " + state->api + " linkMessage: " + state->link);
                    ok = true;
                } else {
                    engine::Log::Warning("DeepLink: malformed link ignored");
                }
            }
        }
        if (onFinished) {
            onFinished(ok);
        }
    });
}

}  // namespace Tarsel::Platform
