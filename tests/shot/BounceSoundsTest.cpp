/*
 * Checks which clip a bounce plays and how loud it is. Bounce gives the ball a fall speed, calls
 * PlaySound and reads the one-shot back from the audio source. The ball's lie flags choose the
 * clip list, while the fall speed and the effects slider set the volume. Tests therefore start
 * from a fresh BallData, so that a flag left from an earlier bounce cannot choose the sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "presentation/SoundSettings.h"
#include "round/GolfManager.h"
#include "shot/BallData.h"
#include "shot/BallState.h"
#include "shot/BounceSounds.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// The tests tell clips apart by name, so the samples are a constant filler.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::Create(name, 1, 1000, std::vector<float>(500, 0.1f));
}

// The game's ball bouncing on each kind of ground, its bounce sounds on its own object.
class BounceSoundsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::SceneObject& ballObject = rig.ball->gameObject();
        source = &ballObject.AddComponent<engine::AudioSource>();
        sounds = &ballObject.AddComponent<BounceSounds>();
        sounds->source = source;
        sounds->greenSounds = {Clip("green1"), Clip("green2")};
        sounds->grassSounds = {Clip("grass1"), Clip("grass2"), Clip("grass3")};
        sounds->bunkerSounds = {Clip("bunker")};
        sounds->waterSounds = {Clip("water")};
        sounds->treeTrunkSound = Clip("trunk");
        sounds->treeLeavesSound = Clip("leaves");
    }
    // The name and volume of the one-shot a bounce at `fall` m/s played.
    std::pair<std::string, float> Bounce(float fall) {
        // Clears the one-shots of the bounce before, which would otherwise be counted with the new
        // one.
        source->Stop();
        // The sideways speed is there to show that it does not count: the expected volumes follow
        // from the fall alone.
        rig.body->SetVelocity(engine::Vector3(3.0f, -fall, 2.0f));
        sounds->PlaySound();
        // No sound and more than one sound both come back as "none", so a doubled bounce sound
        // fails a test too.
        if (source->oneShots().size() != 1) {
            return {"none", 0.0f};
        }
        const auto& voice = source->oneShots().front();
        return {voice.clip->name(), voice.volumeScale};
    }

    golftest::ShotRig rig;
    engine::AudioSource* source = nullptr;
    BounceSounds* sounds = nullptr;
};

TEST_F(BounceSoundsTest, TheGroundChoosesTheSoundAndTheFallItsVolume) {
    struct Case {
        const char* name;
        bool BallData::*lie;  // none: the grass
        std::string prefix;
        float volume;  // for a fall of 8 m/s at full effects volume
    };
    // At the 0.4 per m/s used in the slider test, a fall of 8 m/s would give 3.2, so the 2.0
    // expected here is the upper limit. Grass is much quieter, at 0.5.
    const std::vector<Case> cases{
        {"green", &BallData::atGreen, "green", 2.0f},
        {"bunker", &BallData::atBunker, "bunker", 2.0f},
        {"water", &BallData::atPond, "water", 2.0f},
        {"tree trunk", &BallData::atTreeTrunk, "trunk", 2.0f},
        {"tree leaves", &BallData::atTreeLeaves, "leaves", 2.0f},
        {"grass", nullptr, "grass", 0.5f},
    };
    for (const Case& c : cases) {
        rig.ball->data = BallData{};
        if (c.lie != nullptr) {
            rig.ball->data.*c.lie = true;
        }
        const auto [clip, volume] = Bounce(8.0f);
        // Searching backwards from position 0 matches only at the start, so this accepts whichever
        // numbered clip of the list was drawn.
        EXPECT_EQ(clip.rfind(c.prefix, 0), 0u) << c.name << " played " << clip;
        EXPECT_FLOAT_EQ(volume, c.volume) << c.name;
    }
}

TEST_F(BounceSoundsTest, TheEffectsSliderScalesEveryBounce) {
    auto& settings = rig.gm->gameObject().AddComponent<SoundSettings>();
    sounds->settings = &settings;
    settings.fxSlider = 4.0f;
    rig.ball->data = BallData{};
    rig.ball->data.atGreen = true;
    // A slider at 4 leaves a quarter of the volume: 0.4 * 5 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(Bounce(5.0f).second, 0.4f * 5.0f * 0.25f);
    settings.fxSlider = 0.0f;
    EXPECT_FLOAT_EQ(Bounce(5.0f).second, 0.0f);
}

TEST_F(BounceSoundsTest, RandomBouncesDrawFromTheWholeList) {
    rig.ball->data = BallData{};
    std::vector<int> heard(3, 0);
    for (int i = 0; i < 300; ++i) {
        const std::string clip = Bounce(4.0f).first;
        ASSERT_EQ(clip.rfind("grass", 0), 0u) << clip;
        // The last character, '1' to '3', becomes the index 0 to 2.
        ++heard[static_cast<std::size_t>(clip.back() - '1')];
    }
    for (int count : heard) {
        // An even draw gives about 100 of the 300 bounces to each clip, so a limit of 50 leaves
        // wide room for chance.
        EXPECT_GT(count, 50) << "each of the three clips is heard";
    }
}

TEST_F(BounceSoundsTest, AListWithoutClipsIsSilent) {
    sounds->bunkerSounds.clear();
    rig.ball->data = BallData{};
    rig.ball->data.atBunker = true;
    // An empty list must neither be indexed nor fall back to the grass sounds.
    EXPECT_EQ(Bounce(6.0f).first, "none");
}

}  // namespace
