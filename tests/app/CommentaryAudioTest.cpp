#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "tests/app/HeadlessPlay.h"
#include "tests/support/WavFile.h"

namespace {

// Fern Hollow, par 3: a tee shot, a chip onto the green and the holing putt, in stroke play.
const char* kGame = R"({"scoreType": 0, "gameMode": 1, "scene": "ForestClassic",
 "courseId": "forest", "numPlayers": 1, "numHoles": 1,
 "holesInfo": [{"name": "Fern Hollow", "holeNum": 3, "par": 3, "handicap": 17,
   "distanceWomen": 125, "distanceMen": 155, "orientation": 215, "pinPosition": 3}]})";
const char* kStrokes = R"([
 {"at": 10, "press": "SecondaryIndexTrigger"}, {"at": 10.1, "release": "SecondaryIndexTrigger"},
 {"at": 12, "swing": {"mph": 64, "attack": -2}},
 {"at": 40, "press": "SecondaryIndexTrigger"}, {"at": 40.1, "release": "SecondaryIndexTrigger"},
 {"at": 42, "swing": {"mph": 12, "attack": -3}},
 {"at": 70, "press": "SecondaryIndexTrigger"}, {"at": 70.1, "release": "SecondaryIndexTrigger"},
 {"at": 72, "swing": {"mph": 5.5, "attack": 0}}])";

constexpr float kToneHz = 440.0f;

// One take of a line: a second of a half-scale sine, mono, 44.1 kHz.
void WriteTone(const std::filesystem::path& file) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * kToneHz *
                                     static_cast<float>(i) / 44100.0f);
    }
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
}

// The holing putt of a par is told with the par line; with a pack in which only the takes of
// that line sound, the recording holds exactly one of them, after the putt.
TEST(CommentaryAudio, TheHoledPuttsLineIsRecorded) {
    apptest::HeadlessPlay play("commentary-audio", kGame, kStrokes);
    const std::filesystem::path data = play.folder() / "data";
    std::filesystem::create_directories(data / "audio");
    for (const char* take : {"X-Hole_Par-1", "X-Hole_Par-2"}) {
        WriteTone(data / "audio" / (std::string(take) + ".wav"));
    }
    {
        // The commentary's slider at its middle: the voices at their own level.
        engine::Prefs prefs(data);
        prefs.SetFloat("commentsVolume2", 5.0f);
    }
    const std::filesystem::path recording = play.folder() / "round.wav";
    ASSERT_EQ(play.Run(100000, {"--audio-out", recording.string()}), 0);
    bool holed = false;
    for (const std::string& line : play.lines) {
        holed = holed || line.find("stroke 3, holed: PAR") != std::string::npos;
    }
    ASSERT_TRUE(holed) << "the scripted putt did not drop";

    const testing_support::WavFile sound = testing_support::WavFile::Read(recording);
    ASSERT_GT(sound.frames, 0);
    // The frames that sound, and the sign changes of the left channel among them.
    long long first = -1;
    long long last = -1;
    long long crossings = 0;
    for (long long i = 0; i < sound.frames; ++i) {
        const float s = sound.samples[static_cast<std::size_t>(i * sound.channels)];
        if (std::abs(s) > 1e-3f) {
            first = first < 0 ? i : first;
            last = i;
        }
        if (i > 0 &&
            (s >= 0.0f) !=
                (sound.samples[static_cast<std::size_t>((i - 1) * sound.channels)] >= 0.0f)) {
            ++crossings;
        }
    }
    ASSERT_GE(first, 0) << "nothing was heard";
    const double seconds = static_cast<double>(last - first) / sound.rate;
    EXPECT_NEAR(seconds, 1.0, 0.05) << "one take, once";
    EXPECT_GT(static_cast<double>(first) / sound.rate, 72.0) << "after the putt";
    EXPECT_NEAR(static_cast<double>(crossings) / 2.0 / seconds, kToneHz, 10.0);
}

}  // namespace
