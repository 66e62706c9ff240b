#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class PlayerInfo;
class PlayerInfoPanel;
class PlayerInfoPanelZELK;
class ScoreCurrent;
class ScoreCurrentClassic;
class ScoreCurrentDR;
class ScoreCurrentPG;
class ScoreFullGC;
class ScorePanel;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The score displays of the in-round play panel, built under `playPanel`.
struct ScorePanels {
    ScorePanel* scorePanel = nullptr;
    // The course-play score card's two pages (holes 1 to 9, 10 to 18).
    ScoreCurrentClassic* cardFront = nullptr;
    ScoreCurrentClassic* cardBack = nullptr;
    // The full card of one player opened during the round.
    ScoreFullGC* fullCard = nullptr;
    PlayerInfoPanel* courseInfo = nullptr;
    // The target-shot and driving-range strip.
    PlayerInfoPanelZELK* targetInfo = nullptr;
    // The play panel's current score of target shots (the event tabs) and of the range.
    ScoreCurrent* targetTabs = nullptr;
    ScoreCurrentDR* rangeTab = nullptr;
    // The local player's nick and handicap on the full card.
    PlayerInfo* playerInfo = nullptr;
};

// The score panel with its display per score type (course play: the hole table), the in-round
// ranking row, the course-play score card, the full card and the course-play information strip,
// laid out in millimetres on the panel's canvas. `seats` rows per player table.
ScorePanels BuildScorePanels(engine::SceneObject& playPanel, int seats);

// A full course-play card of one player under `parent` (hidden), with its page buttons and a
// turn arrow per seat.
ScoreFullGC& BuildFullCard(engine::SceneObject& parent, int seats);

// The putting green's strips, one per seat, on an object "ScoreCurrentPG" under `parent`.
ScoreCurrentPG& BuildGreenStrip(engine::SceneObject& parent, int seats);

}  // namespace Tarsel::Scenes
