/*
 * Adds mini golf's separate courses to the putting-green rules. A ray cast down from the ball
 * tells which course it rests on, and a ball that stops off the right course is marked out before
 * the inherited stop handling runs. The list of courses is read when the scene starts, or later on
 * demand, and is indexed by the score logic's zero-based current hole.
 */
#include "round/GameLogicMG.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>

#include "course/PGHoleManager.h"
#include "displays/PlayPanel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ISceneInitializer.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"

namespace Tarsel {

void GameLogicMG::ReadCourses() {
    courses.clear();
    if (gm != nullptr && gm->sceneInitializer) {
        for (engine::SceneObject* course : gm->sceneInitializer->GetHoles()) {
            courses.emplace_back(course);
        }
    }
}

// The base call comes first because it finds the hole manager used below. A negative initial
// target selects hole 0.
void GameLogicMG::OnStarted() {
    GameLogicPG::OnStarted();
    if (holeManager) {
        holeManager->SelectHole(std::max(gameInfo->initialTarget, 0));
    }
    ReadCourses();
    gm->serveZone->transform().SetLocalScale(engine::Vector3(0.6f, 0.6f, 0.6f));
    if (holeManager) {
        holeManager->SetupHoles(false, true);
    }
}

// A holed ball names its own hole; otherwise the ray decides. Practice accepts any course, while a
// round accepts only the current one: with current hole 2, a ball on "Hole4" gives 3 and is out.
// Being in another course's hole is out too, so atHole is cleared. The flags must be set before
// the base call, which would otherwise run on the old state.
void GameLogicMG::OnStopBall() {
    BallState& ball = *gm->ball;
    const int course = ball.IsAtHole(false) ? ball.data.holeId : GetHoleIdAtBallPosition();
    const bool out = gm->IsPractice() ? course < 0 : course != scoreLogic->currentHole;
    if (out) {
        ball.data.outOfScene = true;
        ball.data.outOfCourse = true;
        ball.data.atGreen = false;
        ball.data.atGrass = false;
        ball.data.atHole = false;
    }
    GameLogicPG::OnStopBall();
}

// Replaces the putting green's version without calling it, so the pause check and the flag reset
// are repeated here. With no current course the ball stays where it is.
void GameLogicMG::GoNextTarget() {
    if (gm->paused) {
        return;
    }
    if (engine::SceneObject* course = GetCurrentCourse()) {
        gm->ball->transform().SetPosition(course->transform().position());
    }
    gm->playPanel->OnNextTarget();
    isNextStroke = false;
    gm->playerSetter->SetNextHolePosition(!gm->IsPractice(), nullptr);
    TellNextStroke();
}

// Returns a non-owning pointer, or null when the hole index lies outside the list.
engine::SceneObject* GameLogicMG::GetCurrentCourse() {
    if (courses.empty()) {
        ReadCourses();
    }
    const int hole = scoreLogic ? scoreLogic->currentHole : 0;
    if (hole < 0 || hole >= static_cast<int>(courses.size())) {
        return nullptr;
    }
    return courses[static_cast<std::size_t>(hole)].get();
}

int GameLogicMG::GetHoleIdAtPosition(const engine::Vector3& position) {
    engine::RaycastHit hit;
    // The ray starts 2 above the position and is 10 long, so it finds floors down to 8 below it.
    if (!engine::Physics::Raycast(position + engine::Vector3(0.0f, kProbeHeight, 0.0f),
                                  engine::Vector3(0.0f, -1.0f, 0.0f), hit, kProbeLength,
                                  kCourseLayerMask) ||
        hit.collider == nullptr || hit.collider->gameObject().name() == "outOfBounds") {
        return -1;
    }
    const engine::SceneObject* parent = hit.collider->gameObject().parent();
    if (parent == nullptr) {
        return -1;
    }
    // "Hole" and the course's one-based number; any other parent is on no course.
    const std::string& name = parent->name();
    // Allows one to four digits after the first four characters, which keeps stoi from failing on
    // empty or overflowing text. "Hole12" gives 11.
    if (name.size() <= 4 || name.size() > 8 ||
        !std::all_of(name.begin() + 4, name.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return -1;
    }
    return std::stoi(name.substr(4)) - 1;
}

int GameLogicMG::GetHoleIdAtBallPosition() {
    return GetHoleIdAtPosition(gm->ball->transform().position());
}

}  // namespace Tarsel
