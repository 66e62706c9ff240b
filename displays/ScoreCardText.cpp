/*
 * Turns the graphical score card into text by driving the card itself: for each player it has the
 * card show a page, then reads the cells back. Write chooses one or two pages, WritePage lays out
 * a page's rows, and Row, Label and Pad align them. The card is shared with the display, so its
 * player, page and active state are saved before the loop and put back after it.
 */
#include "displays/ScoreCardText.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "displays/ScoreFullGC.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"

namespace Tarsel {

namespace {

// Both widths count characters; WritePage adds two leading spaces outside them.
constexpr int kLabelWidth = 10;
constexpr int kCellWidth = 5;

std::string Cell(const engine::Ref<engine::RichText>& text) {
    return text ? ScoreCardText::PlainText(text->text()) : std::string();
}

// Right-aligns text: "4" at width 5 becomes four spaces and "4". Text that fills or exceeds the
// width is kept whole with a space after it, so it still stands apart from the next cell.
std::string Pad(const std::string& text, int width) {
    return text.size() >= static_cast<std::size_t>(width)
               ? text + " "
               : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// The text must not be longer than kLabelWidth, since the unsigned subtraction would wrap round to
// a huge count.
std::string Label(const std::string& text) {
    return text + std::string(static_cast<std::size_t>(kLabelWidth) - text.size(), ' ');
}

// One row of a page: the label, the cells of the page's columns and the total.
std::string Row(const std::string& label, const std::vector<engine::Ref<engine::RichText>>& cells,
                int columns, const std::string& total) {
    std::string line = Label(label);
    // Stops at the shorter of the page's columns and the cells the card has.
    for (int i = 0; i < columns && i < static_cast<int>(cells.size()); ++i) {
        line += Pad(Cell(cells[static_cast<std::size_t>(i)]), kCellWidth);
    }
    line += Pad(total, kCellWidth + 2);
    // Empty cells and an empty total are padded with spaces, which would otherwise trail at the
    // line's end.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

// Reads whatever the card holds at the moment, so the page must have been shown first.
void WritePage(std::ostringstream& out, ScoreFullGC& card, int columns) {
    if (card.txtTitle && !Cell(card.txtTitle).empty()) {
        out << "  " << Cell(card.txtTitle) << "\n";
    }
    out << "  " << Row("Hole", card.txtHole, columns, "Total") << "\n";
    out << "  " << Row("Par", card.txtPar, columns, Cell(card.txtTotalPar)) << "\n";
    out << "  " << Row("Index", card.txtHandicap, columns, "") << "\n";
    out << "  " << Row("Received", card.txtStroke, columns, Cell(card.txtTotalStroke)) << "\n";
    out << "  " << Row("Gross", card.txtGross, columns, Cell(card.txtTotalGross)) << "\n";
    out << "  " << Row("Net", card.txtNet, columns, Cell(card.txtTotalNet)) << "\n";
    out << "  " << Row("Points", card.txtStableford, columns, Cell(card.txtTotalStableford))
        << "\n";
    std::string thru = Label("Thru") + Cell(card.txtThru);
    while (!thru.empty() && thru.back() == ' ') {
        thru.pop_back();
    }
    out << "  " << thru << "\n";
}

}  // namespace

// Drops everything from "<" to the next ">", so "<b>12</b>" gives "12". A ">" outside a tag is
// kept, but a "<" that is never closed swallows the rest of the cell.
std::string ScoreCardText::PlainText(const std::string& cell) {
    std::string plain;
    bool inTag = false;
    for (char c : cell) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            plain += c;
        }
    }
    return plain;
}

std::string ScoreCardText::Write(ScoreFullGC& card) {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    ScoreLogicGC* score =
        gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr;
    if (game == nullptr || score == nullptr || !gm->IsClassic()) {
        return {};
    }
    const bool wasActive = card.gameObject().activeSelf();
    const int wasPlayer = card.showingPlayer;
    const int wasPage = card.currentPage;
    const bool twoPages = score->numHoles > 9 || game->IsSpecialHoleSet();
    std::ostringstream out;
    for (int p = 0; p < game->numPlayers; ++p) {
        out << "Player " << (p + 1) << ": " << (tm != nullptr ? tm->GetPlayerNickByTurn(p) : "")
            << "\n";
        if (twoPages) {
            // currentPage is set before the page is shown and read, once for the front and once
            // for the back.
            card.currentPage = 0;
            card.ShowFront(p);
            WritePage(out, card, ScoreFullGC::kColumns);
            card.currentPage = 1;
            card.ShowBack(p);
            WritePage(out, card, ScoreFullGC::kColumns);
        } else {
            card.Show(p);
            // The front is cut at the last hole played: with firstFront 0, lastFront 8 and 6
            // holes, min(8, 5) - 0 + 1 gives 6 columns.
            const int columns =
                game->holeSet == HoleSet::Back
                    ? card.lastBack - card.firstBack + 1
                    : std::min(card.lastFront, score->numHoles - 1) - card.firstFront + 1;
            WritePage(out, card, columns);
        }
    }
    // The card goes back to what the player had open.
    card.showingPlayer = wasPlayer;
    card.currentPage = wasPage;
    card.gameObject().SetActive(wasActive);
    return out.str();
}

}  // namespace Tarsel
