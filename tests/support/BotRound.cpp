/*
 * Sets up a forest round in which seat 0 is the local player and the seats from 1 up are computer
 * opponents, then steps the program frame by frame and tallies strokes, frames and holes. Start
 * boots the program, has ForestRound build the game record, starts play and takes seat 0 out;
 * PlayRound calls it first and stops there if it fails. After each completed hole PlayRound
 * presses the next-hole control and waits for the turn count to change. The score cards are copied
 * out once the loop ends, whether or not the round was completed.
 */
#include "tests/support/BotRound.h"

#include <cstdio>
#include <optional>

#include "course/CourseDB.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/ControllerSelector.h"

namespace golftest {

using namespace Tarsel;

// The course data arrives through callbacks, so `ok` has three states: empty while no answer has
// come, then true or false. A timeout and a failed load both give null.
std::shared_ptr<GameInfo> BotRound::ForestRound(int holes, int players, int bots) {
    auto game = std::make_shared<GameInfo>();
    game->scoreType = ScoreType::Classic;
    game->gameMode = GameMode::Competition;
    game->courseId = "forest";
    game->scene = "ForestClassic";
    game->holeSet = HoleSet::All;
    std::optional<bool> ok;
    CourseDB::GetHolesInfo(
        game, [&] { ok = true; }, [&] { ok = false; });
    if (!RunUntil([&] { return ok.has_value(); }, 2000, kFrame) || !ok.value_or(false)) {
        return nullptr;
    }
    // Keeps the first `holes` entries of the loaded course, so that the list and numHoles agree.
    game->holesInfo.resize(static_cast<std::size_t>(holes));
    game->numHoles = holes;
    game->numPlayers = players;
    game->numBots = bots;
    // The first opponent has the honour on the first tee.
    game->firstTurn = 1;
    return game;
}

bool BotRound::Start(int holes, int bots) {
    if (!Boot()) {
        return false;
    }
    auto game = ForestRound(holes, bots + 1, bots);
    if (!game || !Play(game)) {
        return false;
    }
    // Seeded after the game manager's own seeding: the same round every run.
    world().random().InitState(21);
    gm().RemoveFromGame(0);
    return true;
}

BotRound::Result BotRound::PlayRound(
    int holes, int bots, const std::function<void(const std::function<void()>&)>& onFrame) {
    Result result;
    const int players = bots + 1;
    if (!Start(holes, bots)) {
        return result;
    }
    result.started = true;
    auto* score = gm().GetScoreLogic<ScoreLogicGC>();
    // A given onFrame receives the frame as a function and has to call it: otherwise the world
    // stands still while the frame is still counted.
    const auto step = [&] {
        if (onFrame) {
            onFrame([&] { Step(1, kFrame); });
        } else {
            Step(1, kFrame);
        }
        ++result.frames;
    };
    bool wasHit = false;
    // A hole takes the opponents a few minutes of game time at most.
    constexpr float kHoleLimit = 900.0f;
    for (int hole = 0; hole < holes; ++hole) {
        const int limit = static_cast<int>(kHoleLimit / kFrame);
        bool holeDone = false;
        for (int frame = 0; frame < limit && !holeDone; ++frame) {
            step();
            // Counts the change from not hit to hit, so a hit state lasting 200 frames adds one
            // stroke.
            if (ball().IsHit() && !wasHit) {
                ++result.strokes;
            }
            wasHit = ball().IsHit();
            // Starts true and is narrowed by each opponent's seat; with no bots the hole is done
            // after one frame.
            holeDone = true;
            for (int seat = 1; seat < players; ++seat) {
                holeDone = holeDone && score->PlayerFinishedHole(seat);
            }
        }
        if (!holeDone) {
            break;
        }
        ++result.holesPlayed;
        if (score->IsFinished()) {
            break;
        }
        // The local player's next-hole control on the play panel, pressed while the controller
        // points at the panel.
        engine::Transform& hand = gm().controller->transform();
        engine::SceneObject& panel = engine::SceneObject::Create("Panel");
        panel.SetLayer(Scenes::CourseLayers::kUI);
        panel.transform().SetPosition(hand.position() + hand.forward() * 0.5f);
        panel.transform().SetRotation(hand.rotation());
        panel.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(1.0f, 1.0f, 0.05f));
        // Read before the press, so a turn that changes within GoNextTarget itself ends the wait
        // with no frame stepped.
        const int before = turns();
        gm().GoNextTarget();
        engine::Destroy(panel);
        for (int frame = 0; frame < static_cast<int>(30.0f / kFrame) && turns() == before;
             ++frame) {
            step();
        }
    }
    result.finished = score->IsFinished();
    result.cards.assign(static_cast<std::size_t>(players), {});
    for (int seat = 0; seat < players; ++seat) {
        for (int h = 0; h < score->numHoles; ++h) {
            result.cards[static_cast<std::size_t>(seat)].push_back(score->GetHoleGross(h, seat));
        }
    }
    return result;
}

}  // namespace golftest
