/*
 * Carries voice both ways over the realtime link. At each frame start it services the link, then
 * turns elapsed time into microphone samples, cuts them into codec frames and raises an event per
 * packet. Incoming events go the other way: the sender is looked up, given a decoder and a speaker
 * on first contact, and the decoded frame is queued on that speaker. Room callbacks run the
 * join-or-create exchange and take remotes away when players or the room go.
 */
#include "engine/net/voice/VoiceClient.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/realtime/RealtimeTypes.h"
#include "engine/net/voice/Microphone.h"

namespace engine {

namespace {
// A frame longer than this (a stall) sends no backlog of old sound.
constexpr double kMaxOwedSamples = kVoiceSampleRate / 5.0;
}  // namespace

VoiceClient::VoiceClient() {
    link_.AddCallbackTarget(*this);
}

VoiceClient::~VoiceClient() {
    link_.RemoveCallbackTarget(*this);
}

// Owed time and the unfinished frame belong to the old source, so both are dropped and the new one
// starts on a frame boundary.
void VoiceClient::SetMicrophone(std::unique_ptr<Microphone> microphone) {
    microphone_ = std::move(microphone);
    owedSamples_ = 0.0;
    captured_.clear();
}

bool VoiceClient::Connect() {
    link_.nickName = nickName;
    link_.authUserId = nickName;
    return link_.Connect();
}

void VoiceClient::Disconnect() {
    link_.Disconnect();
    RemoveAllRemotes();
}

std::string VoiceClient::RoomName() const {
    const RealtimeRoom* room = link_.CurrentRoom();
    return room != nullptr ? room->name : std::string();
}

std::vector<VoiceSpeaker*> VoiceClient::Speakers() const {
    std::vector<VoiceSpeaker*> out;
    for (const Remote& r : remotes_) {
        if (VoiceSpeaker* s = r.speaker.get()) {
            out.push_back(s);
        }
    }
    return out;
}

void VoiceClient::OnFrameStart() {
    link_.Service();
    Transmit();
}

void VoiceClient::JoinOrCreateRoom() {
    if (!roomToJoin.empty() && link_.IsConnectedAndReady() && !link_.InRoom()) {
        link_.JoinRoom(roomToJoin);
    }
}

void VoiceClient::OnConnectedToMaster() {
    JoinOrCreateRoom();
}

// Joining is tried first, and creation follows only when the room does not exist. If another
// client creates it in between, OnCreateRoomFailed goes back to joining.
void VoiceClient::OnJoinRoomFailed(int code, const std::string& /*message*/) {
    if (code == RealtimeCode::kRoomDoesNotExist && !roomToJoin.empty()) {
        link_.CreateRoom(roomToJoin, RealtimeRoomOptions{});
    }
}

void VoiceClient::OnCreateRoomFailed(int code, const std::string& /*message*/) {
    // Someone else created it first.
    if (code == RealtimeCode::kRoomExists) {
        JoinOrCreateRoom();
    }
}

void VoiceClient::OnLeftRoom() {
    RemoveAllRemotes();
}

void VoiceClient::OnDisconnected(DisconnectCause /*cause*/) {
    RemoveAllRemotes();
}

void VoiceClient::OnPlayerLeftRoom(const RealtimePlayer& player) {
    RemoveRemote(player.actorNumber);
}

// The sequence number advances before the send, so a refused event leaves a gap in the numbering;
// packetsSent_ counts only accepted events.
bool VoiceClient::SendPacket(const std::vector<std::uint8_t>& packet) {
    NetValue::Array payload{NetValue(static_cast<std::int32_t>(sequence_++)),
                            NetValue(std::string(packet.begin(), packet.end()))};
    if (!link_.RaiseEvent(kVoiceEvent, NetValue(std::move(payload)))) {
        return false;
    }
    ++packetsSent_;
    return true;
}

void VoiceClient::Transmit() {
    if (!link_.InRoom() || microphone_ == nullptr) {
        // Time spent outside a room must not build up sound to send on entry.
        owedSamples_ = 0.0;
        return;
    }
    // The microphone hears as much as the clock moved on.
    owedSamples_ =
        std::min(owedSamples_ + Time::unscaledDeltaTime() * kVoiceSampleRate, kMaxOwedSamples);
    // Only whole samples can be read; the fraction stays owed, so uneven frame times do not make
    // the voice drift from the clock.
    const auto count = static_cast<std::size_t>(owedSamples_);
    owedSamples_ -= static_cast<double>(count);
    const std::size_t start = captured_.size();
    captured_.resize(start + count);
    microphone_->Read(captured_.data() + start, count);
    std::vector<std::uint8_t> packet;
    std::size_t used = 0;
    const auto frame = static_cast<std::size_t>(kVoiceFrameSamples);
    // At 60 frames per second each call adds about 800 samples. The first leaves 800, short of a
    // 960-sample frame; the second makes 1600, which sends one packet and keeps 640.
    while (captured_.size() - used >= frame) {
        if (encoder_.Encode(std::span<const float>(captured_.data() + used, frame), packet)) {
            SendPacket(packet);
        }
        // Advances even when encoding or sending failed; otherwise the loop would retry the same
        // samples without end.
        used += frame;
    }
    captured_.erase(captured_.begin(), captured_.begin() + static_cast<std::ptrdiff_t>(used));
}

void VoiceClient::Drop(const std::string& why) {
    ++packetsDropped_;
    Log::Warning("Voice packet dropped: " + why);
}

void VoiceClient::OnEvent(std::uint8_t code, const NetValue& payload, int senderActor) {
    if (code != kVoiceEvent) {
        return;
    }
    // The sender is checked before RemoteOf, so a packet from an absent, inactive or local player
    // does not create a speaker object.
    const std::optional<RealtimePlayer> sender = link_.FindPlayer(senderActor);
    if (!sender || sender->isLocal || sender->isInactive) {
        Drop("actor " + std::to_string(senderActor) + " is not in the room");
        return;
    }
    const NetValue::Array* items = payload.TryArray();
    const std::string* bytes =
        items != nullptr && items->size() == 2 ? (*items)[1].TryGet<std::string>() : nullptr;
    if (bytes == nullptr) {
        Drop("malformed payload from actor " + std::to_string(senderActor));
        return;
    }
    Remote& remote = RemoteOf(*sender);
    std::vector<float> frame;
    if (!remote.decoder->Decode(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                          bytes->size()),
            frame)) {
        Drop("undecodable packet from actor " + std::to_string(senderActor));
        return;
    }
    if (VoiceSpeaker* speaker = remote.speaker.get()) {
        speaker->Push(frame);
    }
}

