#pragma once

#include <string>

#include "displays/GameConfigBase.h"

namespace Tarsel {

class Checkbox;

// The target-shot challenge's set-up: scene, shots per event, rounds and the four club events,
// of which at least one always stays chosen.
class GameConfigZELK : public GameConfigBase {
public:
    static constexpr int courseId = 2;
    static constexpr int shotsId = 3;
    static constexpr int roundsId = 4;
    static constexpr int woodId = 5;
    static constexpr int ironId = 6;
    static constexpr int pitchId = 7;
    static constexpr int puttId = 8;

    void OpenOnline(int numPlayers, bool joining) override;
    void UpdateConfig() override;
    void PlayConfig() override;
    void OnCourseUpdated();
    void OnShotsUpdated();
    void OnRoundsUpdated();
    void OnWoodCheck(Checkbox& box) { OnClubCheck(woodId, box); }
    void OnIronCheck(Checkbox& box) { OnClubCheck(ironId, box); }
    void OnPitchCheck(Checkbox& box) { OnClubCheck(pitchId, box); }
    void OnPuttCheck(Checkbox& box) { OnClubCheck(puttId, box); }

    static std::string SceneFromMatch(const std::string& course);

private:
    void OnClubCheck(int id, Checkbox& box);
};

}  // namespace Tarsel
