/*
 * Shows the current player's shots as a strip of tabs, with a bonus box in full target games and a
 * single tab on the driving range. ScoreCurrent chooses between practice, which shows one tab with
 * the best shot, and competition, which lays out a tab per event and keeps the current one up to
 * date. Its Initialize sets the layout and then calls UpdatePanel, which afterwards refreshes
 * values without moving tabs. The tabs keep their own enabled state, because switching it shifts
 * their texts by a relative amount.
 */
#include "displays/ScoreCurrentZELK.h"

#include <algorithm>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicZELK.h"
#include "shot/ClubType.h"

namespace Tarsel {

namespace {

constexpr int kEvents = 4;

ScoreLogicZELK* TargetScore() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? dynamic_cast<ScoreLogicZELK*>(gm->GetScoreLogic()) : nullptr;
}

void Tint(const engine::Ref<engine::RichText>& text, const engine::Color& color) {
    if (text) {
        text->SetColor(color);
    }
}

}  // namespace

void ScoreShotSmall::Start() {
    GolfLoader* loader = GolfLoader::instance();
    // In this game version a tab starts with the disabled look; otherwise, or without a loader, it
    // keeps the look it has.
    if (loader != nullptr && loader->version == GameVersion::DravelShow) {
        SetDisabled();
    }
}

void ScoreShotSmall::SetEnabled(bool enable) {
    enable ? SetEnabled() : SetDisabled();
}

void ScoreShotSmall::SetEnabled() {
    // The guard is needed because Look moves the text anchor relative to where it is. Enabling an
    // enabled tab again would raise its texts by another 13.2.
    if (!isEnabled) {
        Look(backgroundEnabled, colorEnabled, 1.0f, true);
        isEnabled = true;
    }
}

void ScoreShotSmall::SetDisabled() {
    if (isEnabled) {
        Look(backgroundDisabled, colorDisabled, -1.0f, false);
        isEnabled = false;
    }
}

// Applies one of the two looks. A shift of 1 adds enablePosition and -1 subtracts it, so with the
// default offset an anchor at y 0 goes to -13.2 when disabled and back to 0 when enabled. Callers
// must therefore alternate the two, which isEnabled ensures.
void ScoreShotSmall::Look(const std::shared_ptr<engine::Texture>& background,
                          const engine::Color& color, float shift, bool showShots) {
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        image->SetSprite(background);
    }
    SetTextColor(color);
    if (textAnchor) {
        textAnchor->SetLocalPosition(textAnchor->localPosition() + enablePosition * shift);
    }
    if (textShots) {
        textShots->gameObject().SetActive(showShots);
    }
}

void ScoreShotSmall::SetTextColor(const engine::Color& color) {
    for (const auto* text : {&textPoints, &textShots, &textHoles, &textAttempts, &textDistance}) {
        Tint(*text, color);
    }
}

void ScoreZelk::UpdatePanel() {
    ScoreLogicZELK* score = TargetScore();
    if (score == nullptr) {
        return;
    }
    const ScoreDataZELK* record = score->GetCurrentPlayerScore();
    for (int i = 0; i < static_cast<int>(zelkIcons.size()); ++i) {
        if (zelkIcons[static_cast<std::size_t>(i)]) {
            // Icons beyond the four events are switched off, as are all of them when there is no
            // current record; the index test also guards the read of bestShots.
            zelkIcons[static_cast<std::size_t>(i)]->SetActive(
                record != nullptr && i < kEvents &&
                record->bestShots[static_cast<std::size_t>(i)].achievement);
        }
    }
    if (textZelks) {
        // Padded to three digits, so 7 is written as "007".
        textZelks->SetText(engine::Format("{0:D3}", score->GetCurrentZelks()));
    }
}

ScoreShotSmall* ScoreCurrent::Tab(int club) const {
    return club >= 0 && club < static_cast<int>(shots.size())
               ? shots[static_cast<std::size_t>(club)].get()
               : nullptr;
}

void ScoreCurrent::SetShotPosition(ScoreShotSmall& shot, float x) {
    SetZelkPosition(shot.transform(), x);
}

void ScoreCurrent::SetZelkPosition(engine::Transform& transform, float x) {
    engine::Vector3 position = transform.localPosition();
    position.x = x;
    transform.SetLocalPosition(position);
}

void ScoreCurrent::Initialize() {
    GolfManager* gm = GolfManager::instance();
    // The practice and competition methods use the manager and the score logic without testing
    // them, so this check has to pass first. UpdatePanel repeats it because it can be called on
    // its own.
    if (gm == nullptr || TargetScore() == nullptr) {
        return;
    }
    gm->IsPractice() ? InitializePractice() : InitializeCompetition();
    // Fills in the live shot, attempt and hole counts, which the competition setup has just
    // written as 0.
    UpdatePanel();
}

void ScoreCurrent::UpdatePanel() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || TargetScore() == nullptr) {
        return;
    }
    gm->IsPractice() ? UpdatePractice() : UpdateCompetition();
}

// Leaves a single tab visible, that of the club being practised. With the bonus box hidden, the
// tab can take the rightmost place.
void ScoreCurrent::InitializePractice() {
    for (const auto& tab : shots) {
        if (tab) {
            tab->gameObject().SetActive(false);
        }
    }
    GolfManager* gm = GolfManager::instance();
    if (ScoreShotSmall* tab = Tab(static_cast<int>(gm->clubType))) {
        tab->gameObject().SetActive(true);
        tab->SetEnabled(true);
        SetShotPosition(*tab, kRightmost);
    }
    if (zelk) {
        zelk->gameObject().SetActive(false);
    }
}

