#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "competition/TournamentData.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "shot/ClubType.h"

namespace engine {
class Button;
class Image;
class RandomSource;
class RichText;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

class TournamentMenu;
class TournamentTable;

// What every tournament panel of the carousel shares: the row it shows, the carousel it sits
// in, the name, dates and play label, and the entry buttons with their sounds.
class TournamentPanelBase : public engine::Component {
public:
    engine::Ref<engine::RichText> txtName;
    engine::Ref<engine::RichText> txtStartDate;
    engine::Ref<engine::RichText> txtEndDate;
    engine::Ref<engine::RichText> txtPlay;
    engine::Ref<engine::RichText> txtHandicap;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnRanking;
    engine::Ref<engine::Button> btnRewardsInfo;
    // The panel's picture, chosen from the panel kind's background sets.
    engine::Ref<engine::Image> imgBackground;
    using Sprites = std::vector<std::shared_ptr<engine::Texture>>;
    // The random backgrounds draw from it; a generator of its own unless set.
    std::shared_ptr<engine::RandomSource> random;

    TournamentData row;
    engine::Ref<TournamentTable> table;
    // The clubs the game is played with.
    std::vector<ClubType> clubs;

    // "Play" for a free tournament, else the price in coins.
    static std::string FeeLabel(int fee);
    // The play button's label as shown.
    std::string PlayLabel() const;
    bool PlayEnabled() const;
    bool RankingEnabled() const;

protected:
    // Step one of every panel: the carousel, play disabled, name and dates, every click action
    // removed.
    void SetCommon(const TournamentData& data);
    // Hover and click sounds on the buttons, then the panel shows.
    void Finish(std::initializer_list<engine::Ref<engine::Button>> soundButtons);
    void SetPlayLabel(const std::string& key);
    template <class... Args>
    void SetPlayLabel(const std::string& key, const Args&... args);
    void EnablePlay(bool enabled);
    void EnableRanking(bool enabled);
    // Asks whether the player has already played the single-attempt tournament `id`; a failed
    // request counts as played, so a second attempt is never offered on a guess.
    void CheckPlayed(int id, const std::string& scoreType, std::function<void(bool)> onPlayed);
    // The menu that owns the entry, through the carousel.
    TournamentMenu* Menu() const;
    void SaveScroll() const;
    void SetSaveState() const;
    static void BlockMenus(bool block);
    static void SetText(const engine::Ref<engine::RichText>& text, const std::string& value);
    static void Show(const engine::Ref<engine::Button>& button, bool shown);
    static void Show(const engine::Ref<engine::SceneObject>& object, bool shown);
    static void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action);
    // The button opens the reward scale (or the prizes) of the panel's row.
    void BindRewardsTable(const engine::Ref<engine::Button>& button);
    // Element `index` of `set` becomes the background; an index the set lacks changes nothing.
    void SetBackground(const Sprites& set, std::size_t index);
    void SetRandomBackground(const Sprites& set);
    static std::string Upper(std::string text);
    static std::string Lower(std::string text);
    static std::string Translate(const std::string& key);
    static std::string PlayerId();
    static engine::DateTime Now();
};

template <class... Args>
void TournamentPanelBase::SetPlayLabel(const std::string& key, const Args&... args) {
    SetText(txtPlay, engine::FormatInvariant(Translate(key), args...));
}

}  // namespace Tarsel
