/*
 * Tests the option that writes the game's sound to a file, from reading the command line to the
 * finished WAV. The run tests make a temporary data folder, put a menu tune into it or leave it
 * empty, run the whole game without a window for a fixed number of frames, and read the file back.
 * Length and loudness are checked, not single samples. The tune must be in the folder before Run
 * is called, and the file is read after it has returned.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/WavFile.h"

namespace {

using Tarsel::App::ParseCommandLine;

TEST(AudioOutOption, NamesTheFileOfTheSound) {
    // An option that is absent leaves audioOut empty. A missing value and an empty value are two
    // different errors, so a path that is present is not an empty text.
    auto parsed = ParseCommandLine({"--audio-out", "menu.wav"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.audioOut, std::filesystem::path("menu.wav"));
    EXPECT_FALSE(ParseCommandLine({}).options.audioOut.has_value());
    EXPECT_EQ(ParseCommandLine({"--audio-out"}).error, "--audio-out needs a value");
    EXPECT_EQ(ParseCommandLine({"--audio-out", ""}).error, "--audio-out needs a file");
}

using Sound = testing_support::WavFile;

// Root mean square of the frames [from, to) of both channels.
double Rms(const Sound& s, long long from, long long to) {
    // Samples of the two channels lie side by side, so frame numbers are multiplied by the channel
    // count: the last 48000 frames of a stereo file are 96000 samples. The division is by samples,
    // not frames, and an empty range gives 0.
    double sum = 0.0;
    long long n = 0;
    for (long long i = from * s.channels; i < to * s.channels; ++i) {
        sum += static_cast<double>(s.samples[static_cast<std::size_t>(i)]) *
               s.samples[static_cast<std::size_t>(i)];
        ++n;
    }
    return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// A whole headless run of the program that writes what it played to a file.
class AudioOutRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id are part of the folder name, so tests running at the
        // same time do not share or delete each other's files.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("golf-audio-out-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                  std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data" / "audio");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A 3 s menu tune: a 220 Hz sine at half scale, stereo, 44.1 kHz.
    void AddMenuTune(const std::string& file, int format) {
        // The struct is set to zero first, as libsndfile reads it when opening for writing and
        // needs rate, channels and format filled in.
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = format;
        SNDFILE* f = sf_open((folder / "data" / "audio" / file).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        std::vector<float> frames(static_cast<std::size_t>(3 * 44100 * 2));
        for (std::size_t i = 0; i < frames.size() / 2; ++i) {
            const float s = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f *
                                            static_cast<float>(i) / 44100.0f);
            frames[2 * i] = s;
            frames[2 * i + 1] = s;
        }
        // This call counts frames, not samples: 3 * 44100 = 132300 frames, while the buffer holds
        // twice as many values.
        sf_writef_float(f, frames.data(), 3 * 44100);
        sf_close(f);
    }

    int Run(int frames) {
        auto parsed = ParseCommandLine({"--headless", "--frames", std::to_string(frames),
                                        "--data-dir", (folder / "data").string(), "--audio-out",
                                        (folder / "menu.wav").string()});
        EXPECT_EQ(parsed.error, "");
        // The subscription is held in a variable so that it lasts for the whole run; the errors it
        // collects are checked by the tests afterwards.
        auto subscription = engine::Log::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error || type == engine::LogType::Exception) {
                    errors.push_back(message);
                }
            });
        // The flag stays false, so the run ends by its frame count.
        std::atomic<bool> interrupted{false};
        return Tarsel::App::RunGame(parsed.options, interrupted);
    }

    // Output frames for `frames` frames of the default 72 Hz clock.
    static long long ExpectedFrames(int frames) {
        // Multiplying before dividing keeps the fraction to the end. 600 frames at 72 Hz are about
        // 8.33 s, or about 400000 frames at 48 kHz.
        return engine::Time::ToNanos(1.0f / 72.0f) * frames * 48000 / 1'000'000'000LL;
    }

    std::filesystem::path folder;
    std::vector<std::string> errors;
};

TEST_F(AudioOutRun, TheMenuMusicOfTheDataFolderIsWrittenForTheFramesPlayed) {
    AddMenuTune("MainMenuTune1.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(Run(600), 0);
    // The message after the check is only evaluated when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    const Sound sound = Sound::Read(folder / "menu.wav");
    // The length is asserted first, because the last second is cut out by counting back from it.
    ASSERT_EQ(sound.frames, ExpectedFrames(600)) << "600 frames at 72 Hz, at 48 kHz";
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.rate, 48000);
    // The tune fades in over 2.5 s from the menu start and loops: the last second is the tune at
    // the stored music volume (5 of 10) of a half-scale sine, an RMS of about 0.18.
    const double last = Rms(sound, sound.frames - 48000, sound.frames);
    // The last second starts at about 7.3 s, after the fade and in a repeat of the 3 s tune.
    // Volume 0.5 times amplitude 0.5, divided by the root of 2 for a sine, gives 0.177.
    EXPECT_NEAR(last, 0.5 * 0.5 / std::numbers::sqrt2, 0.02);
}

TEST_F(AudioOutRun, WithoutClipsTheFileHoldsSilenceOfTheSameLength) {
    // The audio folder exists but is empty, so a missing tune is no error and the run still ends
    // with 0.
    ASSERT_EQ(Run(144), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
    const Sound sound = Sound::Read(folder / "menu.wav");
    ASSERT_EQ(sound.frames, ExpectedFrames(144));
    // Exactly zero is expected, since nothing was mixed in at all.
    EXPECT_EQ(Rms(sound, 0, sound.frames), 0.0);
}

TEST_F(AudioOutRun, AFileThatCannotBeWrittenEndsTheRun) {
    auto parsed =
        ParseCommandLine({"--headless", "--frames", "10", "--data-dir", (folder / "data").string(),
                          "--audio-out", (folder / "no-such-folder" / "menu.wav").string()});
    std::atomic<bool> interrupted{false};
    // The output's folder does not exist and is not created; the run reports this with exit code
    // 2, where a good run gives 0.
    EXPECT_EQ(Tarsel::App::RunGame(parsed.options, interrupted), 2);
}

}  // namespace
