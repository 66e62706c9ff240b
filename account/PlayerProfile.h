#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

struct RecordsData;
struct Response;

// A player's profile: nick, handicap, federation ranking position, competitions won and ten
// record counts. A loading icon stays until the records, the position and the competitions
// have all arrived.
class PlayerProfile : public MenuBase {
public:
    static constexpr std::size_t kRecords = 10;

    engine::Ref<engine::RichText> txtPlayerName;
    // May be absent.
    engine::Ref<engine::RichText> txtHandicap;
    engine::Ref<engine::RichText> txtUlvarPosition;
    engine::Ref<engine::RichText> txtTournamentsWon;
    std::array<engine::Ref<engine::RichText>, kRecords> txtRecords;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<engine::SceneObject> btnAchievements;
    bool _loading = false;
    bool _statsLoaded = false;
    bool _ulvarLoaded = false;
    bool _tournamentsLoaded = false;

    void OpenLocalPlayerProfile();
    // `player` is a user id. The achievements are offered only on the local player's profile.
    void OpenPlayerProfile(const std::string& player);
    // The records reply: fills the screen, waits for the two counts and opens the screen.
    void LoadPlayerData(const RecordsData& records);
    void GetUlvarPosition(const std::string& userid);
    void GetTournamentsWon(const std::string& userid);
    // The replies of the position and competitions requests for `userid`. Replies carry no
    // player, so one for a profile opened before the one shown now is dropped.
    void OnRecords(const std::string& player, const Response& response, const RecordsData& records);
    void OnUlvarPosition(const std::string& userid, const Response& response, int position);
    void OnTournamentsWon(const std::string& userid, const Response& response, int won);
    void SetRecords(const RecordsData& records);
    void CheckLoaded();
    void ClosePreviousMenuAndOpen();

    // The user id of the profile being shown or loaded.
    const std::string& player() const { return player_; }

private:
    std::string player_;
};

}  // namespace Tarsel
