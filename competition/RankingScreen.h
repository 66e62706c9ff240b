#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class RichText;
}

namespace Tarsel {

class MenuBase;
class MenuMessage;
class TournamentMenu;
class TournamentRewardsTable;
struct Response;
struct TournamentData;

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
// A tournament's dates as "start - end", each in the general date and time format of the current
// culture; a date the services sent unreadable shows empty (and is logged).
std::string DatesText(const std::string& startDate, const std::string& endDate);
// A reply that carries a tournament: the services answer an unknown id with an empty record,
// which must not fill a ranking's head.
bool HasTournament(const Response& response, const TournamentData& data);
// A course-round ranking whose tournament record cannot be read: the maintenance message.
void ShowMaintenance(const engine::Ref<MenuMessage>& messageScreen, const Response& response);
// Coming to a ranking frees the tournament list that a tournament game left blocking.
void ReleaseTournamentMenu(const engine::Ref<TournamentMenu>& tournamentMenu);
// The info button of a ranking: its one action puts the tournament list behind and opens the
// tournament's reward scale; shown only for a tournament with rewards.
void BindRewardsButton(const engine::Ref<engine::SceneObject>& btnInfo,
                       const engine::Ref<TournamentMenu>& tournamentMenu,
                       const engine::Ref<TournamentRewardsTable>& rewardsTable,
                       const TournamentData& data);
// A place on a board; "-" when the player is not on it.
std::string PlaceText(int place);

// Places a copy of the row template, active, at local (x, y) under `parent`, unrotated and at
// unit scale.
engine::SceneObject& PlaceRow(engine::SceneObject& rowTemplate, engine::Transform& parent, float x,
                              float y);

// The ten rows of a fixed table, row i at y = firstY - i * height: false (and no rows) when the
// template carries no Row.
template <class Row>
bool MakeRows(const char* table, const engine::Ref<engine::SceneObject>& rowTemplate,
              engine::Transform& parent, int count, float x, float firstY, float height,
              std::vector<engine::Ref<Row>>& rows) {
    if (!rowTemplate) {
        engine::Log::Error(std::string(table) + ": no row template to build the rows");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& copy =
            PlaceRow(*rowTemplate, parent, x, firstY - height * static_cast<float>(i));
        Row* row = copy.GetComponent<Row>();
        if (row == nullptr) {
            engine::Log::Error(std::string(table) + ": the row template has no ranking row");
            engine::Destroy(copy);
            rows.clear();
            return false;
        }
        rows.emplace_back(row);
    }
    return true;
}

}  // namespace RankingScreen

}  // namespace Tarsel
