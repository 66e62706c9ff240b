/*
 * Supplies the steps shared by the tournament panels: storing the row, finding the carousel,
 * writing labels, binding buttons and asking whether a tournament was already played. A derived
 * panel calls SetCommon first, then binds its actions, and calls Finish last, since SetCommon
 * removes every click listener and Finish adds the sounds and shows the panel. The carousel found
 * in SetCommon is also the path to the menu that starts games and to the saved scroll and state.
 * Widgets are optional: the helpers skip a null one.
 */
#include "competition/TournamentPanelBase.h"

#include <algorithm>
#include <cctype>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentDates.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsTable.h"
#include "competition/TournamentTable.h"
#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "presentation/InterfaceSound.h"

namespace Tarsel {

// The fee is put into the translated pattern, so 50 in the untranslated text reads "Play 50"
// followed by the coin sprite.
std::string TournamentPanelBase::FeeLabel(int fee) {
    if (fee == 0) {
        return Translate("Play");
    }
    return engine::FormatInvariant(Translate("Play {0} <sprite=\"vcoins_\" index=0>"), fee);
}

void TournamentPanelBase::SetBackground(const Sprites& set, std::size_t index) {
    if (imgBackground && index < set.size() && set[index]) {
        imgBackground->SetSprite(set[index]);
    }
}

void TournamentPanelBase::SetRandomBackground(const Sprites& set) {
    if (set.empty()) {
        return;
    }
    // The generator is created on first use and kept, so one assigned beforehand stays in charge
    // of the draws.
    if (!random) {
        random = std::make_shared<engine::Random>();
    }
    const int index = random->Range(0, static_cast<int>(set.size()));
    // A negative draw is dropped before the cast to unsigned; SetBackground checks the upper
    // bound.
    if (index >= 0) {
        SetBackground(set, static_cast<std::size_t>(index));
    }
}

std::string TournamentPanelBase::Lower(std::string text) {
    // Works byte by byte. The unsigned char parameter matters, because std::tolower is undefined
    // for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string TournamentPanelBase::PlayLabel() const {
    return txtPlay ? txtPlay->text() : std::string();
}

// A panel without a play button counts as disabled.
bool TournamentPanelBase::PlayEnabled() const {
    return btnPlay && btnPlay->interactable();
}

bool TournamentPanelBase::RankingEnabled() const {
    return btnRanking && btnRanking->interactable();
}

void TournamentPanelBase::SetCommon(const TournamentData& data) {
    // The row is copied, so click actions can read it long after the caller's data is gone. The
    // clubs of an earlier row are dropped with it.
    row = data;
    clubs.clear();
    // The carousel is the component on the direct parent, so the panel must already sit under it.
    // Without a parent, table keeps its former value.
    if (engine::Transform* parent = transform().parent()) {
        table = parent->gameObject().GetComponent<TournamentTable>();
    }
    // Play stays off until the derived panel has settled the status of the new row.
    EnablePlay(false);
    SetText(txtName, Upper(data.name));
    SetText(txtStartDate, TournamentDates::Display(data.startDate));
    SetText(txtEndDate, TournamentDates::Display(data.endDate));
    // Without this, filling a panel twice would leave two actions on a button and one click would
    // run both.
    for (const engine::Ref<engine::Button>& button : {btnPlay, btnRanking, btnRewardsInfo}) {
        if (button) {
            button->onClick.RemoveAllListeners();
        }
    }
}

// Call once after each SetCommon; a second call would add another click sound to the same buttons.
void TournamentPanelBase::Finish(std::initializer_list<engine::Ref<engine::Button>> soundButtons) {
    for (const engine::Ref<engine::Button>& button : soundButtons) {
        if (!button) {
            continue;
        }
        // A panel cloned from its template has the template's trigger without its listener:
        // the sound goes by the listener, not by the trigger.
        InterfaceSound::AddHoverSound(button->gameObject());
        // The click actions were all removed by the set-up, the sound's with them.
        button->onClick.AddListener([] {
            // The sound player is looked up at each click, so it may appear or vanish after the
            // panel was set up.
            if (InterfaceSound* sound = InterfaceSound::instance()) {
                sound->PlayClick();
            }
        });
    }
    gameObject().SetActive(true);
}

void TournamentPanelBase::SetPlayLabel(const std::string& key) {
    SetText(txtPlay, Translate(key));
}

void TournamentPanelBase::EnablePlay(bool enabled) {
    if (btnPlay) {
        btnPlay->SetInteractable(enabled);
    }
}

void TournamentPanelBase::EnableRanking(bool enabled) {
    if (btnRanking) {
        btnRanking->SetInteractable(enabled);
    }
}

// Fetches the player's played tournaments of one score type and searches them for the id: with ids
// 3 and 7 in the list, asking for 7 reports true. If the panel is gone when the answer comes,
// onPlayed is not called at all.
void TournamentPanelBase::CheckPlayed(int id, const std::string& scoreType,
                                      std::function<void(bool)> onPlayed) {
    engine::Ref<TournamentPanelBase> self(this);
    TournamentDB::GetPlayedTournaments(
        PlayerId(), scoreType,
        [self, id, onPlayed = std::move(onPlayed)](const Response& response,
                                                   const TournamentDataList& list) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                engine::Log::Warning(response.message);
                onPlayed(true);
                return;
            }
            const bool played =
                std::any_of(list.rows.begin(), list.rows.end(),
                            [id](const TournamentData& data) { return data.id == id; });
            onPlayed(played);
        });
}

