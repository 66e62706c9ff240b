#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace engine {

// The HTTP client of one world, polled at the start of every frame so replies are handled on
// the main thread before the frame's updates and routines. While a world waits between frames
// (World::RunUntil), it waits on the client's sockets instead of spinning.
class HttpSystem : public WorldSystem {
public:
    HttpSystem();
    ~HttpSystem() override;

    // The current world's client (created on first use).
    static HttpClient& Client();
    static HttpSystem& Get();

    HttpClient& client() { return *client_; }
    // Replaces the client (requests in flight end without callbacks): trusted roots for tests.
    void Configure(HttpClientSettings settings);

    void OnFrameStart() override;

private:
    World* world_;
    std::unique_ptr<HttpClient> client_;
};

}  // namespace engine
