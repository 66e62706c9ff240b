/*
 * Plays generated sounds through sources, mixer groups and outputs, and compares positions, gains
 * and written samples with numbers worked out by hand. Sources advance by the frames the test
 * steps, not by real time, so a second of sound takes a second's worth of frames. Each frame the
 * audio system mixes the playing sources, scaled by their volume and group, into its outputs. A
 * WAV output has to be closed before its file is read back.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/WavFile.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::AudioSystem;

// A sine of `seconds` at `frequency` samples per second, mono.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int frequency = 48000,
                                float amplitude = 1.0f) {
    // Rounded rather than cut, so that a product just below a whole number does not lose a sample;
    // the tests count on exact lengths.
    const auto frames =
        static_cast<std::size_t>(std::lround(seconds * static_cast<float>(frequency)));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The tone is fixed at 440 Hz; `frequency` is the sample rate and changes only how finely
        // the wave is sampled.
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f *
                                          static_cast<float>(i) / static_cast<float>(frequency));
    }
    return AudioClip::Create(name, 1, frequency, std::move(samples));
}

// A constant level: easy to read back from a mix.
std::shared_ptr<AudioClip> Level(const std::string& name, float seconds, float level) {
    return AudioClip::Create(name, 1, 48000,
                             std::vector<float>(static_cast<std::size_t>(seconds * 48000), level));
}

using Wav = testing_support::WavFile;

class AudioPlaybackTest : public testing_support::WorldTest {
protected:
    // Each call makes a new object, even under the same name; the scene owns the source and the
    // test holds a reference.
    AudioSource& Source(const std::string& name = "Speaker") {
        return Create(name).AddComponent<AudioSource>();
    }
    std::filesystem::path Path(const std::string& file) { return world().dataFolder() / file; }
};

TEST_F(AudioPlaybackTest, AOneSecondClipEndsWhenOneSecondOfFramesHasPassed) {
    struct Case {
        int fps;
        int frames;
    };
    // These frame lengths have no exact binary form, so their sum can miss one second by a hair.
    // The clip must still end in the very frame expected, neither one earlier nor one later.
    for (const Case c : {Case{30, 30}, Case{60, 60}, Case{90, 90}, Case{72, 72}}) {
        AudioSource& source = Source();
        source.clip = Tone("tone", 1.0f);
        source.Play();
        const float delta = 1.0f / static_cast<float>(c.fps);
        Step(c.frames - 1, delta);
        EXPECT_TRUE(source.isPlaying()) << c.fps << " fps, one frame before the end";
        EXPECT_NEAR(source.time(), static_cast<float>(c.frames - 1) * delta, 1e-4f);
        Step(1, delta);
        EXPECT_FALSE(source.isPlaying()) << c.fps << " fps";
        EXPECT_EQ(source.time(), 0.0f) << "a clip that ends rewinds";
    }
}

TEST_F(AudioPlaybackTest, PlaybackFollowsTheUnscaledClockAndPitch) {
    AudioSource& paused = Source("Paused");
    paused.clip = Tone("a", 1.0f);
    AudioSource& fast = Source("Fast");
    fast.clip = Tone("b", 1.0f);
    fast.pitch = 2.0f;
    engine::Time::SetTimeScale(0.0f);
    paused.Play();
    fast.Play();
    // 30 frames of 1/60 s are 0.5 s of real play although the game's time stands still; pitch 2
    // covers the whole 1 s clip in that time.
    Step(30, 1.0f / 60.0f);
    EXPECT_FALSE(fast.isPlaying()) << "twice as fast: half a second of frames plays it all";
    EXPECT_TRUE(paused.isPlaying()) << "a paused game still sounds";
    EXPECT_NEAR(paused.time(), 0.5f, 1e-4f);
    // The time scale is static, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioPlaybackTest, OneShotsOverlapTheClipAndEachOther) {
    AudioSource& source = Source();
    source.clip = Tone("music", 2.0f);
    source.Play();
    source.PlayOneShot(Tone("click", 0.5f));
    // A quarter of a second apart, the two clicks overlap. After 15 more frames the first has
    // played its 0.5 s and the second is halfway.
    Step(15, 1.0f / 60.0f);
    source.PlayOneShot(Tone("click", 0.5f));
    EXPECT_EQ(source.oneShotsPlaying(), 2);
    Step(15, 1.0f / 60.0f);
    EXPECT_EQ(source.oneShotsPlaying(), 1) << "the first one-shot ended after its half second";
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f) << "one-shots leave the clip's position alone";

    AudioSource& bare = Source("Bare");
    bare.PlayOneShot(Tone("click", 0.5f));
    EXPECT_TRUE(bare.isPlaying()) << "a one-shot alone counts as playing";
    Step(30, 1.0f / 60.0f);
    EXPECT_FALSE(bare.isPlaying());

    // The 2 s music is still running here, so Stop has both a clip and a one-shot to end.
    source.PlayOneShot(Tone("click", 0.5f));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 0) << "Stop ends the one-shots too";
}

TEST_F(AudioPlaybackTest, LoopsPausesAndSwitchedOffSources) {
    AudioSource& source = Source();
    source.clip = Tone("loop", 0.5f);
    source.loop = true;
    source.Play();
    // 45 frames are 0.75 s; taking off one pass of 0.5 s leaves 0.25 s.
    Step(45, 1.0f / 60.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f) << "0.75 s into a 0.5 s loop";

    source.Pause();
    // A paused source reports that it is not playing, just like a stopped one, but UnPause can
    // take it up again.
    EXPECT_FALSE(source.isPlaying());
    Step(30, 1.0f / 60.0f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f) << "a pause holds the position";

    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "switching the object off stops it";
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "a switched-off source plays nothing";

    AudioSource& empty = Source("Empty");
    empty.Play();
    EXPECT_FALSE(empty.isPlaying()) << "no clip, nothing to play";
}

TEST_F(AudioPlaybackTest, MixerParametersAreDecibelsOnGroupVolumes) {
    auto mixer = AudioMixer::Create("Game");
    auto music = mixer->AddGroup("Music");
    auto menu = mixer->AddGroup("Menu", music);
    // A group's volume can be reached by name only once it is exposed; for other names both
    // SetFloat and GetFloat return false.
    mixer->ExposeVolume("MusicVolume", music);

    // Starts at 1 so that the 0 read below shows the call wrote to it.
    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, 0.0f);
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", db));

    struct Case {
        float set;
        float stored;
        float gain;
    };
    // Gain is 10 to the power dB / 20, so -6.0206 gives 0.5 and 20 gives 10. Values are clamped to
    // -80 and 20 and still count as set, as 35 stored as 20 shows; the bottom end stands for
    // silence. The last case puts the group back to 0 dB, which the master check below relies on.
    for (const Case c :
         {Case{-6.0206f, -6.0206f, 0.5f}, Case{20.0f, 20.0f, 10.0f}, Case{35.0f, 20.0f, 10.0f},
          Case{-80.0f, -80.0f, 0.0f}, Case{-200.0f, -80.0f, 0.0f}, Case{0.0f, 0.0f, 1.0f}}) {
        EXPECT_TRUE(mixer->SetFloat("MusicVolume", c.set));
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
        EXPECT_FLOAT_EQ(db, c.stored) << c.set;
        EXPECT_NEAR(menu->gain(), c.gain, 1e-4f) << "a child group follows its parent: " << c.set;
    }
    // Gains multiply up the chain: Menu 1 x Music 1 x master 0.5.
    mixer->master()->SetVolumeDb(-6.0206f);
    EXPECT_NEAR(menu->gain(), 0.5f, 1e-4f);
    EXPECT_EQ(mixer->FindGroup("Menu"), menu);
}

TEST_F(AudioPlaybackTest, ClipsDecodeFromWavFlacAndOgg) {
    struct Case {
        const char* file;
        int format;
    };
    for (const Case c : {Case{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                         Case{"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                         Case{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}}) {
        // For writing, libsndfile needs the rate, channels and format filled in before the file is
        // opened.
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 2;
        info.format = c.format;
        SNDFILE* f = sf_open(Path(c.file).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << c.file << ": " << sf_strerror(nullptr);
        // Stereo samples are interleaved, two floats per frame, while the write call below counts
        // frames: 44100 floats are 22050 frames, or 1 s.
        std::vector<float> frames(22050 * 2);
        for (std::size_t i = 0; i < frames.size(); i += 2) {
            frames[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
            // The right channel mirrors the left, so both have the same peak of 0.5.
            frames[i + 1] = -frames[i];
        }
        sf_writef_float(f, frames.data(), 22050);
        // Closing finishes the file; decoding before that could meet an incomplete one.
        sf_close(f);

        std::string error;
        auto clip = AudioClip::Decode(Path(c.file), "tone", error);
        ASSERT_TRUE(clip) << c.file << ": " << error;
        EXPECT_EQ(clip->channels(), 2) << c.file;
        EXPECT_EQ(clip->frequency(), 22050) << c.file;
        EXPECT_NEAR(clip->length(), 1.0f, 0.01f) << c.file;
        float peak = 0.0f;
        for (float s : clip->samples()) {
            peak = std::max(peak, std::abs(s));
        }
        // Vorbis is lossy and does not return the samples exactly, so the peak gets a margin.
        EXPECT_NEAR(peak, 0.5f, 0.05f) << c.file;
    }
}

TEST_F(AudioPlaybackTest, ClipsAreFoundByNameAndAMissingOneWarnsAndPlaysSilence) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::filesystem::create_directories(Path("clips"));
    // The extension is in capitals on purpose: it must still be recognised, and the clip is named
    // by the file name without it.
    SNDFILE* f = sf_open(Path("clips/Chime.WAV").c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> half(24000, 0.25f);
    sf_writef_float(f, half.data(), 24000);
    sf_close(f);
    std::ofstream(Path("clips/Broken.ogg")) << "not a sound";
    std::ofstream(Path("clips/notes.txt")) << "ignored";

    AudioSystem& audio = AudioSystem::Get();
    // Chime and Broken are counted, the text file is not. Broken is accepted by its extension,
    // since files are decoded only when a clip is asked for; its failure appears further down.
    EXPECT_EQ(audio.RegisterClipFolder(Path("clips")), 2);
    EXPECT_EQ(audio.RegisterClipFolder(Path("nowhere")), 0);
    auto chime = audio.Clip("Chime");
    EXPECT_NEAR(chime->length(), 0.5f, 1e-6f);
    // The pointers are compared, so this holds only if both calls return the same clip object.
    EXPECT_EQ(audio.Clip("Chime"), chime) << "decoded once";
    EXPECT_TRUE(log().messages().empty());

    struct Case {
        const char* name;
    };
    // One file cannot be decoded and the other name has no file. Both give a silent clip instead
    // of null, so a caller can play the result without checking it.
    for (const Case c : {Case{"Broken"}, Case{"Nowhere"}}) {
        log().Clear();
        auto clip = audio.Clip(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_TRUE(clip->silent()) << c.name;
        EXPECT_TRUE(log().Contains(std::string("Audio: clip '") + c.name + "'")) << c.name;
        EXPECT_TRUE(log().errors().empty()) << "a warning, not an error: " << c.name;

        AudioSource& source = Source(c.name);
        source.clip = clip;
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        Step();
        EXPECT_FALSE(source.isPlaying()) << "silence without length ends at the next frame";
        audio.Clip(c.name);
        // The count spans both lookups, the playing and the frame, so neither the second lookup
        // nor the silent clip may log anything more.
        EXPECT_EQ(log().entries().size(), 1u) << "one warning per name: " << c.name;
    }
}

TEST_F(AudioPlaybackTest, TheMixWrittenToAFileFollowsTheFramesVolumesAndGroups) {
    std::string error;
    auto out = engine::WavFileOutput::Open(Path("mix.wav"), AudioSystem::kRate, error);
    ASSERT_TRUE(out) << error;
    AudioSystem& audio = AudioSystem::Get();
    // The output now belongs to the audio system, which is why it is closed through CloseOutputs
    // and not here.
    audio.AddOutput(std::move(out));

    auto mixer = AudioMixer::Create("Game");
    auto music = mixer->AddGroup("Music");
    AudioSource& loud = Source("Loud");
    loud.clip = Level("level", 0.5f, 0.8f);
    loud.volume = 0.5f;
    loud.outputAudioMixerGroup = music;
    mixer->SetFloat("MusicVolume", -6.0f);  // not exposed: changes nothing
    music->SetVolumeDb(-6.0206f);
    loud.Play();
    AudioSource& muted = Source("Muted");
    muted.clip = Level("other", 1.0f, 1.0f);
    // If this source were heard it would add a level of 1.0, far above the 0.2 expected.
    muted.mute = true;
    muted.Play();

    // 75 frames at 72 per second are about 1.04 s, which leaves room to look behind the end of the
    // half-second clip.
    constexpr int kFrames = 75;
    const float delta = 1.0f / 72.0f;
    Step(kFrames, delta);
    audio.CloseOutputs();

    const Wav wav = Wav::Read(Path("mix.wav"));
    // The length follows the total time in whole nanoseconds, multiplied before the division. At
    // 48000 samples a second a frame of 1/72 s is 666.67 samples; cutting each frame to 666 would
    // lose about 50 samples over the run.
    const auto expected = static_cast<int>(engine::Time::ToNanos(delta) * kFrames *
                                           AudioSystem::kRate / 1'000'000'000LL);
    EXPECT_EQ(wav.frames, expected);
    EXPECT_EQ(audio.framesMixed(), expected);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, AudioSystem::kRate);
    ASSERT_GT(wav.frames, 24000 + 100);
    // Left and right alternate in the file, so frame n is at 2n and 2n + 1.
    EXPECT_NEAR(wav.samples[2 * 100], 0.2f, 1e-3f) << "0.8 x volume 0.5 x -6 dB, left";
    EXPECT_NEAR(wav.samples[2 * 100 + 1], 0.2f, 1e-3f) << "and right";
    // The muted source is still playing at this point, so an exact zero shows that it adds nothing
    // either.
    EXPECT_EQ(wav.samples[2 * (24000 + 10)], 0.0f) << "silence once the half-second clip ended";
}

TEST_F(AudioPlaybackTest, SpatialSourcesFadeWithDistanceAndPanToTheirSide) {
    std::string error;
    auto out = engine::WavFileOutput::Open(Path("space.wav"), AudioSystem::kRate, error);
    ASSERT_TRUE(out) << error;
    AudioSystem::Get().AddOutput(std::move(out));
    Create("Ears").AddComponent<engine::AudioListener>();
    AudioSource& source = Source();
    // The listener stays at the origin with its default facing, which puts the source ten units to
    // its right.
    source.transform().SetPosition(engine::Vector3(10.0f, 0.0f, 0.0f));
    // At 1 the source is fully spatial, so distance and direction decide its level.
    source.spatialBlend = 1.0f;
    source.clip = Level("level", 1.0f, 1.0f);
    source.Play();
    Step(2, 0.02f);
    AudioSystem::Get().CloseOutputs();

    const Wav wav = Wav::Read(Path("space.wav"));
    ASSERT_GT(wav.frames, 10);
    EXPECT_NEAR(wav.samples[2 * 5], 0.0f, 1e-3f) << "hard right: nothing on the left";
    // Distance divides the level by 10. Panning keeps the power: with a gain of 1 on each side at
    // the centre, one side alone gets the square root of 2, hence 0.141.
    EXPECT_NEAR(wav.samples[2 * 5 + 1], 0.1f * std::numbers::sqrt2_v<float>, 1e-3f)
        << "a tenth at ten metres, all of it on the right";
}

}  // namespace

namespace {

// The sound card output on OpenAL Soft's silent device: the game can run far ahead of the device,
// whose queue then stays bounded and the extra sound is dropped.
TEST(OpenALOutput, StreamsTheMixWithoutFallingBehindTheGame) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    // The driver choice matters only while the device is being opened, so the variable is removed
    // right afterwards and later code does not see it.
    auto device = engine::OpenALOutput::Open(AudioSystem::kRate, error);
    ::unsetenv("ALSOFT_DRIVERS");
    // A machine without a usable device skips the test instead of failing it.
    if (!device) {
        GTEST_SKIP() << "no OpenAL device: " << error;
    }
    // 800 stereo frames are 1/60 s at 48000 per second, so the loop hands over more than 8 s of
    // sound without waiting for the device to play it.
    std::vector<float> frame(2 * 800, 0.25f);
    for (int i = 0; i < 500; ++i) {
        device->Write(frame.data(), 800);
    }
    device->Close();
    device->Write(frame.data(), 800);  // after Close: nothing, and no fault
    // Getting here is the whole check: the writes and the close must return, and no sample is
    // compared.
    SUCCEED();
}

}  // namespace
