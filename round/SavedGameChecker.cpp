/*
 * Offers to resume a saved game before a new one starts, and reports through OnStartNew when the
 * new one may begin. Check looks at the online slot and then at this game's own, and ShowLoadMenu
 * asks the player. Accepting leads to a load, by way of the club house and the kick records where
 * they apply; refusing leads through DiscardGame to Discard, which deletes the slot. The answers
 * arrive in callbacks that may outlive this component, so they carry their own copies of the menu,
 * slot and record.
 */
#include "round/SavedGameChecker.h"

#include <memory>

#include "account/PlayerManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "online/PlayerKickDB.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "round/GameSaver.h"
#include "round/GameSaverUtil.h"
#include "round/SavedGame.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

// No saver counts as saving switched off.
bool SavedGameChecker::SavingEnabled() {
    GameSaver* saver = GameSaver::instance();
    return saver != nullptr && saver->enableSaveGame;
}

// Gives an empty reference when there is no menu manager, which Discard later takes as no menu to
// return to.
engine::Ref<MenuBase> SavedGameChecker::TopMenu() {
    MenuManager* menus = MenuManager::main();
    return engine::Ref<MenuBase>(menus != nullptr ? menus->GetCurrentMenu() : nullptr);
}

void SavedGameChecker::OnEnable() {
    if (activateObject) {
        // An unfit save is set aside here, so the badge never promises one that cannot load.
        activateObject->SetActive(SavingEnabled() && GameSaverUtil::Exists(gameName) &&
                                  GameSaverUtil::GetSavedGame(gameName) != nullptr);
    }
}

void SavedGameChecker::Start() {
    // The kiosk's own rule (no automatic check) joins here once the kiosk manager exists.
    if (SavingEnabled() && autoSaved) {
        Check();
    }
}

void SavedGameChecker::Check() {
    // An online tournament match comes before this game's own slot, but only if its score type has
    // the name of this game. Otherwise the check falls through to the slot below.
    if (SavingEnabled() && checkOnlineTournament && GameSaverUtil::Exists(GameSaverUtil::kOnline)) {
        std::unique_ptr<SavedGame> online = GameSaverUtil::GetSavedGame(GameSaverUtil::kOnline);
        if (online && online->IsTournamentMatch() &&
            engine::EnumName(online->gameInfo.scoreType) == gameName) {
            // The slot is passed explicitly because this record lies under the online name, not
            // under gameName.
            ShowLoadMenu(*online, GameSaverUtil::kOnline);
            return;
        }
    }
    if (SavingEnabled() && GameSaverUtil::Exists(gameName)) {
        // An unfit save is set aside by the read and the new game starts as if there were none.
        if (std::unique_ptr<SavedGame> saved = GameSaverUtil::GetSavedGame(gameName)) {
            ShowLoadMenu(*saved, "");
            return;
        }
    }
    OnStartNew.Invoke();
}

void SavedGameChecker::ShowLoadMenu(const SavedGame& game, const std::string& altName) {
    // Read before the message is shown, so that it is the menu the player came from and not the
    // message itself.
    engine::Ref<MenuBase> prevMenu = TopMenu();
    const std::string slot = altName.empty() ? gameName : altName;
    // Without the message the player cannot choose, so neither the save is loaded nor a new game
    // started.
    if (!loadMenu) {
        engine::Log::Error("SavedGameChecker: no resume message");
        return;
    }
    // The callers' record is destroyed when they return, before the player may have answered, so
    // the callbacks share a copy. The copy holds just the part common to all modes; loading goes
    // by the slot's name and does not use it.
    auto kept = std::make_shared<SavedGame>(game);
    engine::Ref<SavedGameChecker> self(this);
    loadMenu->Show(
        game.description,
        [self, prevMenu, slot, kept] {
            // Kept as a function so that it can be run at once or handed to the club house to run
            // after its own check.
            auto load = [self, prevMenu, slot, kept] {
                if (kept->gameInfo.gameMode != GameMode::Online) {
                    GameSaverUtil::Load(slot);
                    return;
                }
                // A player the others removed from the room never goes back into it.
                const PlayerManager* players = PlayerManager::instance();
                // Without a player manager the kick records are asked with an empty nick.
                const std::string nick =
                    players != nullptr ? players->GetPlayerData().Nick : std::string();
                PlayerKickDB::IsPlayerKicked(
                    kept->room, nick, [self, prevMenu, slot, kept](bool kicked) {
                        if (!kicked) {
                            GameSaverUtil::Load(slot);
                            return;
                        }
                        // With the component or its message gone nobody can be asked, so the game
                        // continues offline instead of being lost.
                        if (!self || !self->playerKicked) {
                            GameSaverUtil::LoadOffline(slot);
                            return;
                        }
                        // A removed player may carry on offline or give the game up, which follows
                        // the same path as refusing to resume.
                        self->playerKicked->Show(
                            "", [slot] { GameSaverUtil::LoadOffline(slot); },
                            [self, prevMenu, slot, kept] {
                                if (self) {
                                    self->DiscardGame(prevMenu, slot, *kept);
                                }
                            });
                    });
            };
            // A player inside a club house leaves it before the saved game starts.
            if (ClubHouseManager* clubHouse = ClubHouseManager::instance()) {
                clubHouse->FoceDisconnectCheck(load);
            } else {
                load();
            }
        },
        [self, prevMenu, slot, kept] {
            if (self) {
                self->DiscardGame(prevMenu, slot, *kept);
            }
        });
}

