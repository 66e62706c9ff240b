#pragma once

#include <string>
#include <vector>

#include "competition/ClassificationLists.h"
#include "competition/ClassificationMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/RetryMessage.h"

namespace engine {
class RichText;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

struct TournamentData;

class ClassificationRow;
struct Response;

// A fixed ranking table of ten rows, made once from a row template under `content` (the table's
// own object when none is set). The final screens of the shot games fill its rows themselves;
// inside a ranking menu it pages through the menu's board ten rows at a time.
class ClassificationTable : public engine::Component {
public:
    static constexpr int kRows = 10;
    static constexpr float kRowX = -30.0f;
    static constexpr float kFirstRowY = 74.0f;
    static constexpr float kRowHeight = 37.26f;

    engine::Ref<engine::SceneObject> rowTemplate;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::SceneObject> arrowUp;
    engine::Ref<engine::SceneObject> arrowDown;
    engine::Ref<engine::RichText> textPosition;
    engine::Ref<engine::SceneObject> loadingIcon;
    // The menu whose board the table shows; none on the final screens.
    engine::Ref<ClassificationMenu> classificationMenu;
    // Offers a retry after a failed load.
    engine::Ref<RetryMessage> retryMessage;
    engine::Ref<engine::SceneObject> titleWood;
    engine::Ref<engine::SceneObject> titleIron;
    engine::Ref<engine::SceneObject> titlePitch;
    engine::Ref<engine::SceneObject> titlePutt;
    engine::Ref<engine::SceneObject> titleZelk;

    std::vector<engine::Ref<ClassificationRow>> rows;
    bool initialized = false;
    std::string order = "total";
    int offset = 0;
    int limit = kRows;
    bool loading = false;
    int playerPosition = 0;

    // A menu's table shows its board when it is enabled.
    void OnEnable() override;

    // Creates the rows on the first call; later calls keep them.
    void Initialize();
    // From the first row of the menu's board.
    void UpdateTable();
    void LoadData(int tournamentId);
    void SetOrder(const std::string& newOrder);
    void Prevous();
    void Next();
    void FindPlayer();
    const std::vector<engine::Ref<ClassificationRow>>& GetRows() const { return rows; }
    void ResetTable();

private:
    int Board() const;
    void OnLoaded(int tournamentId, const Response& response, const ClassificationList& list);
    void OfferRetry(int tournamentId);
    // The reply's rows, blanked for a distance board; without a record they stay points rows.
    void FillRows(int tournamentId, const ClassificationList& list,
                  const TournamentData* tournament);
    void ShowLoading(bool show);
};

}  // namespace Tarsel
