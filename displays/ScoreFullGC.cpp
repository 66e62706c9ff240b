/*
 * Draws one page of a course score card for one player. Show(player) picks the page from the
 * current hole, ShowFront and ShowBack set the title and the paging buttons, and both end in the
 * three-argument Show, which writes the cells. Show(player) also remembers the player and the
 * page, which SwitchPage needs to turn the card; calling ShowFront or ShowBack directly leaves
 * both unchanged. A card that is not final hides itself in Update once the UI is no longer being
 * used.
 */
#include "displays/ScoreFullGC.h"

#include <algorithm>
#include <cstdlib>

#include "core/LocalizationManager.h"
#include "course/HoleSet.h"
#include "engine/core/SceneObject.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

namespace {

const GameInfo* Game() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->GetGameInfo() : nullptr;
}

// A column outside the list or an unset cell is ignored, so a card may lack some rows or columns.
void Write(const std::vector<engine::Ref<engine::RichText>>& texts, int column,
           const std::string& text) {
    if (column >= 0 && column < static_cast<int>(texts.size())) {
        if (engine::RichText* cell = texts[static_cast<std::size_t>(column)].get()) {
            cell->SetText(text);
        }
    }
}

void Write(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (button) {
        button->gameObject().SetActive(show);
    }
}

}  // namespace

// Null when the game is not scored by ScoreLogicGC; callers check for that.
ScoreLogicGC* ScoreFullGC::Score() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr;
}

bool ScoreFullGC::PlaysAllOrSpecial() const {
    const GameInfo* game = Game();
    return game != nullptr && (game->holeSet == HoleSet::All || game->IsSpecialHoleSet());
}

// Match play prints the number as it is and leaves a negative one blank. Other variants print a
// signed score with E for level: 3 gives "+3", 0 gives "E" and -2 gives "-2".
std::string ScoreFullGC::GetThruText(int thru) {
    const GameInfo* game = Game();
    const bool match =
        game != nullptr && game->scoringVariant == static_cast<int>(ScoringMode::Match);
    if (match) {
        return thru < 0 ? std::string() : std::to_string(thru);
    }
    if (thru > 0) {
        return "+" + std::to_string(thru);
    }
    return thru == 0 ? std::string("E") : std::to_string(thru);
}

// One star per stroke, in red when negative: 2 gives two plain stars, -1 one red star, and 0 an
// empty text.
std::string ScoreFullGC::GetStrokeText(int stroke) {
    const std::string stars(static_cast<std::size_t>(std::abs(stroke)), '*');
    return stroke < 0 ? "<color=red>" + stars + "</color>" : stars;
}

void ScoreFullGC::Update() {
    if (!isFinal && !ControllerSelector::IsInteractingUI()) {
        Hide();
    }
}

void ScoreFullGC::Hide() {
    if (!isFinal) {
        for (auto& arrow : arrows) {
            if (arrow) {
                arrow->SetActive(false);
            }
        }
    }
    gameObject().SetActive(false);
}

