#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/MenuBase.h"
#include "social/MenuRating.h"

namespace Tarsel {

// Shown to everybody while a seat of the online game has no player: one row per missing
// player with a button that removes him. Every 2 s it reads the room's removed players from
// the services and drops their seats; once nobody is missing it goes back and the game resumes.
class MenuWaitOpponents : public MenuBase {
public:
    static constexpr float kPollSeconds = 2.0f;
    static constexpr float kErrorSeconds = 5.0f;

    std::vector<engine::Ref<engine::SceneObject>> rows;
    std::vector<engine::Ref<engine::RichText>> txtPlayerNames;
    std::vector<engine::Ref<engine::Button>> btnRemove;
    // The rating each seat's player gets when he is removed.
    std::vector<engine::Ref<RatePlayer>> ratings;
    engine::Ref<engine::RichText> txtError;
    bool checkingInGameStatus = false;

    MenuWaitOpponents();

    void Open() override;
    void OnRemovePlayerClicked(int seat);
    void ShowRemoveError(int seat);

    // Whether a request for the removed players is under way.
    bool pollPending() const { return pending_; }

    void OnEnable() override;
    void Update() override;

private:
    void Poll();
    void UpdateRows();
    int NumPlayers() const;

    bool pending_ = false;
    float sincePoll_ = 0.0f;
    float errorLeft_ = 0.0f;
};

}  // namespace Tarsel
