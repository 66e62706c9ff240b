/*
 * Lets the player give stars to the others after an online game. Open shows one column per other
 * player and remembers its turn in _rated; Rate sends a single column and locks its button, while
 * RateAndExit sends the remembered columns and leaves for the main menu. A column keeps its own
 * star count and finds the player's user id through the nick in its label, so SetName has to run
 * before SendRating.
 */
#include "social/MenuRating.h"

#include <algorithm>

#include "account/PlayerDB.h"
#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "online/OnlineManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"

namespace Tarsel {

void RatePlayer::OnEnable() {
    for (auto& star : stars) {
        if (star) {
            star->SetColor(fillColor);
        }
    }
}

void RatePlayer::SetName(const std::string& name) {
    if (txtPlayer) {
        txtPlayer->SetText(name);
    }
}

void RatePlayer::OnChangeRating(int star) {
    // Out-of-range input is pulled to the nearest end: 0 counts as 1 and 9 as 5.
    star = std::clamp(star, 1, kStars);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) {
            // Indexes start at 0, so a rating of 3 fills stars 0 to 2 and blackens 3 and 4.
            stars[i]->SetColor(static_cast<int>(i) < star ? fillColor : engine::Color::black());
        }
    }
    _rating = star;
}

void RatePlayer::SendRating() {
    const std::string nick = txtPlayer ? txtPlayer->text() : std::string();
    engine::Log::Info(engine::Format("Rating {0} with {1} stars", nick, _rating));
    PlayerManager* players = PlayerManager::instance();
    OnlineManager* online = OnlineManager::instance();
    // The service knows players by user id: the room's, never the nick a player chose.
    const std::string rated = online != nullptr ? online->GetUserIdByNick(nick) : std::string();
    if (players == nullptr || rated.empty()) {
        engine::Log::Warning("No user id for " + nick + ": the rating is not sent");
    } else {
        PlayerDB::RatePlayer(players->GetPlayerData().Userid, rated, _rating, nullptr);
    }
    // Recolours the stars that count towards the rating, also when no user id was found and
    // nothing was sent.
    for (std::size_t i = 0; i < stars.size() && static_cast<int>(i) < _rating; ++i) {
        if (stars[i]) {
            stars[i]->SetColor(_votedColor);
        }
    }
}

MenuRating::MenuRating() {
    closePrevious = true;
    saveHistory = true;
    restoreOnStartMenu = true;
    enableBack = true;
    enableSettings = true;
    scoreTypeForMusic = ScoreType::None;
}

void MenuRating::Open() {
    MenuBase::Open();
    GolfManager* gm = GolfManager::instance();
    const bool online = gm != nullptr && gm->IsOnline();
    if (rating) {
        rating->SetActive(online);
    }
    // Emptied before the early returns, so an offline opening leaves no turns of an earlier game
    // for RateAndExit.
    _rated.clear();
    if (!online) {
        return;
    }
    const GameInfo* game = gm->GetGameInfo();
    TurnManager* turns = TurnManager::instance();
    PlayerManager* players = PlayerManager::instance();
    if (game == nullptr || turns == nullptr || players == nullptr) {
        return;
    }
    const std::string me = players->GetPlayerData().Nick;
    for (int turn = 0; turn < game->numPlayers && turn < static_cast<int>(columns.size()); ++turn) {
        const std::string nick = turns->GetPlayerNickByTurn(turn);
        // The turn is also the column index, so skipping the local player leaves a gap instead of
        // shifting the others: as turn 1 of 3 he sees columns 0 and 2.
        if (nick == me || !columns[turn]) {
            continue;
        }
        columns[turn]->gameObject().SetActive(true);
        columns[turn]->SetName(nick);
        _rated.push_back(turn);
    }
}

void MenuRating::Rate(int player) {
    if (player < 0 || player >= static_cast<int>(columns.size()) || !columns[player]) {
        return;
    }
    columns[player]->SendRating();
    // Locks the button against a second press until ResetButtons; there may be fewer buttons than
    // columns.
    if (player < static_cast<int>(buttons.size()) && buttons[player]) {
        buttons[player]->SetInteractable(false);
    }
}

void MenuRating::RateAndExit() {
    // Every other player again, rated already or not: the service keeps the last rating.
    for (int turn : _rated) {
        // Open stored these turns after checking them against the size of columns.
        if (columns[turn]) {
            columns[turn]->SendRating();
        }
    }
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoMainMenu();
    }
}

// Hides all columns, so the next Open starts from none and shows just the players of its own game.
void MenuRating::Close() {
    MenuBase::Close();
    for (auto& column : columns) {
        if (column) {
            column->gameObject().SetActive(false);
        }
    }
}

void MenuRating::ResetButtons() {
    for (auto& button : buttons) {
        if (button) {
            button->SetInteractable(true);
        }
    }
}

}  // namespace Tarsel