// Records the local player as kicked from the room of a discarded online game, in the same records
// that are asked before an online save is loaded. Games of other modes are left alone.
void SavedGameChecker::SelfKickIfOnline(const SavedGame& game) {
    if (game.gameInfo.gameMode != GameMode::Online) {
        return;
    }
    const PlayerManager* players = PlayerManager::instance();
    if (players != nullptr) {
        PlayerKickDB::Kick(game.room, players->GetPlayerData().Nick, nullptr);
    }
}

void SavedGameChecker::DiscardGame(const engine::Ref<MenuBase>& prevMenu, const std::string& slot,
                                   const SavedGame& game) {
    engine::Log::Warning(prevMenu ? prevMenu->gameObject().name() : std::string("(no menu)"));
    engine::Log::Warning(slot);
    engine::Log::Warning(std::to_string(game.gameInfo.tournamentFee));
    // A game that does not count is dropped at once without a penalty. One that counts needs a
    // confirmation first, and its slot stays untouched until the player agrees.
    if (!game.gameInfo.valuable) {
        Discard(prevMenu, slot, false);
        SelfKickIfOnline(game);
        return;
    }
    // A tournament fee above zero picks the message for games with a fee; zero picks the ordinary
    // one.
    engine::Ref<MenuMessage> confirm =
        game.gameInfo.tournamentFee > 0 ? discardFeeValuable : discardValuable;
    if (!confirm) {
        engine::Log::Error("SavedGameChecker: no discard confirmation");
        return;
    }
    engine::Ref<SavedGameChecker> self(this);
    confirm->Show(
        "",
        [self, prevMenu, slot, kept = std::make_shared<SavedGame>(game)] {
            if (self) {
                self->Discard(prevMenu, slot, true);
                SelfKickIfOnline(*kept);
            }
        },
        [] {
            if (MenuManager* menus = MenuManager::main()) {
                menus->Back();
            }
        });
}

void SavedGameChecker::Discard(const engine::Ref<MenuBase>& prevMenu, const std::string& slot,
                               bool penalty) {
    // The slot is deleted before OnStartNew fires, so a listener that checks for saves no longer
    // finds this one.
    GameSaverUtil::Delete(slot);
    if (penalty) {
        if (PlayerManager* players = PlayerManager::instance()) {
            players->ApplyHandicapPenalty();
        }
    }
    // If the earlier menu is gone the history stays as it is, and the new game starts all the
    // same.
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && prevMenu) {
        menus->ClearHistoryTo(*prevMenu);
    }
    OnStartNew.Invoke();
}

// Asks about the online save whatever its score type, and also when saving is switched off. It
// returns silently when there is no usable save. Agreeing discards the game, with the usual
// confirmation if it counts, while declining just goes back one menu and keeps the slot.
void SavedGameChecker::CheckOnline() {
    engine::Ref<MenuBase> prevMenu = TopMenu();
    std::unique_ptr<SavedGame> online = GameSaverUtil::GetSavedGame(GameSaverUtil::kOnline);
    if (!online || !pendingOnline) {
        return;
    }
    auto kept = std::make_shared<SavedGame>(*online);
    engine::Ref<SavedGameChecker> self(this);
    pendingOnline->Show(
        "",
        [self, prevMenu, kept] {
            if (self) {
                self->DiscardGame(prevMenu, GameSaverUtil::kOnline, *kept);
            }
        },
        [] {
            if (MenuManager* menus = MenuManager::main()) {
                menus->Back();
            }
        });
}

}  // namespace Tarsel
