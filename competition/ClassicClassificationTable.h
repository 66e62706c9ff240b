#pragma once

#include <functional>
#include <string>
#include <vector>

#include "competition/ClassicClassificationMenu.h"
#include "competition/ClassificationLists.h"
#include "competition/GolfCourseType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/RetryMessage.h"
#include "round/GameCodes.h"

namespace engine {
class RichText;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class ClassicClassificationRow;
struct Response;

// The older ten-row ranking of course rounds: the menu's board ten rows at a time, or for board
// 0 the federation ranking; each row asks its player's stored round for the hole values.
class ClassicClassificationTable : public engine::Component {
public:
    static constexpr int kRows = 10;
    static constexpr float kRowX = -120.0f;
    static constexpr float kFirstRowY = 90.0f;
    static constexpr float kRowHeight = 30.0f;

    engine::Ref<engine::SceneObject> rowTemplate;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::SceneObject> arrowUp;
    engine::Ref<engine::SceneObject> arrowDown;
    engine::Ref<engine::SceneObject> arrowLeft;
    engine::Ref<engine::SceneObject> arrowRight;
    // The hole header texts of one set of nine.
    std::vector<engine::Ref<engine::RichText>> txtHeader;
    engine::Ref<engine::RichText> textPosition;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<ClassicClassificationMenu> classicClassificationMenu;
    engine::Ref<RetryMessage> retryMessage;
    // Scene values.
    std::vector<int> parPerHole;
    int coursePar = 0;
    ScoringMode scoring = ScoringMode::Match;

    std::vector<engine::Ref<ClassicClassificationRow>> rows;
    bool initialized = false;
    int offset = 0;
    int limit = kRows;
    bool loading = false;
    int playerPosition = 0;
    // The set of nine shown.
    bool firstSet = true;

    void OnEnable() override;

    void Initialize();
    void LoadData(int tournamentId, bool front);
    void LoadUlvarData();
    void SetOrder(const std::string& order);
    void Previous();
    void Next();
    void Holes1To9();
    void Holes10To18();
    void FindPlayer();
    void ToggleLoadingIcon(bool state);
    void ResetTable();

private:
    int Board() const;
    void Reload();
    void OnBoard(int tournamentId, bool front, GolfCourseType type, const Response& response,
                 const ClassicClassificationList& list);
    void OnUlvar(const Response& response, const UlvarRankingList& list);
    void OfferRetry(std::function<void()> retry);
    // Rows made, panel refreshed, arrows and place shown.
    void ShowPage(int numPlayers, int place);
};

}  // namespace Tarsel
