#pragma once

#include <memory>
#include <string>
#include <vector>

#include "competition/TournamentData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

struct FilterData;

// The carousel of one tournament list: the services' filtered list, three tournaments in view,
// scrolled a tournament at a time by two arrows.
class TournamentTable : public engine::Component {
public:
    static constexpr float distance = 270.0f;
    static constexpr int kInView = 3;
    static constexpr float kScrollSeconds = 0.5f;

    engine::Ref<engine::Button> leftArrow;
    engine::Ref<engine::Button> rightArrow;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<engine::SceneObject> background;
    engine::Ref<engine::RichText> message;
    // The menu that owns the entry the panels call (a TournamentMenu).
    engine::Ref<MenuBase> menu;
    // The panel templates: shot-kind tournaments, course play, phases of open tournaments.
    engine::Ref<engine::SceneObject> panelTemplate;
    engine::Ref<engine::SceneObject> holePanelTemplate;
    engine::Ref<engine::SceneObject> specialPanelTemplate;
    float y = 0.0f;
    // The panels of the list shown, in the carousel's order.
    std::vector<engine::Ref<engine::SceneObject>> panels;

    TournamentType currentList = TournamentType::GolfCourseFast;
    TournamentType previousList = TournamentType::GolfCourseFast;
    // The list as the services sent it, less the tournaments the level filter hides.
    std::vector<TournamentData> rows;
    float initialPosX = 0.0f;
    float contentWidth = 0.0f;
    float scrollPercent = 0.0f;
    // 0 shows the first tournaments, 1 the last.
    float scrollValue = 0.0f;
    float savedScrollValue = -1.0f;
    int panelsLeft = 0;
    int panelsRight = 0;
    bool saveState = false;
    int ParentTournamentId = 0;
    // The level filter's value and the player's handicap, for the tournaments it hides.
    std::string levelFilter = "level";
    std::string statusFilter;

    void LoadFilteredTournamentsList(const FilterData& fd);
    // Lays out a list as the services answered it.
    void ShowList(const std::vector<TournamentData>& list, float playerHandicap);
    void InitializeScroll(int n, int closed);
    // Destroys the panels.
    void RestartList();
    void SaveScroll() { savedScrollValue = scrollValue; }
    void Previous();
    void Next();
    bool Scrolling() const { return tween_ && tween_->IsActive(); }

    void Update() override;

private:
    void ShowError(const std::string& text);
    void CreatePanel(const TournamentData& data, float x);
    void ScrollTo(float to, std::function<void()> onComplete);
    static void Show(const engine::Ref<engine::Button>& arrow, bool shown);
    static bool Shown(const engine::Ref<engine::Button>& arrow);

    std::shared_ptr<engine::anim::Tween> tween_;
};

}  // namespace Tarsel
