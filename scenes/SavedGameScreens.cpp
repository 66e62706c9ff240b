/*
 * Builds the menus that guard a saved game and wires them by pointer to the code that opens them.
 * The abandon confirmations and the load screen go to the saver, the messages to one checker per
 * game mode. The messages are made before the checkers, because every checker is given their
 * addresses. Screens and messages start inactive, while the checker objects are left active.
 */
#include "scenes/SavedGameScreens.h"

#include <string>

#include "displays/GameLoadMenu.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "platform/MenuBase.h"
#include "platform/MenuMessage.h"
#include "round/GameCodes.h"
#include "round/GameSaver.h"
#include "round/SavedGameChecker.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

MenuBase& AddScreen(SceneObject& parent, const std::string& name) {
    SceneObject& object = Child(parent, name);
    auto& menu = object.AddComponent<MenuBase>();
    object.SetActive(false);
    return menu;
}

// The flows of the saved-game messages close them themselves (a discard goes back to the screen
// that asked, a cancelled confirmation goes back once), so the buttons named close nothing.
// None of them comes back with the menu history after a game.
MenuMessage& AddMessage(SceneObject& parent, const std::string& name, const std::string& text,
                        bool closeOnOk) {
    SceneObject& object = Child(parent, name);
    auto& message = object.AddComponent<MenuMessage>();
    message.closeOnOk = closeOnOk;
    message.closeOnCancel = false;
    message.restoreOnStartMenu = false;
    message.message = &Child(object, "Message").AddComponent<engine::RichText>(text);
    message.btnOk = &Child(object, "ButtonOk");
    message.btnCancel = &Child(object, "ButtonCancel");
    object.SetActive(false);
    return message;
}

}  // namespace

void BuildSavedGameScreens(SceneObject& canvas, GameSaver& saver) {
    SceneObject& root = Child(canvas, "SavedGames");
    SceneObject& load = Child(root, "MenuLoadGame");
    auto& loadMenu = load.AddComponent<GameLoadMenu>();
    loadMenu.txtDescription = &Child(load, "Description").AddComponent<engine::RichText>();
    load.SetActive(false);
    saver.loadMenu = &loadMenu;
    saver.abandonValuableConfirmMenu = &AddScreen(root, "MenuAbandonValuable");
    saver.abandonValuableAndFeeConfirmMenu = &AddScreen(root, "MenuAbandonValuableAndFee");
    saver.abandonFeeConfirmMenu = &AddScreen(root, "MenuAbandonFee");

    // Resume and kicked are the two messages that their OK button may close; the three after them
    // stay open on OK until their flow closes them.
    MenuMessage& resume = AddMessage(root, "MenuResumeGame", "", true);
    MenuMessage& kicked =
        AddMessage(root, "MenuPlayerKicked",
                   "You are no longer in this online game. Continue it offline?", true);
    MenuMessage& discard = AddMessage(
        root, "MenuDiscardValuable",
        "This game counts for your handicap. Discarding it adds 0.1 to your handicap.", false);
    MenuMessage& discardFee = AddMessage(
        root, "MenuDiscardFeeValuable",
        "This game counts for your handicap and its entry fee is not returned. Discarding it "
        "adds 0.1 to your handicap.",
        false);
    MenuMessage& pending =
        AddMessage(root, "MenuPendingOnline",
                   "An online game is pending. Discard it to start a new one?", false);
    // All five checkers point at the same five messages. Whatever one checker sets on a message is
    // therefore still there when the checker of another mode opens it, unless it is set again.
    for (ScoreType mode : {ScoreType::Classic, ScoreType::Points, ScoreType::Distance,
                           ScoreType::PuttingGreen, ScoreType::Minigolf}) {
        // The name serves twice: as the checker's gameName and as the end of its object's name, so
        // Classic gives "SavedGameCheckClassic". Renaming a mode changes both.
        const std::string name = engine::EnumName(mode);
        SceneObject& object = Child(root, "SavedGameCheck" + name);
        auto& check = object.AddComponent<SavedGameChecker>();
        check.gameName = name;
        // Here loadMenu is the resume message, not the GameLoadMenu screen that the saver holds
        // under the same field name.
        check.loadMenu = &resume;
        check.playerKicked = &kicked;
        check.discardValuable = &discard;
        check.discardFeeValuable = &discardFee;
        check.pendingOnline = &pending;
        check.checkOnlineTournament = true;
    }
}

}  // namespace Tarsel::Scenes
