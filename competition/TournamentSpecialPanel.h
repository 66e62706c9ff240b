#pragma once

#include <string>

#include "competition/TournamentDates.h"
#include "competition/TournamentPanelBase.h"
#include "engine/math/Color.h"

namespace Tarsel {

// The panel of a phase of an open tournament: its sign-up state, the sign-up itself, and the
// play of the phase.
class TournamentSpecialPanel : public TournamentPanelBase {
public:
    engine::Ref<engine::SceneObject> imgUlvar;
    engine::Ref<engine::RichText> txtHolesScoring;
    engine::Ref<engine::RichText> txtReplayable;
    engine::Ref<engine::RichText> txtInfo;
    engine::Ref<engine::RichText> txtQualifyingInfo;
    engine::Ref<engine::SceneObject> panelType;
    engine::Ref<engine::RichText> txtType;
    engine::Ref<engine::Button> btnType;
    engine::Ref<engine::Button> btnTrophy;
    engine::Ref<engine::SceneObject> panelRegister;
    engine::Ref<engine::SceneObject> rankingNotStarted;
    engine::Ref<engine::SceneObject> rankingNotPlayed;
    engine::Color colorQualifying{0.2f, 0.63f, 0.98f, 1.0f};
    engine::Color colorFinal{0.98f, 0.78f, 0.2f, 1.0f};
    // One set per course scene; a background is drawn from the course's.
    Sprites forestBackgrounds;
    Sprites quenbyBackgrounds;
    Sprites tropicalBackgrounds;
    Sprites dubaiBackgrounds;

    std::string Userid;
    // The player's sign-up state in the phase, as the services last answered.
    SpecialTournamentStatus status = SpecialTournamentStatus::NotInscribed;
    bool maySignUp = false;
    bool signingUp = false;

    // What the play button does once the status is known.
    enum class PlayAction { None, Play, SignUpRunning, SignUpPending };
    struct View {
        std::string info;
        std::string label;
        PlayAction action = PlayAction::None;
        bool ranking = false;
    };
    // The status table: the phase's time, the player's state, replayable or single game, the
    // final or not, whether the player may sign up, and (single game) whether he has played.
    static View Decide(TournamentTime time, SpecialTournamentStatus status, bool replayable,
                       bool final, bool maySignUp, bool played, int fee, int zelkFees);
    // `register` 0 lets everyone sign up, 1 only players with an e-mail on file, others nobody.
    static bool MaySignUp(int registerRule, const std::string& email);

    void SetData(const TournamentData& data);
    // Decides the status against `now` from the services' answers.
    void CheckStatus(const engine::DateTime& now);
    void SignUp(bool pending);

private:
    void SetBackground();
    void Apply(const View& view);
    void PlayPhase();
    void OpenRanking();
};

}  // namespace Tarsel
