#pragma once

#include <string>
#include "platform/OptionSelector.h"
#include "platform/RetryMessage.h"
#include "platform/SpriteSlideShower.h"
#include "round/SavedGameChecker.h"

#include "displays/GameConfigStrokesBase.h"

namespace Tarsel {

// Course play's set-up: course, hole set, valuable round and scratch beside the scoring. The
// hole records come from the course service before the game starts.
class GameConfigGC : public GameConfigStrokesBase {
public:
    static constexpr int courseId = 3;
    static constexpr int holesId = 4;
    static constexpr int valuableId = 5;
    static constexpr int scratchId = 6;
    static constexpr int kFullCourseHoles = 18;
    static constexpr int kNineHoles = 9;
    // The course entry offered only in tournaments.
    static constexpr int kTournamentCourseEntry = 3;

    engine::Ref<SpriteSlideShower> scoringSlideShower;
    engine::Ref<SavedGameChecker> savedGameChecker;
    engine::Ref<RetryMessage> retryMessage;
    engine::Ref<OptionSelectorImage> optionSelectorImage;

    void OpenPractice(const std::string& holeSet) override;
    void OpenIndividual() override;
    void OpenValuableRound(const std::string& holeSet) override;
    void OpenVSBots(int bots) override;
    void OpenOnline(int numPlayers, bool joining) override;
    void OpenTournament(int numPlayers, const GameInfo& gi) override;
    void PlayButtonClicked() override;
    void UpdateConfig() override;
    void PlayConfig() override;
    bool DeserializePlayConfig(const engine::NetValue::Array& data) override;
    void Open() override;

    void OnCourseUpdated();
    void OnCourseUpdatedImage();
    void OnHolesUpdated();
    void OnScratchUpdated();
    void OnValuableUpdated();
    void UpdateCourseConditions();
    void ShowScoringHelp();

    // A match's scoring text as the option's value.
    static std::string ScoringFromMatch(const std::string& scoring);

private:
    void Forward(int index);
    void SelectPreferredCourse();
    void DisableTournamentCourse(bool disable);
};

}  // namespace Tarsel
