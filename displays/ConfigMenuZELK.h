/*
 * Declares a menu that holds its choices in members, which the handlers change and Play reads.
 */
#pragma once

#include <array>
#include <string>
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/Checkbox.h"
#include "platform/OptionSelector.h"

#include "displays/ConfigMenuBase.h"
#include "engine/core/Ref.h"

namespace Tarsel {

// The quick target-shot menu: scene, shots, rounds and the club events.
class ConfigMenuZELK : public ConfigMenuBase {
public:
    engine::Ref<engine::RichText> txtPlayers;
    // The club boxes count only under Points; with another type Open leaves them alone and Play
    // sends no club types.
    ScoreType scoreType = ScoreType::Points;
    engine::Ref<OptionSelector> osCourse;
    engine::Ref<OptionSelector> osShots;
    engine::Ref<OptionSelector> osRounds;
    std::array<engine::Ref<Checkbox>, 4> tglClubs;
    std::string courseName = "ForestZELK";
    int numShots = 3;
    int numRounds = 1;
    // Slots are wood, iron, pitch, putt. `tglClubs` and the type table in Play use the same
    // indexes, so all three must change together.
    std::array<bool, 4> clubs{true, true, true, true};

    void Open() override;
    virtual void OnCourseUpdated(OptionSelector& os);
    virtual void OnShotsUpdated(OptionSelector& os);
    virtual void OnRoundsUpdated(OptionSelector& os);
    void OnWoodCheck(bool on) { clubs[0] = on; }
    void OnIronCheck(bool on) { clubs[1] = on; }
    void OnPitchCheck(bool on) { clubs[2] = on; }
    void OnPuttCheck(bool on) { clubs[3] = on; }
    void Play();
};

}  // namespace Tarsel
