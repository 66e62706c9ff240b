#pragma once

#include <string>
#include <string_view>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "core/LocalizationManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Format.h"
#include "engine/ui/RichText.h"

namespace Tarsel::ConfigText {

// Shows the translation of `key` formatted with `args`: through the label's translation
// component when it has one, so a language change re-translates it.
template <class... Args>
void ShowTranslated(engine::RichText* text, std::string_view key, const Args&... args) {
    if (text == nullptr) {
        return;
    }
    if (auto* translation = text->GetComponent<SetTextLocalizationComponent>()) {
        translation->UpdateText(key, args...);
        return;
    }
    if constexpr (sizeof...(Args) == 0) {
        text->SetText(LocalizationManager::TranslateText(key));
    } else {
        text->SetText(engine::Format(LocalizationManager::TranslateText(key), args...));
    }
}

// The logged-in player's nick (the placeholder before a login).
inline std::string PlayerNick() {
    const PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Nick
                              : std::string(PlayerData::kUnregistered);
}

}  // namespace Tarsel::ConfigText
