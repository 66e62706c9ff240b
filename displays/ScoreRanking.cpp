/*
 * Switches the local player's ranking row between a competition and a practice view. UpdatePanel
 * resets the tabs and picks the view from the game, while SwitchRankingView flips it by the stored
 * mode. The view setters arrange the visible fields at once, but a standing from ClassificationDB
 * is written by a callback, so the fields can hold earlier values until it runs.
 */
#include "displays/ScoreRanking.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "competition/RankingData.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// Null without a player manager, so each caller has its own fallback.
const PlayerData* LocalPlayer() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? &players->GetPlayerData() : nullptr;
}

void Enable(const engine::Ref<engine::Image>& image, bool on) {
    if (image) {
        image->SetEnabled(on);
    }
}

void Enable(const engine::Ref<engine::RichText>& text, bool on) {
    if (text) {
        text->SetEnabled(on);
    }
}

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

}  // namespace

void ScoreRanking::UpdatePanel() {
    // The reset comes first because SetPracticeMode does not touch the tabs and would leave those
    // of an earlier competition view showing.
    ResetPanel();
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && (gm->IsZELK() || gm->IsDrivingRange()) && gm->IsTournament()) {
        SetCompetitionMode();
    } else {
        SetPracticeMode();
    }
}

void ScoreRanking::SwitchRankingView() {
    if (mode == GameMode::Practice) {
        SetCompetitionMode();
        return;
    }
    // SetPracticeMode hides btnRanking and all fields but nick and handicap. After a switch by
    // hand the button and the position have to be visible, so they are turned on after that call,
    // not before.
    SetPracticeMode();
    Show(btnRanking, true);
    EnableField(kPositionField, true);
}

void ScoreRanking::ResetPanel() {
    GolfManager* gm = GolfManager::instance();
    // A classic game shows neither the grey images nor the texts. Other games, and a missing
    // manager, start with all tabs grey.
    const bool greyed = gm == nullptr || !gm->IsClassic();
    for (auto& image : imgDisabled) {
        Enable(image, greyed);
    }
    Enable(imgDisabledZelk, greyed);
    for (auto& text : txtDisabled) {
        Enable(text, false);
    }
    Enable(txtDisabledZelk, false);
}

void ScoreRanking::UpdateScoreTabs() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    // The manager's own club type is joined by those the game lists. One that appears twice is
    // just switched twice to the same state.
    std::vector<ClubType> events{gm->clubType};
    if (const GameInfo* game = gm->GetGameInfo()) {
        events.insert(events.end(), game->clubTypes.begin(), game->clubTypes.end());
    }
    for (ClubType event : events) {
        // The enum value is the index into both lists, so their order must follow ClubType. A
        // value past the end of a list is skipped, and the lists may differ in length.
        const auto index = static_cast<std::size_t>(event);
        if (index < imgDisabled.size()) {
            Enable(imgDisabled[index], false);
        }
        if (index < txtDisabled.size()) {
            Enable(txtDisabled[index], true);
        }
    }
    const bool zelk = gm->IsZELK();
    Enable(imgDisabledZelk, !zelk);
    Enable(txtDisabledZelk, zelk);
}

void ScoreRanking::SetCompetitionMode() {
    Show(btnRanking, true);
    UpdateScoreTabs();
    if (auto* own = gameObject().GetComponent<engine::Image>()) {
        own->SetEnabled(true);
    }
    EnableAllFields(true);
    // The row may be gone by the time the standing arrives.
    engine::Ref<ScoreRanking> self = this;
    ClassificationDB::GetClassificationData([self](const RankingData& ranking) {
        if (self) {
            self->OnCompetitionStanding(ranking);
        }
    });
    // Set without waiting for the standing, so that the next switch already goes by the new view.
    mode = GameMode::Competition;
}

void ScoreRanking::SetPracticeMode() {
    Show(btnRanking, false);
    if (auto* own = gameObject().GetComponent<engine::Image>()) {
        own->SetEnabled(false);
    }
    // All fields go off first, then the two that this view shows come back on.
    EnableAllFields(false);
    EnableField(kNickField, true);
    EnableField(kHandicapField, true);
    const PlayerData* pd = LocalPlayer();
    // A player without an account id has no standing to ask for.
    if (pd == nullptr || pd->Userid.empty() || pd->Userid == "unregistered") {
        SetValue(kPositionField, 0);
        SetValue(kNickField, std::string("PLAYER"), maxNickLength);
    } else {
        engine::Ref<ScoreRanking> self = this;
        ClassificationDB::GetClassificationData([self](const RankingData& ranking) {
            if (self) {
                self->OnPracticeStanding(ranking);
            }
        });
    }
    mode = GameMode::Practice;
}

void ScoreRanking::OnCompetitionStanding(const RankingData& ranking) {
    const PlayerData* pd = LocalPlayer();
    ClassificationRowData data;
    data.nick = pd != nullptr ? pd->Nick : std::string();
    data.ranking = ranking;
    // The handicap is written after SetData, so its two-digit form is the one that stays.
    SetData(data, true, false);
    WriteHandicap();
}

// Writes just the three fields that the practice view can show, the position being visible only
// after a switch by hand.
void ScoreRanking::OnPracticeStanding(const RankingData& ranking) {
    const PlayerData* pd = LocalPlayer();
    SetValue(kPositionField, ranking.position);
    SetValue(kNickField, pd != nullptr ? pd->Nick : std::string(), maxNickLength);
    WriteHandicap();
}

void ScoreRanking::WriteHandicap() {
    const PlayerData* pd = LocalPlayer();
    // Without a player the handicap counts as 0 and is written as 00.
    const float handicap = pd != nullptr ? pd->Handicap : 0.0f;
    SetValue(kHandicapField, engine::Format("{0:00}", handicap), 2);
}

}  // namespace Tarsel
