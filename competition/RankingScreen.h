#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class RichText;
}

namespace Tarsel {

class MenuBase;

// What the tournament ranking screens share.
namespace RankingScreen {

inline constexpr int kTradeShowBoard = 2;
inline constexpr const char* kDevicePreference = "DeviceName";
inline constexpr const char* kNoDevice = "None";
inline constexpr const char* kRegisterMessage = "YOU NEED TO REGISTER TO ACCESS THE CLASSIFICATION";

bool TradeShowEdition();
// Straight from a tournament game at the trade show: no way back from the ranking, and the kiosk
// device's player logged out.
void LockForTradeShow(MenuBase& menu, bool tournamentPlayed);
bool PlayerRegistered();
// Opens the "register" screen in place of a ranking.
void ShowRegisterMessage(const engine::Ref<MenuBase>& accountRequired,
                         const engine::Ref<engine::RichText>& text);
// Moves a title to the horizontal anchored position x, keeping its height.
void MoveTitle(const engine::Ref<engine::RichText>& title, float x);
void SetText(const engine::Ref<engine::RichText>& label, const std::string& text);
// A place on a board; "-" when the player is not on it.
std::string PlaceText(int place);

}  // namespace RankingScreen

}  // namespace Tarsel