void ScoreCurrent::UpdatePractice() {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicZELK* score = TargetScore();
    const int club = static_cast<int>(gm->clubType);
    ScoreShotSmall* tab = Tab(club);
    const ScoreDataZELK* record = score->GetCurrentPlayerScore();
    // Tab has already ruled out a negative club, so only the upper bound is left to test before
    // bestShots is indexed.
    if (tab == nullptr || record == nullptr || club >= kEvents) {
        return;
    }
    // Practice shows the best shot so far, while competition shows the current one.
    const ShotInfo& best = record->bestShots[static_cast<std::size_t>(club)];
    tab->SetValues(best, score->GetShotNum(), score->GetAttemptNum(), score->GetHoles(), -1,
                   DistanceFormat::_default, DistanceFormat::_default);
    engine::Log::Info("Clubtype: " + engine::EnumName(gm->clubType));
    engine::Log::Info("shot: " + tab->gameObject().name());
    std::string points;
    for (const ShotInfo& shot : record->bestShots) {
        points += (points.empty() ? "" : ", ") + std::to_string(shot.points);
    }
    engine::Log::Info("best: [" + points + "]");
}

void ScoreCurrent::InitializeCompetition() {
    ScoreLogicZELK* score = TargetScore();
    const ScoreDataZELK* record = score->GetCurrentPlayerScore();
    // Fills the tabs of all four events, including those already played, because later updates
    // write just the current club's tab.
    for (int i = 0; i < kEvents; ++i) {
        if (ScoreShotSmall* tab = Tab(i); tab != nullptr && record != nullptr) {
            tab->SetValues(record->currentShots[static_cast<std::size_t>(i)], 0, 0, 0, -1,
                           DistanceFormat::_default, DistanceFormat::_default);
        }
    }
    UpdateScoreTabs();
}

void ScoreCurrent::UpdateCompetition() {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicZELK* score = TargetScore();
    const int club = static_cast<int>(gm->clubType);
    const ScoreDataZELK* record = score->GetCurrentPlayerScore();
    if (ScoreShotSmall* tab = Tab(club); tab != nullptr && record != nullptr && club < kEvents) {
        tab->SetValues(record->currentShots[static_cast<std::size_t>(club)], score->GetShotNum(),
                       score->GetAttemptNum(), score->GetHoles(), -1, DistanceFormat::_default,
                       DistanceFormat::_default);
    }
    // Refreshed even when the current club has no tab, since the bonus covers more than one event.
    if (zelk) {
        zelk->UpdatePanel();
    }
}

void ScoreCurrent::UpdateScoreTabs() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (game == nullptr) {
        return;
    }
    // Works on a copy because the list is reversed below, and the game's own event order must not
    // change.
    std::vector<ClubType> events = game->clubTypes;
    for (const auto& tab : shots) {
        if (tab) {
            tab->gameObject().SetActive(false);
        }
    }
    for (ClubType club : events) {
        if (ScoreShotSmall* tab = Tab(static_cast<int>(club))) {
            tab->gameObject().SetActive(true);
            // Every event tab is disabled first, so that after a change of club the earlier one
            // does not stay highlighted.
            tab->SetDisabled();
        }
    }
    // Tabs are placed from right to left, so reversing the list puts the game's last event
    // rightmost.
    std::reverse(events.begin(), events.end());
    if (ScoreShotSmall* tab = Tab(static_cast<int>(gm->clubType))) {
        tab->SetEnabled();
    }
    // In a full target game the bonus box takes 460 and the tabs follow at 408, 356, 304 and 252.
    // Without the box the first tab itself stands at 460.
    float x = kRightmost;
    if (gm->IsZELK()) {
        if (zelk) {
            zelk->gameObject().SetActive(true);
            SetZelkPosition(zelk->transform(), kRightmost);
        }
        x -= kTabSpacing;
    } else if (zelk) {
        zelk->gameObject().SetActive(false);
    }
    for (ClubType club : events) {
        ScoreShotSmall* tab = Tab(static_cast<int>(club));
        // An event without a tab uses up no space: x stays put and the next tab closes the gap.
        if (tab == nullptr) {
            continue;
        }
        if (gm->IsZELK()) {
            engine::Log::Warning(
                engine::Format("Setting {0} to position {1}", engine::EnumName(club), x));
        }
        SetShotPosition(*tab, x);
        x -= kTabSpacing;
    }
}

void ScoreCurrentDR::Initialize() {
    UpdatePanel();
}

void ScoreCurrentDR::UpdatePanel() {
    GolfManager* gm = GolfManager::instance();
    auto* score = gm != nullptr ? dynamic_cast<ScoreLogicDR*>(gm->GetScoreLogic()) : nullptr;
    const ScoreDataDR* record = score != nullptr ? score->GetCurrentPlayerScore() : nullptr;
    // A non-null record also proves that score is set, so it can be used below without a further
    // test.
    if (!shot || record == nullptr) {
        return;
    }
    // The range passes 0 where the target tabs pass their attempts and holes.
    shot->SetValues(record->bestShot, score->GetShotNum(), 0, 0, -1, DistanceFormat::_default,
                    DistanceFormat::_default);
}

}  // namespace Tarsel
