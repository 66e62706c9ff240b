/*
 * Runs the AudioSourceExtensions envelopes as routines and checks volume, playback, length and the
 * crossfade flag at three frame rates. StartRoutine already carries out an envelope's first step,
 * so the frame counts start at one and time is then advanced by hand, one frame of 1/fps at a
 * time. Lengths are compared in seconds with a tolerance of a few frames, because an envelope can
 * only end on a frame. The crossfade flag is static and outlives a test, so the fixture clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "presentation/AudioSourceExtensions.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using Tarsel::AudioSourceExtensions;

// Has no behaviour of its own; it only gives the routines a component to run on, apart from the
// speaker.
class Host : public engine::Component {};

// Holds 1000 samples for each second, so 0.5 s gives 500 samples and 0 s an empty clip.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, 1, 1000,
                             std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f));
}

// Envelopes run frame by frame at the rates a headset offers; their lengths in seconds hold at
// each of them.
class AudioEnvelopesTest : public testing_support::WorldTest,
                           public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        host = &Create("Host").AddComponent<Host>();
        source = &Create("Speaker").AddComponent<AudioSource>();
        source->clip = Clip("long", 30.0f);
        // One test below ends with the flag still set; clearing it here keeps the tests
        // independent of their order.
        AudioSourceExtensions::SetCrossfadeAvailable(false);
        Frame();  // the frame time the first step reads is this rate's
    }
    int fps() const { return GetParam(); }
    float dt() const { return 1.0f / static_cast<float>(fps()); }
    void Frame(int n = 1) { Step(n, dt()); }
    // Frames run until the routine ends, counting the one that started it.
    int FramesUntilDone(const engine::RoutineHandle& handle, int limit = 2000) {
        int frames = 1;
        // The limit ends the wait for a routine that never finishes. At 90 fps, 2000 frames are
        // about 22 s, far beyond the longest envelope here.
        while (!handle.isDone() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    Host* host = nullptr;
    AudioSource* source = nullptr;
};

TEST_P(AudioEnvelopesTest, AFadeReachesItsEndAfterItsDurationAndLeavesTheSourcePlaying) {
    source->Play();
    auto fade = host->StartRoutine(AudioSourceExtensions::Fade(source, 0.5f, 0.0f, 1.0f));
    // At 30 fps the first step lowers 0.5 by 0.5/30, to about 0.483.
    EXPECT_NEAR(source->volume, 0.5f - 0.5f * dt(), 1e-4f) << "the first step is in the start";
    const int frames = FramesUntilDone(fade);
    EXPECT_GE(frames, fps());
    EXPECT_LE(frames, fps() + 2) << "about one second";
    // Compared exactly: the last step has to land on the end value, not just close to it.
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a fade never stops its source";
}

TEST_P(AudioEnvelopesTest, PlayFadeStartsTheSourceFromTheBeginningOfItsClip) {
    source->Play();
    // Moves the playback position off zero, so that the check for time 0 below proves a restart.
    Frame(10);
    auto fade = host->StartRoutine(
        AudioSourceExtensions::PlayFade(source, Clip("tune", 10.0f), 0.0f, 0.8f, 2.5f));
    EXPECT_EQ(source->clip->name(), "tune");
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    const int frames = FramesUntilDone(fade);
    // At 72 fps, 2.5 s are 180 frames, and 178 to 182 pass.
    EXPECT_NEAR(static_cast<float>(frames) * dt(), 2.5f, 2.5f * dt());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

TEST_P(AudioEnvelopesTest, ACrossfadeRisesSetsTheFlagAtItsTopFallsAndStops) {
    source->volume = 0.8f;
    auto fade = host->StartRoutine(AudioSourceExtensions::PlayCrossfade(source, 2.0f));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(AudioSourceExtensions::CrossfadeAvailable());
    // Stays -1 if the flag is never set, which then fails the check on half of the time.
    int firstTop = -1;
    int topFrames = 0;
    for (int frame = 1; !fade.isDone() && frame < 1000; ++frame) {
        Frame();
        if (AudioSourceExtensions::CrossfadeAvailable()) {
            firstTop = firstTop < 0 ? frame : firstTop;
            ++topFrames;
        }
    }
    EXPECT_NEAR(static_cast<float>(firstTop) * dt(), 1.0f, 2.0f * dt()) << "half of the time";
    // The flag stays set while the volume falls, so its frames measure the second half; a hold on
    // top would lengthen it.
    EXPECT_NEAR(static_cast<float>(topFrames) * dt(), 1.0f, 2.0f * dt()) << "no hold on top";
    EXPECT_FALSE(AudioSourceExtensions::CrossfadeAvailable());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.8f) << "the volume is given back";
}

TEST_P(AudioEnvelopesTest, ACrossfadeOfASilentSourceEndsInItsFirstFrame) {
    // With no volume to rise to, the routine is over before StartRoutine returns, and no frame is
    // stepped here.
    source->volume = 0.0f;
    auto fade = host->StartRoutine(AudioSourceExtensions::PlayCrossfade(source, 2.0f));
    EXPECT_TRUE(fade.isDone());
    EXPECT_FALSE(AudioSourceExtensions::CrossfadeAvailable());
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioEnvelopesTest, AFadeInOutLastsOneSecondWhateverTheClip) {
    source->volume = 0.6f;
    auto fade = host->StartRoutine(AudioSourceExtensions::PlayFadeInOut(source));
    // One frame less than half a second, as the start took the first step: at 30 fps, 14 + 1 = 15
    // frames.
    Frame(fps() / 2 - 1);
    EXPECT_GT(source->volume, 0.5f) << "near the top after half a second";
    const int frames = FramesUntilDone(fade);
    // FramesUntilDone counts the starting step as its first frame, so only the frames stepped
    // above are added.
    EXPECT_NEAR(static_cast<float>(frames + fps() / 2 - 1) * dt(), 1.0f, 3.0f * dt());
    EXPECT_FALSE(source->isPlaying()) << "30 s of clip, cut after one";
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

TEST_P(AudioEnvelopesTest, AFadeOutLowersOverTwiceItsTimeThenStops) {
    source->volume = 1.0f;
    auto fade = host->StartRoutine(AudioSourceExtensions::PlayFadeOut(source, 0.5f));
    const int frames = FramesUntilDone(fade);
    EXPECT_NEAR(static_cast<float>(frames) * dt(), 1.0f, 2.0f * dt());
    EXPECT_FALSE(source->isPlaying());
    // The volume comes back once the source has stopped, so the next sound does not start silent.
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
}

TEST_P(AudioEnvelopesTest, TheFirstClipOnceThenTheSecondLoopingUpToTheFormerVolume) {
    source->volume = 0.7f;
    // Set beforehand, so that finding it false below shows the envelope cleared it.
    source->loop = true;
    auto first = Clip("start", 0.5f);
    auto second = Clip("loop", 1.0f);
    auto music = host->StartRoutine(
        AudioSourceExtensions::PlayClipAndThenFadeLoop(source, first, second, 0.5f));
    EXPECT_EQ(source->clip, first);
    EXPECT_FALSE(source->loop) << "the start piece plays once";
    // Stops just short of the 0.5 s start piece: at 30 fps, 14 frames are about 0.47 s.
    Frame(fps() / 2 - 1);
    EXPECT_EQ(source->clip, first);
    int frames = 0;
    while (source->clip == first && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_LE(frames, 2) << "the loop follows the start piece at once";
    EXPECT_TRUE(source->loop);
    EXPECT_LT(source->volume, 0.2f) << "from silence";
    FramesUntilDone(music);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    // Three times the length of the second clip, so only looping can keep the source playing.
    Frame(3 * fps());
    EXPECT_TRUE(source->isPlaying()) << "the loop goes on";
    EXPECT_EQ(source->clip, second);
}

TEST_P(AudioEnvelopesTest, StoppedFromOutsideAnEnvelopeLeavesVolumeAndFlag) {
    source->volume = 1.0f;
    auto fade = host->StartRoutine(AudioSourceExtensions::PlayCrossfade(source, 1.0f));
    while (!AudioSourceExtensions::CrossfadeAvailable()) {
        Frame();
    }
    // One frame past the top, the volume is already on its way down when the routine is stopped.
    Frame();
    host->StopRoutine(fade);
    const float reached = source->volume;
    // A full second is longer than the rest of the envelope, so a routine still running would
    // change the volume or stop the source. Stopping it also skips its closing steps: the volume
    // is not given back and the flag stays set.
    Frame(fps());
    EXPECT_TRUE(AudioSourceExtensions::CrossfadeAvailable());
    EXPECT_EQ(source->volume, reached);
    EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioEnvelopesTest, AClipAndWaitWaitsThreeFramesAndThenWhileTheSourcePlays) {
    // The empty clip leaves only the minimum wait to measure: not done after two frames, done
    // after the third.
    auto wait = host->StartRoutine(AudioSourceExtensions::PlayClipAndWait(source, Clip("s", 0)));
    Frame(2);
    EXPECT_FALSE(wait.isDone()) << "three frames even for a clip that is over";
    Frame();
    EXPECT_TRUE(wait.isDone());
    AudioSourceExtensions::StopIfPlaying(source);
    EXPECT_FALSE(source->isPlaying());
}

// Repeats each test at every rate and puts the rate in its name, such as 72fps, so a failure shows
// where it happened.
INSTANTIATE_TEST_SUITE_P(FrameRates, AudioEnvelopesTest, ::testing::Values(30, 72, 90),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