// The returned reference points into remotes_, so adding or removing a remote may invalidate it.
VoiceClient::Remote& VoiceClient::RemoteOf(const RealtimePlayer& player) {
    for (Remote& r : remotes_) {
        if (r.actor == player.actorNumber) {
            return r;
        }
    }
    Remote& r = remotes_.emplace_back();
    r.actor = player.actorNumber;
    // One decoder per sender, since Opus carries state from one packet to the next.
    r.decoder = std::make_unique<VoiceDecoder>();
    SceneObject& object = SceneObject::Create("Voice " + player.nickName);
    auto& speaker = object.AddComponent<VoiceSpeaker>();
    speaker.nick = player.nickName;
    speaker.actor = player.actorNumber;
    speaker.source = &object.AddComponent<AudioSource>();
    r.speaker = &speaker;
    // Called last, so the callback sees the nick, actor and source already set.
    if (onSpeakerAdded) {
        onSpeakerAdded(speaker);
    }
    return r;
}

void VoiceClient::RemoveRemote(int actor) {
    auto it = std::find_if(remotes_.begin(), remotes_.end(),
                           [actor](const Remote& r) { return r.actor == actor; });
    if (it == remotes_.end()) {
        return;
    }
    if (VoiceSpeaker* speaker = it->speaker.get()) {
        if (onSpeakerRemoved) {
            onSpeakerRemoved(*speaker);
        }
        Destroy(speaker->gameObject());
    }
    // Erased even when the speaker is already gone; RemoveAllRemotes relies on this to end its
    // loop.
    remotes_.erase(it);
}

void VoiceClient::RemoveAllRemotes() {
    while (!remotes_.empty()) {
        RemoveRemote(remotes_.back().actor);
    }
}

}  // namespace engine
