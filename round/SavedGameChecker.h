#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class MenuBase;
class MenuMessage;
struct SavedGame;

// On a game set-up screen: before a new game of its kind starts, offers to resume the saved
// game of its slot, lets the player discard it (confirmed, with the handicap penalty for a game
// that counts for the handicap), and then starts the new game through OnStartNew.
class SavedGameChecker : public engine::Component {
public:
    std::string gameName;
    engine::Ref<MenuMessage> loadMenu;
    engine::Ref<MenuMessage> playerKicked;
    engine::Ref<MenuMessage> discardValuable;
    engine::Ref<MenuMessage> discardFeeValuable;
    engine::Ref<MenuMessage> pendingOnline;
    engine::Ref<engine::SceneObject> msgLoading;
    // Shown while the slot holds a saved game (a resume badge).
    engine::Ref<engine::SceneObject> activateObject;
    bool checkOnline = false;
    bool checkOnlineTournament = false;
    // Check when the component starts.
    bool autoSaved = false;
    engine::Event<> OnStartNew;

    void OnEnable() override;
    void Start() override;

    void Check();
    void CheckOnline();
    void ShowLoadMenu(const SavedGame& game, const std::string& altName);
    void DiscardGame(const engine::Ref<MenuBase>& prevMenu, const std::string& slot,
                     const SavedGame& game);

private:
    static bool SavingEnabled();
    static engine::Ref<MenuBase> TopMenu();
    void Discard(const engine::Ref<MenuBase>& prevMenu, const std::string& slot, bool penalty);
    // Giving up a saved online game records the player's own removal from its room, so that
    // the others' waiting ends.
    static void SelfKickIfOnline(const SavedGame& game);
};

}  // namespace Tarsel
