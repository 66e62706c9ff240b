/*
 * Ties an HTTP client to a world: each frame start polls it, and idle time is spent waiting on its
 * sockets.
 */
#include "engine/net/HttpSystem.h"

#include <chrono>

namespace engine {

HttpSystem::HttpSystem() : world_(&World::Current()), client_(std::make_unique<HttpClient>()) {
    // The hook reads client_ through `this`, so it follows a client replaced by Configure(), and
    // the destructor must clear it.
    world_->SetIdleWait([this](int milliseconds) {
        if (client_->activeCount() > 0) {
            client_->Wait(std::chrono::milliseconds(milliseconds));
        }
    });
}

HttpSystem::~HttpSystem() {
    world_->SetIdleWait({});
}

HttpSystem& HttpSystem::Get() {
    return World::Current().GetOrAddSystem<HttpSystem>();
}

HttpClient& HttpSystem::Client() {
    return Get().client();
}

void HttpSystem::Configure(HttpClientSettings settings) {
    client_ = std::make_unique<HttpClient>(std::move(settings));
}

void HttpSystem::OnFrameStart() {
    client_->Poll();
}

}  // namespace engine
