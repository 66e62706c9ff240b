#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class ScoreLogicGC;

// The full course-play score card of one player: a page of nine holes (front or back) with
// number, par, stroke index, strokes received, gross, net and Stableford points per hole and
// their totals. Opened during the round it marks the shown player and closes when the player
// stops pointing at the interface; the end-of-game card (`isFinal`) stays open.
class ScoreFullGC : public engine::Component {
public:
    static constexpr int kColumns = 9;

    std::vector<engine::Ref<engine::RichText>> txtHole;
    std::vector<engine::Ref<engine::RichText>> txtPar;
    std::vector<engine::Ref<engine::RichText>> txtHandicap;
    std::vector<engine::Ref<engine::RichText>> txtStroke;
    std::vector<engine::Ref<engine::RichText>> txtGross;
    std::vector<engine::Ref<engine::RichText>> txtNet;
    std::vector<engine::Ref<engine::RichText>> txtStableford;
    engine::Ref<engine::RichText> txtTotalPar;
    engine::Ref<engine::RichText> txtTotalStroke;
    engine::Ref<engine::RichText> txtTotalGross;
    engine::Ref<engine::RichText> txtTotalNet;
    engine::Ref<engine::RichText> txtTotalStableford;
    engine::Ref<engine::RichText> txtThru;
    engine::Ref<engine::RichText> txtTitle;
    std::string courseName;
    engine::Ref<engine::Button> btnFront;
    engine::Ref<engine::Button> btnBack;
    std::vector<engine::Ref<engine::SceneObject>> arrows;
    bool isFinal = false;
    int firstFront = 0;
    int lastFront = 8;
    int firstBack = 9;
    int lastBack = 17;
    int showingPlayer = 0;
    // 0 the front page, 1 the back page, -1 a single page without switching.
    int currentPage = 0;

    void Update() override;

    void ShowFront(int player);
    void ShowBack(int player);
    void Show(int player);
    // Real holes `first` to `last` (zero-based) of `player`.
    void Show(int first, int last, int player);
    void SwitchPage();
    void ShowSelectedFront() { ShowFront(showingPlayer); }
    void ShowSelectedBack() { ShowBack(showingPlayer); }
    void Hide();

    // The score thru a hole in the game's variant: medal and Stableford "+3", "E", "-2"; match
    // the number, empty below 0.
    static std::string GetThruText(int thru);
    // A "*" per stroke received; strokes given back (a plus handicap) in red.
    static std::string GetStrokeText(int stroke);

private:
    ScoreLogicGC* Score() const;
    bool PlaysAllOrSpecial() const;
};

}  // namespace Tarsel