// Null without a carousel, or when the carousel's menu is of another type, so callers must test
// the result.
TournamentMenu* TournamentPanelBase::Menu() const {
    return table ? dynamic_cast<TournamentMenu*>(table->menu.get()) : nullptr;
}

void TournamentPanelBase::SaveScroll() const {
    if (table) {
        table->SaveScroll();
    }
}

// Both the carousel and the menu carry their own flag, and both are set before leaving for another
// screen. The menu is reached through the carousel, so without one neither changes.
void TournamentPanelBase::SetSaveState() const {
    if (table) {
        table->saveState = true;
    }
    if (TournamentMenu* menu = Menu()) {
        menu->saveState = true;
    }
}

void TournamentPanelBase::BlockMenus(bool block) {
    if (MenuManager* menus = MenuManager::main()) {
        menus->BlockPanel(block);
    }
}

// A null text is skipped, which lets panel kinds leave out fields they do not show.
void TournamentPanelBase::SetText(const engine::Ref<engine::RichText>& text,
                                  const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void TournamentPanelBase::Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) {
        button->gameObject().SetActive(shown);
    }
}

void TournamentPanelBase::Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void TournamentPanelBase::Bind(const engine::Ref<engine::Button>& button,
                               std::function<void()> action) {
    if (button) {
        button->onClick.AddListener(std::move(action));
    }
}

void TournamentPanelBase::BindRewardsTable(const engine::Ref<engine::Button>& button) {
    engine::Ref<TournamentPanelBase> self(this);
    // The row is read at the click, not at binding, so the table opens for whichever row the panel
    // holds then.
    Bind(button, [self] {
        if (!self) {
            return;
        }
        if (TournamentRewards* rewards = TournamentRewards::instance()) {
            if (rewards->rewardsTable) {
                rewards->rewardsTable->OpenRewardsTable(self->row);
            }
        }
    });
}

std::string TournamentPanelBase::Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string TournamentPanelBase::Translate(const std::string& key) {
    return LocalizationManager::TranslateText(key);
}

// Gives an empty id while there is no player manager; CheckPlayed sends its request with that id
// all the same.
std::string TournamentPanelBase::PlayerId() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Userid : std::string();
}

engine::DateTime TournamentPanelBase::Now() {
    return engine::DateTime::Now();
}

}  // namespace Tarsel
