/*
 * Loads one tournament list from the services and turns it into a row of panels that two arrows
 * scroll one step at a time. LoadFilteredTournamentsList clears the old panels and asks for the
 * list; the answer goes to ShowList, or to ShowError when it fails or is empty. ShowList leaves
 * out tournaments that don't fit the player's handicap, builds the panels and lets
 * InitializeScroll choose the opening place. Previous and Next then move scrollValue through a
 * tween that advances only in Update, and keep panelsLeft and panelsRight in step with it.
 */
#include "competition/TournamentTable.h"

#include <algorithm>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/FilterData.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentDates.h"
#include "competition/TournamentHolePanel.h"
#include "competition/TournamentPanel.h"
#include "competition/TournamentSpecialPanel.h"
#include "core/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

void TournamentTable::Show(const engine::Ref<engine::Button>& arrow, bool shown) {
    if (arrow) {
        arrow->gameObject().SetActive(shown);
    }
}

bool TournamentTable::Shown(const engine::Ref<engine::Button>& arrow) {
    return arrow && arrow->gameObject().activeSelf();
}

// Drops rows and panels together, because the two lists run in parallel: rows[i] is the data
// behind panels[i]. A reference that is already empty is skipped.
void TournamentTable::RestartList() {
    rows.clear();
    for (const engine::Ref<engine::SceneObject>& panel : panels) {
        if (panel) {
            engine::Destroy(*panel);
        }
    }
    panels.clear();
}

void TournamentTable::CreatePanel(const TournamentData& data, float x) {
    // The score type is tested first, so currentList matters only for "Classic" tournaments: in
    // the GolfCourseOpen list they get the special panel, in other lists the hole panel.
    const engine::Ref<engine::SceneObject>& source =
        data.scoreType != "Classic"
            ? panelTemplate
            : (currentList == TournamentType::GolfCourseOpen ? specialPanelTemplate
                                                             : holePanelTemplate);
    if (!source) {
        return;
    }
    engine::SceneObject& panel = engine::Instantiate(*source, transform());
    panel.SetActive(false);
    panel.SetName(source->name() + std::to_string(data.id));
    panel.transform().SetLocalPosition(engine::Vector3(x, y, 0.0f));
    panel.transform().SetLocalRotation(engine::Quaternion::identity());
    panel.transform().SetLocalScale(engine::Vector3::one());
    panels.emplace_back(&panel);
    // The template decides which component is present, and the first one found takes the data.
    if (auto* shots = panel.GetComponent<TournamentPanel>()) {
        shots->SetData(data);
    } else if (auto* open = panel.GetComponent<TournamentSpecialPanel>()) {
        open->SetData(data);
    } else if (auto* course = panel.GetComponent<TournamentHolePanel>()) {
        course->SetData(data);
    }
}

void TournamentTable::LoadFilteredTournamentsList(const FilterData& fd) {
    // A saved scroll place belongs to the list it was saved in, so changing lists resets it to -1,
    // the mark for "nothing saved". Reloading the same list keeps it.
    if (currentList != previousList) {
        savedScrollValue = -1.0f;
    }
    previousList = currentList;
    RestartList();
    if (loadingIcon) {
        loadingIcon->SetActive(true);
    }
    if (background) {
        background->SetActive(true);
    }
    if (message) {
        message->gameObject().SetActive(false);
    }
    // The answer may come after the table is gone, so the callback holds a reference and tests it
    // before touching anything.
    engine::Ref<TournamentTable> self(this);
    TournamentDB::FilterTournaments(
        fd, currentList, [self, fd](const Response& response, const TournamentDataList& list) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                // No list to show: the player may go back and open it again.
                self->ShowError("The tournaments could not be loaded");
                return;
            }
            if (list.rows.empty()) {
                self->ShowError("No tournaments available with the selected filters");
                return;
            }
            // Without a PlayerManager the level filter works with the initial handicap.
            PlayerManager* players = PlayerManager::instance();
            self->ShowList(list.rows, players != nullptr ? players->GetPlayerData().Handicap
                                                         : PlayerData::kInitialHandicap);
        });
}

void TournamentTable::ShowList(const std::vector<TournamentData>& list, float playerHandicap) {
    RestartList();
    const int total = static_cast<int>(list.size());
    int hidden = 0;
    int closed = 0;
    for (const TournamentData& data : list) {
        // Counts the tournaments that are over, so that the carousel can open just past them. With
        // the "inactive" filter none are counted and the list opens at its start.
        if (statusFilter != "inactive" &&
            (data.isClosed || TournamentDates::Status(data) == TournamentTime::Ended)) {
            ++closed;
        }
        if (levelFilter == "level") {
            // A handicapSup of 0 means there is no range, and handicap is then the highest one
            // admitted: with 10, a player at 12.5 doesn't see the tournament and a player at 10
            // does.
            if (data.handicapSup == 0 && static_cast<float>(data.handicap) < playerHandicap) {
                engine::Log::Info(engine::FormatInvariant("Hide tournament {0} with handicap {1}",
                                                          data.name, data.handicap));
                ++hidden;
                continue;
            }
            // Otherwise handicap and handicapSup are the two ends of a range, both included: for 5
            // to 18, players at 5 and at 18 see the tournament, one at 18.5 does not.
            if (data.handicapSup != 0 && (playerHandicap < static_cast<float>(data.handicap) ||
                                          playerHandicap > static_cast<float>(data.handicapSup))) {
                engine::Log::Info(
                    engine::FormatInvariant("Hide tournament {0} with handicap between {1} and {2}",
                                            data.name, data.handicap, data.handicapSup));
                ++hidden;
                continue;
            }
        }
        // The hidden tournaments leave no gap: the panels shown stand side by side.
        CreatePanel(data, initialPosX + distance * static_cast<float>(rows.size()));
        rows.push_back(data);
    }
    // Only the tournaments shown take up width: 10 received and 3 hidden give 7 * 270 = 1890, plus
    // initialPosX.
    contentWidth = distance * static_cast<float>(total - hidden) + initialPosX;
    // A saved place is put back as it was. InitializeScroll is skipped then, so the arrows, the
    // step and the two counts are not worked out anew.
    if (savedScrollValue != -1.0f) {
        scrollValue = savedScrollValue;
    } else {
        InitializeScroll(total - hidden, closed);
    }
    if (loadingIcon) {
        loadingIcon->SetActive(false);
    }
    if (background) {
        background->SetActive(false);
    }
}

