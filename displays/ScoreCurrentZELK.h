#pragma once

#include <memory>
#include <vector>

#include "displays/ScoreShot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "platform/PanelBase.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// One club event's tab of the target-shot strip; a disabled tab is greyed, its texts lowered
// and its shots hidden.
class ScoreShotSmall : public ScoreShot {
public:
    std::shared_ptr<engine::Texture> backgroundEnabled;
    std::shared_ptr<engine::Texture> backgroundDisabled;
    engine::Color colorEnabled = engine::Color::white();
    engine::Color colorDisabled{0.82f, 0.82f, 0.82f, 1.0f};
    engine::Ref<engine::Transform> textAnchor;
    bool isEnabled = true;
    engine::Vector3 enablePosition{0.0f, 13.2f, 0.0f};

    void Start() override;
    void SetEnabled(bool enable);
    void SetEnabled();
    void SetDisabled();
    void SetTextColor(const engine::Color& color);

private:
    void Look(const std::shared_ptr<engine::Texture>& background, const engine::Color& color,
              float shift, bool showShots);
};

// The bonus box: an icon per event whose best shot earned an achievement, and the bonus points.
class ScoreZelk : public engine::Component {
public:
    engine::Ref<engine::RichText> textZelks;
    std::vector<engine::Ref<engine::SceneObject>> zelkIcons;

    void UpdatePanel();
};

// The target-shot tab strip: a tab per club event, the last event of the game rightmost next to
// the bonus box.
class ScoreCurrent : public PanelBase {
public:
    static constexpr float kRightmost = 460.0f;
    static constexpr float kTabSpacing = 52.0f;

    // By ClubType, Wood to Putt.
    std::vector<engine::Ref<ScoreShotSmall>> shots;
    engine::Ref<ScoreZelk> zelk;

    void Initialize() override;
    void UpdatePanel() override;
    void InitializePractice();
    void InitializeCompetition();
    void UpdatePractice();
    void UpdateCompetition();
    void UpdateScoreTabs();
    static void SetShotPosition(ScoreShotSmall& shot, float x);
    static void SetZelkPosition(engine::Transform& transform, float x);

private:
    ScoreShotSmall* Tab(int club) const;
};

// The driving range's single tab: the current player's best shot and the shot count.
class ScoreCurrentDR : public PanelBase {
public:
    engine::Ref<ScoreShotSmall> shot;

    void Initialize() override;
    void UpdatePanel() override;
};

}  // namespace Tarsel