// first and last are real hole numbers counted from 0, both inclusive. Par, handicap and strokes
// are written for the whole page, but gross, net and points only for holes the player has
// completed; the columns after those are blanked.
void ScoreFullGC::Show(int first, int last, int player) {
    gameObject().SetActive(true);
    const GameInfo* game = Game();
    ScoreLogicGC* score = Score();
    if (game == nullptr || score == nullptr) {
        return;
    }
    if (!isFinal) {
        for (int i = 0; i < static_cast<int>(arrows.size()); ++i) {
            if (arrows[static_cast<std::size_t>(i)]) {
                arrows[static_cast<std::size_t>(i)]->SetActive(i == player && i < game->numPlayers);
            }
        }
    }
    const bool special = game->IsSpecialHoleSet();
    // In a game of one half, index 0 is the first hole of that half, so the page offset must not
    // be added: with first = 9, column 0 is labelled 10 but reads index 0. A full course reads
    // index 9 there.
    const int base = PlaysAllOrSpecial() ? first : 0;
    // The game's hole index of a column; -1 for a real hole this game does not play (a page
    // of a special set, or past the holes of a short game).
    auto indexOf = [&](int i) {
        const int index = special ? game->GetIndexFromHoleNum(first + i) : base + i;
        return index >= 0 && index < score->numHoles ? index : -1;
    };

    int parSum = 0;
    int advSum = 0;
    for (int i = 0; first + i <= last && i < kColumns; ++i) {
        const int index = indexOf(i);
        if (index == -1) {
            Write(txtHole, i, "<color=grey><s>" + std::to_string(first + i + 1) + "</s></color>");
            Write(txtPar, i, "<color=grey>-</color>");
            Write(txtHandicap, i, "<color=grey>-</color>");
            Write(txtStroke, i, "");
            continue;
        }
        const int par = score->GetHolePar(index);
        const int adv = score->GetHoleAdvantage(index, player);
        Write(txtHole, i, std::to_string(first + i + 1));
        Write(txtPar, i, std::to_string(par));
        Write(txtHandicap, i, std::to_string(score->GetHoleHandicap(index)));
        Write(txtStroke, i, GetStrokeText(adv));
        parSum += par;
        advSum += adv;
    }

    const int realHole = score->GetRealHole();
    // The last real hole with a result for this player: the current one if finished, else the one
    // before. With realHole 4 still in play, e is 3 and holes 1 to 4 are filled. The minimum keeps
    // it on this page, and when e is below first the loop does not run.
    const int e = std::min(last, score->IsFinishedHole(player) ? realHole : realHole - 1);
    int grossSum = 0;
    int netSum = 0;
    int pointsSum = 0;
    // Counts the columns passed, including those of holes not in the game, so that the blanking
    // below starts at the next one.
    int k = 0;
    for (int i = 0; first + i <= e && i < kColumns; ++i, ++k) {
        const int index = indexOf(i);
        if (index == -1) {
            Write(txtGross, i, "");
            Write(txtNet, i, "");
            Write(txtStableford, i, "");
            continue;
        }
        const int gross = score->GetHoleGross(index, player);
        const int net = score->GetHoleNetSF(index, player);
        const int points = score->GetHolePoints(index, player);
        Write(txtGross, i, std::to_string(gross));
        Write(txtNet, i, std::to_string(net));
        Write(txtStableford, i, std::to_string(points));
        grossSum += gross;
        netSum += net;
        pointsSum += points;
    }
    // The rest of the page has to be blanked because the cells keep the text of the last player or
    // page shown. If the back page is opened while play is still on the front, s is raised to 9,
    // the first hole of that page: with e = 3 it goes from 4 to 9.
    int s = e + 1;
    if (PlaysAllOrSpecial() && currentPage == 1) {
        s = std::max(s, 9);
    }
    for (int j = 0; s + j <= last && k + j < kColumns; ++j) {
        Write(txtGross, k + j, "");
        Write(txtNet, k + j, "");
        Write(txtStableford, k + j, "");
    }

    Write(txtTotalPar, std::to_string(parSum));
    Write(txtTotalStroke, std::to_string(advSum));
    // A gross sum of zero means no completed hole on this page, and the sums then stay blank and
    // do not show 0.
    const bool played = grossSum > 0;
    Write(txtTotalGross, played ? std::to_string(grossSum) : std::string());
    Write(txtTotalNet, played ? std::to_string(netSum) : std::string());
    Write(txtTotalStableford, played ? std::to_string(pointsSum) : std::string());
    // Strokes on the first hole are not yet a score through a hole: the cell stays blank
    // until one is completed, as a made-up "-1" would read as one under.
    Write(txtThru,
          played && score->HasThru(player) ? GetThruText(score->GetThru(player)) : std::string());
}

void ScoreFullGC::ShowFront(int player) {
    const GameInfo* game = Game();
    ScoreLogicGC* score = Score();
    if (game == nullptr || score == nullptr) {
        return;
    }
    const bool special = game->IsSpecialHoleSet();
    if (txtTitle) {
        // The half is named only where there is another one to tell it from, or where the game is
        // the front set; a plain short course shows its name alone.
        const bool paged = score->numHoles > 9 || game->holeSet == HoleSet::Front || special;
        txtTitle->SetText(paged ? courseName + " " + LocalizationManager::TranslateText("Front 9")
                                : courseName);
    }
    ShowButton(btnFront, false);
    ShowButton(btnBack, score->numHoles >= 10 || special);
    // In a special set the hole count does not tell the last real hole, so the page limit alone
    // applies. Otherwise a six-hole game gives 5, and the card ends at hole 6.
    const int lastHole = special ? lastBack : score->numHoles - 1;
    Show(firstFront, std::min(lastFront, lastHole), player);
}

void ScoreFullGC::ShowBack(int player) {
    if (txtTitle) {
        txtTitle->SetText(courseName + " " + LocalizationManager::TranslateText("Back 9"));
    }
    ShowButton(btnFront, true);
    ShowButton(btnBack, false);
    Show(firstBack, lastBack, player);
}

void ScoreFullGC::Show(int player) {
    const GameInfo* game = Game();
    ScoreLogicGC* score = Score();
    if (game == nullptr || score == nullptr) {
        return;
    }
    showingPlayer = player;
    if (score->numHoles > 9 || game->IsSpecialHoleSet()) {
        // Real hole numbers count from 0, so 0 to 8 open the front page and 9 onwards the back.
        if (game->GetHoleNumFromIndex(score->currentHole) < 9) {
            currentPage = 0;
            ShowFront(player);
        } else {
            currentPage = 1;
            ShowBack(player);
        }
        return;
    }
    // Marks a card without pages; SwitchPage does nothing for this value.
    currentPage = -1;
    if (game->holeSet == HoleSet::Back) {
        ShowBack(player);
    } else {
        ShowFront(player);
    }
    // Has to follow the calls above, because ShowBack turns the front button on.
    ShowButton(btnFront, false);
    ShowButton(btnBack, false);
}

// Turns the page for the player last given to Show(player); a game of a single half has nothing to
// turn to.
void ScoreFullGC::SwitchPage() {
    if (!PlaysAllOrSpecial()) {
        return;
    }
    if (currentPage == 1) {
        currentPage = 0;
        ShowFront(showingPlayer);
    } else if (currentPage == 0) {
        currentPage = 1;
        ShowBack(showingPlayer);
    }
}

}  // namespace Tarsel