// Works out the step, the counts on either side and the opening place for n shown tournaments, the
// first `closed` of which are taken as over. With n = 10 and closed = 4 the step is 1/7, 4
// tournaments lie to the left, 10 - 4 - 3 = 3 to the right, and scrollValue starts at 4/7.
void TournamentTable::InitializeScroll(int n, int closed) {
    Show(leftArrow, false);
    Show(rightArrow, false);
    scrollValue = 0.0f;
    // scrollValue runs from 0 to 1 over n - kInView steps. The test also keeps the division away
    // from zero when everything fits in view.
    scrollPercent = n > kInView ? 1.0f / static_cast<float>(n - kInView) : 0.0f;
    // When all are over, the counts are those of closed = n - 1, so the list opens at its end: for
    // n = 5 the step is 1/2, and 4 steps are capped at 1.
    if (closed >= n) {
        panelsRight = -2;
        panelsLeft = n - 1;
    } else {
        panelsRight = n - closed - kInView;
        panelsLeft = closed;
    }
    // Everything fits in view: both arrows stay hidden and scrollValue stays 0.
    if (n <= kInView) {
        return;
    }
    Show(rightArrow, panelsRight > 0);
    Show(leftArrow, panelsLeft > 0);
    if (panelsLeft == 0) {
        scrollValue = 0.0f;
    } else {
        // With nothing left on the right the value is set to exactly 1 instead of a sum of rounded
        // steps.
        scrollValue = panelsRight != 0
                          ? std::min(scrollPercent * static_cast<float>(panelsLeft), 1.0f)
                          : 1.0f;
    }
}

// Starts a tween from the present scrollValue to `to`. The start is captured once, since
// scrollValue itself changes on every advance; share is the eased part of the way covered.
void TournamentTable::ScrollTo(float to, std::function<void()> onComplete) {
    const float from = scrollValue;
    engine::Ref<TournamentTable> self(this);
    tween_ = std::make_shared<engine::anim::Tween>(
        kScrollSeconds, engine::anim::Ease::InOutSine, [self, from, to](float share) {
            if (self) {
                self->scrollValue = from + (to - from) * share;
            }
        });
    tween_->OnComplete(std::move(onComplete));
}

// Goes one tournament back. The counts change at once, while the arrows are brought up to date
// only when the tween completes, so the completion reads the new counts. From 4/7 with 4 on the
// left, it scrolls to 3/7 and leaves 3.
void TournamentTable::Previous() {
    if (leftArrow) {
        // The arrow takes no further clicks until the scroll has ended, so one click is one step.
        leftArrow->SetInteractable(false);
    }
    ++panelsRight;
    --panelsLeft;
    const float to = scrollValue - scrollPercent;
    engine::Ref<TournamentTable> self(this);
    ScrollTo(to > 0.0f ? to : 0.0f, [self] {
        if (!self) {
            return;
        }
        if (self->leftArrow) {
            self->leftArrow->SetInteractable(true);
        }
        // At the left end the arrow goes away and the value is set to exactly 0, which removes any
        // rounding left by the steps.
        if (self->panelsLeft == 0) {
            Show(self->leftArrow, false);
            self->scrollValue = 0.0f;
            if (!Shown(self->rightArrow)) {
                Show(self->rightArrow, true);
            }
        } else if (!Shown(self->rightArrow) && self->panelsRight > 0) {
            Show(self->rightArrow, true);
        }
    });
}

// The mirror of Previous: the step is added and capped at 1, and the right arrow goes away once
// panelsRight reaches 0.
void TournamentTable::Next() {
    if (rightArrow) {
        rightArrow->SetInteractable(false);
    }
    --panelsRight;
    ++panelsLeft;
    const float to = scrollValue + scrollPercent;
    engine::Ref<TournamentTable> self(this);
    ScrollTo(to < 1.0f ? to : 1.0f, [self] {
        if (!self) {
            return;
        }
        if (self->rightArrow) {
            self->rightArrow->SetInteractable(true);
        }
        if (self->panelsRight == 0) {
            Show(self->rightArrow, false);
            self->scrollValue = 1.0f;
            if (!Shown(self->leftArrow)) {
                Show(self->leftArrow, true);
            }
        } else if (!Shown(self->leftArrow) && self->panelsLeft > 0) {
            Show(self->leftArrow, true);
        }
    });
}

void TournamentTable::Update() {
    if (tween_ && tween_->IsActive()) {
        tween_->Advance(engine::Time::deltaTime());
    }
}

// Replaces the list with a translated message. It also ends the loading display and hides both
// arrows, as there is nothing to scroll.
void TournamentTable::ShowError(const std::string& text) {
    RestartList();
    if (message) {
        message->gameObject().SetActive(true);
        message->SetText(LocalizationManager::TranslateText(text));
    }
    if (loadingIcon) {
        loadingIcon->SetActive(false);
    }
    if (background) {
        background->SetActive(false);
    }
    Show(leftArrow, false);
    Show(rightArrow, false);
}

}  // namespace Tarsel
