/*
 * Fills the main menu's labels and club selector from the player record, the online counts and the
 * saved preference. Start shows the nickname if a valid record exists; the counts and the selector
 * wait for their own update calls. A missing label, selector or record makes the update concerned
 * do nothing.
 */
#include "platform/MainMenu.h"

#include <array>
#include <string_view>

#include "account/PlayerManager.h"
#include "core/LocalizationManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Format.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {

constexpr std::array<std::string_view, 6> kClubSets = {"Basic",   "Veltro", "Quorvel",
                                                       "Skellan", "Orvind", "Marlock"};

bool HasRecord() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr && players->GetPlayerData().IsValid();
}

void ShowCount(const engine::Ref<engine::RichText>& label, std::string_view text, int count) {
    if (!label) {
        return;
    }
    // A label with its own translation component gets the untranslated text and the count;
    // otherwise the text is translated first, as the lookup needs it with {0} still in place.
    if (auto* translation = label->GetComponent<SetTextLocalizationComponent>()) {
        translation->UpdateText(text, count);
    } else {
        label->SetText(engine::Format(LocalizationManager::TranslateText(text), count));
    }
}

}  // namespace

void MainMenu::Start() {
    if (HasRecord()) {
        SetNick(PlayerManager::instance()->GetPlayerData().Nick);
    }
}

void MainMenu::SetNick(const std::string& nick) {
    if (txtPlayerNick) {
        txtPlayerNick->SetText(nick);
    }
}

void MainMenu::UpdateOnline(int players, int friends) {
    ShowCount(txtPlayersOnline, "Players online {0}", players);
    ShowCount(txtFriendsOnline, "Friends online {0}", friends);
}

void MainMenu::UpdateClubSet() {
    if (!HasRecord() || !clubSetSelector) {
        return;
    }
    const std::string set = world().prefs().GetString("PreferredClubSet", "Basic");
    // The position in kClubSets is passed on as the selector's index, so both must keep the same
    // order: the second name selects 1. An unknown name leaves the selection as it was.
    for (std::size_t i = 0; i < kClubSets.size(); ++i) {
        if (kClubSets[i] == set) {
            clubSetSelector->Select(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace Tarsel
