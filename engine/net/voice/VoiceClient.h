#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/voice/VoiceCodec.h"
#include "engine/net/voice/VoiceSpeaker.h"

namespace engine {

class Microphone;
class RealtimeHub;
class RealtimeTransport;

// The client of the voice-chat service, on a connection of its own: it connects, joins or
// creates its one named voice room whenever it reaches the service, sends the microphone in
// 20 ms Opus packets while in a room, and gives each remote voice a speaker object in the
// world's scene. A packet that does not decode, or whose sender is not in the room, is dropped.
class VoiceClient : public WorldSystem, private RealtimeCallbacks {
public:
    // The voice packets' event code on the voice room.
    static constexpr std::uint8_t kVoiceEvent = 200;

    VoiceClient();
    ~VoiceClient() override;

    static VoiceClient& Of(World& world) { return world.GetOrAddSystem<VoiceClient>(); }

    void UseHub(RealtimeHub& hub) { link_.UseHub(hub); }
    void SetTransportFactory(std::function<std::unique_ptr<RealtimeTransport>()> factory) {
        link_.SetTransportFactory(std::move(factory));
    }
    void SetMicrophone(std::unique_ptr<Microphone> microphone);

    // The nick the others see and the room to join or create on reaching the service (none:
    // stay out of rooms).
    std::string nickName;
    std::string roomToJoin;

    bool Connect();
    // A disconnection by the client.
    void Disconnect();
    bool IsConnected() const { return link_.IsConnected(); }
    bool InRoom() const { return link_.InRoom(); }
    // The voice room's name, empty outside one.
    std::string RoomName() const;
    bool LeaveRoom() { return link_.LeaveRoom(); }
    // Joins (or creates) roomToJoin now, when connected and in no room.
    void JoinOrCreateRoom();

    // A new remote voice's speaker, and one about to be destroyed.
    std::function<void(VoiceSpeaker&)> onSpeakerAdded;
    std::function<void(VoiceSpeaker&)> onSpeakerRemoved;
    // What the room service tells the voice connection (room joined, failures, players).
    void AddCallbackTarget(RealtimeCallbacks& target) { link_.AddCallbackTarget(target); }
    void RemoveCallbackTarget(RealtimeCallbacks& target) { link_.RemoveCallbackTarget(target); }

    std::vector<VoiceSpeaker*> Speakers() const;
    std::uint64_t packetsSent() const { return packetsSent_; }
    std::uint64_t packetsDropped() const { return packetsDropped_; }
    // For the voice of tests and tools: sends one packet as it is.
    bool SendPacket(const std::vector<std::uint8_t>& packet);

    void OnFrameStart() override;

private:
    struct Remote {
        int actor = 0;
        std::unique_ptr<VoiceDecoder> decoder;
        Ref<VoiceSpeaker> speaker;
    };

    void OnConnectedToMaster() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnDisconnected(DisconnectCause cause) override;
    void OnPlayerLeftRoom(const RealtimePlayer& player) override;
    void OnEvent(std::uint8_t code, const NetValue& payload, int senderActor) override;

    void Transmit();
    void Drop(const std::string& why);
    Remote& RemoteOf(const RealtimePlayer& player);
    void RemoveRemote(int actor);
    void RemoveAllRemotes();

    RealtimeClient link_;
    std::unique_ptr<Microphone> microphone_;
    VoiceEncoder encoder_;
    std::vector<float> captured_;
    double owedSamples_ = 0.0;
    std::int32_t sequence_ = 0;
    std::vector<Remote> remotes_;
    std::uint64_t packetsSent_ = 0;
    std::uint64_t packetsDropped_ = 0;
};

}  // namespace engine
