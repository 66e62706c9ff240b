/*
 * Follows speech from a scripted microphone through the Opus codec and a voice service to another
 * device's speaker. The first tests take the encoder, decoder and microphone by themselves,
 * judging sound by its measured frequency and loudness since a lossy codec does not return the
 * same samples. The room tests connect two peers to a voice hub separate from the game hub, over a
 * link that also lets a test insert messages. Sound is then collected clip by clip from the
 * speaker, while bad packets are followed through the drop counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/realtime/RealtimeProtocol.h"
#include "engine/net/realtime/RealtimeTransport.h"
#include "engine/net/voice/Microphone.h"
#include "engine/net/voice/VoiceClient.h"
#include "engine/net/voice/VoiceCodec.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealtimeKit.h"
#include "tests/support/ToneMeasure.h"

namespace {

using engine::VoiceClient;
using engine::VoiceSpeaker;
using testing_support::MeasuredFrequency;
using testing_support::Rms;

// Makes one frame of a sine with amplitude 0.5. The offset counts samples since the start of the
// tone, so frames made with offsets 0, kVoiceFrameSamples, 2 * kVoiceFrameSamples and so on join
// without a jump in phase, which would disturb the measured frequency.
std::vector<float> ToneFrame(float frequency, int offset) {
    std::vector<float> frame(engine::kVoiceFrameSamples);
    for (int i = 0; i < engine::kVoiceFrameSamples; ++i) {
        const double t = static_cast<double>(offset + i) / engine::kVoiceSampleRate;
        frame[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * t));
    }
    return frame;
}

// One encoder and one decoder serve all 25 frames, as the codec carries state from frame to frame.
TEST(VoiceCodec, AToneKeepsItsFrequencyThroughOpus) {
    engine::VoiceEncoder encoder;
    engine::VoiceDecoder decoder;
    ASSERT_TRUE(encoder.valid());
    ASSERT_TRUE(decoder.valid());
    std::vector<float> decoded;
    std::vector<std::uint8_t> packet;
    std::vector<float> frame;
    for (int f = 0; f < 25; ++f) {
        ASSERT_TRUE(encoder.Encode(ToneFrame(600.0f, f * engine::kVoiceFrameSamples), packet));
        EXPECT_LT(packet.size(), 400u) << "a voice packet is small";
        ASSERT_TRUE(decoder.Decode(packet, frame));
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(engine::kVoiceFrameSamples));
        // Leaves out frames 0 to 4 and measures the other 20. A sine of amplitude 0.5 has an RMS
        // of about 0.35, so the limit of 0.2 allows for some loss but not for near silence.
        if (f >= 5) {  // past the codec's start-up
            decoded.insert(decoded.end(), frame.begin(), frame.end());
        }
    }
    EXPECT_NEAR(MeasuredFrequency(decoded, engine::kVoiceSampleRate), 600.0, 3.0);
    EXPECT_GT(Rms(decoded), 0.2);
}

// Refusals on both sides of the codec: packets the decoder must not accept, and a frame of the
// wrong length for the encoder.
TEST(VoiceCodec, PacketsThatAreNotOneVoiceFrameAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> packet;
    };
    const std::vector<Case> cases = {
        {"empty (the codec would invent sound)", {}},
        {"sixty-three frames in one packet", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"a 40 ms frame", {0x10, 0x01, 0x02, 0x03, 0x04}},
        {"longer than any voice packet", std::vector<std::uint8_t>(4000, 0x08)},
    };
    engine::VoiceDecoder decoder;
    for (const Case& c : cases) {
        // Starts with seven samples in it, so that finding it empty proves the refusal cleared the
        // output and left no old sound to be played.
        std::vector<float> frame(7, 1.0f);
        EXPECT_FALSE(decoder.Decode(c.packet, frame)) << c.what;
        EXPECT_TRUE(frame.empty()) << c.what;
    }
    engine::VoiceEncoder encoder;
    // Filled beforehand for the same reason: a refused frame must not leave an earlier packet to
    // be sent.
    std::vector<std::uint8_t> packet(3);
    EXPECT_FALSE(encoder.Encode(std::vector<float>(100, 0.0f), packet)) << "a short frame";
    EXPECT_TRUE(packet.empty());
}

TEST(ScriptedMicrophone, SaysAToneOrAClipThenSilence) {
    auto tone = engine::ScriptedMicrophone::Tone(1000.0f, 0.25f);
    std::vector<float> heard(4800);
    tone->Read(heard.data(), heard.size());
    EXPECT_NEAR(MeasuredFrequency(heard, engine::kVoiceSampleRate), 1000.0, 1.0);
    // The RMS of a sine is its amplitude divided by the square root of two, here about 0.177.
    EXPECT_NEAR(Rms(heard), 0.25 / std::sqrt(2.0), 0.005);

    // A clip at 24 kHz is heard at the voice rate: twice as many samples, then nothing.
    auto clip = engine::AudioClip::Create("ramp", 1, 24000, std::vector<float>(240, 0.5f));
    auto mic = engine::ScriptedMicrophone::FromClip(*clip);
    // The 240 samples become 480, so index 470 is still inside the clip and 599 is in the silence
    // after it.
    std::vector<float> said(600);
    mic->Read(said.data(), said.size());
    EXPECT_FLOAT_EQ(said[0], 0.5f);
    EXPECT_FLOAT_EQ(said[470], 0.5f);
    EXPECT_FLOAT_EQ(said[599], 0.0f);

    std::string error;
    // A file that cannot be opened gives a null microphone and an error text.
    EXPECT_EQ(engine::ScriptedMicrophone::FromFile("/nonexistent/voice.wav", error), nullptr);
    EXPECT_FALSE(error.empty());
}

// A link to the voice service through which the test can also slip in messages of its own, as
// a faulty or hostile service would.
class InjectingTransport : public engine::RealtimeTransport {
public:
    explicit InjectingTransport(engine::RealtimeHub& hub) : inner_(hub) {}
    void Send(std::vector<std::uint8_t> bytes, bool reliable) override {
        inner_.Send(std::move(bytes), reliable);
    }
    // Inserted messages go first, one per call, and the real link is read once they are used up.
    // The client cannot tell the two apart.
    bool Poll(std::vector<std::uint8_t>& out) override {
        if (!injected.empty()) {
            out = std::move(injected.front());
            injected.pop_front();
            return true;
        }
        return inner_.Poll(out);
    }
    bool IsOpen() const override { return inner_.IsOpen(); }
    void Close() override { inner_.Close(); }

    // Public so that a test can queue encoded messages; Poll takes them from the front in the
    // order they were added.
    std::deque<std::vector<std::uint8_t>> injected;

private:
    engine::LoopbackTransport inner_;
};

// Two devices, each with its voice client on a voice service of its own (the room service of
// the game is another one).
class VoiceRoom : public ::testing::Test {
protected:
    // The transport factory must be in place before Connect, which needs it to make the link. Both
    // devices name the same room, and the steps at the end give them time to arrive there.
    VoiceRoom() {
        for (golftest::RealtimePeer* p : {&a, &b}) {
            p->In([&] {
                VoiceClient& voice = VoiceClient::Of(*p->world);
                voice.SetTransportFactory([this, p] {
                    // The voice client owns the link, and the fixture keeps a plain pointer to it
                    // for inserting messages. That pointer is good as long as the client keeps
                    // this link; another call of the factory replaces it.
                    auto link = std::make_unique<InjectingTransport>(voiceHub);
                    (p == &a ? linkA : linkB) = link.get();
                    return link;
                });
                voice.nickName = p == &a ? "Ann" : "Bob";
                voice.roomToJoin = "Room-1";
                voice.Connect();
            });
        }
        Step(4);
    }
    void Step(int frames = 1) { golftest::StepAll({&a, &b}, frames); }
    // Called from inside the peer's In throughout the tests, so that the work happens in that
    // peer's world.
    VoiceClient& Voice(golftest::RealtimePeer& p) { return VoiceClient::Of(*p.world); }
    // The decoded sound B's speaker of Ann plays over `frames` frames.
    std::vector<float> HeardByB(int frames) {
        std::vector<float> heard;
        const engine::AudioClip* last = nullptr;
        // Steps one frame at a time so that a clip is seen before the next one replaces it. A clip
        // still playing from the frame before has the same address as the last one taken and is
        // not added twice.
        for (int i = 0; i < frames; ++i) {
            Step();
            b.In([&] {
                for (VoiceSpeaker* s : Voice(b).Speakers()) {
                    // A speaker may have no source or clip before its first sound, and is then
                    // passed over.
                    const engine::AudioClip* clip = s->source ? s->source->clip.get() : nullptr;
                    if (clip != nullptr && clip != last) {
                        last = clip;
                        heard.insert(heard.end(), clip->samples().begin(), clip->samples().end());
                    }
                }
            });
        }
        return heard;
    }

    testing_support::LogCapture log;
    // Both hubs come before the peers so that they outlive the clients and links that refer to
    // them.
    engine::RealtimeHub gameHub;
    engine::RealtimeHub voiceHub;
    golftest::RealtimePeer a{gameHub, "Ann", "ann-id"};
    golftest::RealtimePeer b{gameHub, "Bob", "bob-id"};
    // These initialisers run before the constructor body, so they do not overwrite what the
    // factory stores.
    InjectingTransport* linkA = nullptr;
    InjectingTransport* linkB = nullptr;
};

TEST_F(VoiceRoom, BothDevicesEndInTheNamedVoiceRoomOfTheVoiceService) {
    EXPECT_TRUE(a.In([&] { return Voice(a).InRoom(); }));
    EXPECT_TRUE(b.In([&] { return Voice(b).InRoom(); }));
    EXPECT_EQ(a.In([&] { return Voice(a).RoomName(); }), "Room-1");
    EXPECT_EQ(voiceHub.RoomPlayers("Room-1").size(), 2u);
    EXPECT_TRUE(gameHub.RoomPlayers("Room-1").empty()) << "voice has a service of its own";
}

TEST_F(VoiceRoom, AToneIntoAsMicrophoneIsHeardFromBsSpeakerAtItsFrequency) {
    a.In([&] { Voice(a).SetMicrophone(engine::ScriptedMicrophone::Tone(440.0f, 0.5f)); });
    // Of 60 frames stepped, at least 55 must be heard, which leaves five for the sound to get
    // started.
    const std::vector<float> heard = HeardByB(60);
    ASSERT_EQ(b.In([&] { return Voice(b).Speakers().size(); }), 1u);
    EXPECT_EQ(b.In([&] { return Voice(b).Speakers()[0]->nick; }), "Ann");
    // Every 20 ms frame sent is heard: nothing piles up or goes missing.
    EXPECT_GE(heard.size(), static_cast<std::size_t>(55 * engine::kVoiceFrameSamples));
    // Skips the first ten voice frames so that the start of the stream does not blur the
    // measurement.
    const std::vector<float> settled(heard.begin() + 10 * engine::kVoiceFrameSamples, heard.end());
    EXPECT_NEAR(MeasuredFrequency(settled, engine::kVoiceSampleRate), 440.0, 3.0);
    EXPECT_GT(Rms(settled), 0.2);
    EXPECT_EQ(b.In([&] { return Voice(b).packetsDropped(); }), 0u);
    EXPECT_TRUE(a.In([&] { return Voice(a).Speakers().empty(); })) << "B said nothing";
}

// Messages are inserted on B's link as if the voice service had sent them. Each case is wrong in
// one respect: the outsider brings a real packet, while the bad payloads carry Ann's own actor
// number.
TEST_F(VoiceRoom, PacketsThatDoNotDecodeOrComeFromOutsideTheRoomAreDropped) {
    // Device a connects first in the fixture, so the front entry is taken as Ann's.
    const int annActor = voiceHub.RoomPlayers("Room-1").front().actorNumber;
    using engine::NetValue;
    namespace rp = engine::realtime_protocol;
    // Builds a whole event message in the layout the service uses: operation, event code, payload,
    // and the sender last.
    auto event = [](NetValue payload, int sender) {
        return engine::NetCodec::Encode(
            NetValue(NetValue::Array{rp::OpValue(rp::Op::Event), NetValue(VoiceClient::kVoiceEvent),
                                     std::move(payload), rp::Int(sender)}));
    };
    // A voice record is an array of a number and the packet bytes, carried as a string.
    auto voicePayload = [](std::string bytes) {
        return NetValue(NetValue::Array{rp::Int(0), NetValue(std::move(bytes))});
    };
    std::vector<std::uint8_t> good;
    {
        engine::VoiceEncoder encoder;
        ASSERT_TRUE(encoder.Encode(ToneFrame(300.0f, 0), good));
    }
    struct Case {
        const char* what;
        NetValue payload;
        int sender;
    };
    const std::vector<Case> cases = {
        {"an actor who is not in the room", voicePayload(std::string(good.begin(), good.end())),
         77},
        {"bytes that are no voice", voicePayload(std::string(5, '\xFF')), annActor},
        {"an empty packet", voicePayload(""), annActor},
        {"no packet at all", NetValue(NetValue::Array{rp::Int(0)}), annActor},
        {"a text in place of the record", NetValue(std::string("hello")), annActor},
    };
    std::uint64_t dropped = 0;
    for (const Case& c : cases) {
        linkB->injected.push_back(event(c.payload, c.sender));
        Step();
        // The counter must go up by exactly one per case, so a packet that slips through and one
        // counted twice both show.
        EXPECT_EQ(b.In([&] { return Voice(b).packetsDropped(); }), ++dropped) << c.what;
    }
    EXPECT_TRUE(log.Contains("Voice packet dropped: actor 77 is not in the room"));
    // Nothing was played, and the room carries on: a real packet is still heard.
    for (VoiceSpeaker* s : b.In([&] { return Voice(b).Speakers(); })) {
        // Nothing waits to be played, so the refused packets did not get as far as a speaker's
        // queue.
        EXPECT_EQ(s->pending(), 0u);
    }
    a.In([&] { Voice(a).SetMicrophone(engine::ScriptedMicrophone::Tone(440.0f, 0.5f)); });
    EXPECT_FALSE(HeardByB(10).empty());
    // Still the count from the five bad cases: the real packets that followed added none.
    EXPECT_EQ(b.In([&] { return Voice(b).packetsDropped(); }), dropped);
}

// Checks two things after Ann disconnects: the client no longer lists her speaker, and the
// component itself is gone from B's world.
TEST_F(VoiceRoom, ASpeakerGoesWhenItsVoiceLeavesTheRoom) {
    a.In([&] { Voice(a).SetMicrophone(engine::ScriptedMicrophone::Tone(440.0f, 0.5f)); });
    Step(5);
    ASSERT_EQ(b.In([&] { return Voice(b).Speakers().size(); }), 1u);
    a.In([&] { Voice(a).Disconnect(); });
    Step(4);
    EXPECT_TRUE(b.In([&] { return Voice(b).Speakers().empty(); }));
    EXPECT_TRUE(b.In([&] { return engine::FindObjectsOfType<VoiceSpeaker>().empty(); }));
}

}  // namespace
