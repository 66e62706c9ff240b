/*
 * Gives tests two kinds of client for one shared room hub. The observer has no world, so its
 * connect and join calls pump the client themselves; a peer owns a world and its client advances
 * when that world runs frames.
 */
#include "tests/support/RealtimeKit.h"

namespace golftest {

RealtimeObserver::RealtimeObserver(engine::RealtimeHub& hub, std::string nick, std::string userId) {
    client.UseHub(hub);
    client.nickName = std::move(nick);
    client.authUserId = std::move(userId);
    client.AddCallbackTarget(*this);
}

RealtimeObserver::~RealtimeObserver() {
    // The event lists are destroyed before `client`, so the observer stops listening first.
    client.RemoveCallbackTarget(*this);
}

bool RealtimeObserver::ConnectNow() {
    if (!client.Connect()) {
        return false;
    }
    // Ten rounds at most, so an unanswered request returns false instead of hanging.
    for (int i = 0; i < 10 && !client.IsConnectedAndReady(); ++i) {
        client.Service();
    }
    return client.IsConnectedAndReady();
}

bool RealtimeObserver::Enter(const std::string& room, bool create,
                             engine::RealtimeRoomOptions options) {
    // Refusals from earlier attempts stay listed; only a new one ends the wait.
    const std::size_t refused = failures.size();
    if (create ? !client.CreateRoom(room, options) : !client.JoinRoom(room)) {
        return false;
    }
    for (int i = 0; i < 10 && !client.InRoom() && failures.size() == refused; ++i) {
        client.Service();
    }
    return client.InRoom();
}

}  // namespace golftest

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace golftest {

RealtimePeer::RealtimePeer(engine::RealtimeHub& hub, std::string nick, std::string userId)
    : world(std::make_unique<engine::World>()) {
    engine::World::Scope scope(*world);
    scene = &world->scenes().Create("Peer");
    engine::RealtimeClient& c = client();
    c.UseHub(hub);
    c.nickName = std::move(nick);
    c.authUserId = std::move(userId);
}

RealtimePeer::~RealtimePeer() {
    // Whatever the world's objects run while being destroyed still finds this world current.
    engine::World::Scope scope(*world);
    world.reset();
}

void RealtimePeer::Step(int frames, float delta) {
    engine::World::Scope scope(*world);
    world->RunFrames(frames, delta);
}

void StepAll(const std::vector<RealtimePeer*>& peers, int frames, float delta) {
    for (int i = 0; i < frames; ++i) {
        for (RealtimePeer* p : peers) {
            p->Step(1, delta);
        }
    }
}

}  // namespace golftest
